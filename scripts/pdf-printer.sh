#!/usr/bin/env bash
# A PDF printer for the printing test: CUPS with cups-pdf as the default
# printer while the tests run.
#   source scripts/lib.sh; source scripts/pdf-printer.sh
#   trap stop_pdf_printer EXIT; start_pdf_printer; ...
# start_pdf_printer exports BOOMERUN_PRINTER_OUTPUT, the folder it prints into.
# stop_pdf_printer undoes whatever part of the set-up was made, so it may be
# set as the trap before the set-up starts.
# Each run has a queue of its own, named after its process, and removes only
# that one: a run started meanwhile on the same machine keeps its printer.

pdf_printer="BoomerunTestPDF-$$"
pdf_printer_cupsd_pid=""
pdf_printer_added=""
pdf_printer_previous_default=""

start_pdf_printer() {
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        # In the foreground of a background job, so that its id is known and
        # only this scheduler is stopped afterwards.
        "${AS_ROOT[@]}" cupsd -f >/dev/null 2>&1 &
        pdf_printer_cupsd_pid=$!
        local tries=0
        until lpstat -r 2>/dev/null | grep -q "is running"; do
            tries=$((tries + 1))
            [ "$tries" -le 100 ] || { echo "The print scheduler did not start." >&2; return 1; }
            sleep 0.1
        done
    fi
    pdf_printer_previous_default="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
    pdf_printer_added=yes
    as_root lpadmin -p "$pdf_printer" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    as_root lpadmin -d "$pdf_printer"
    # cups-pdf writes a user's printouts into ~/PDF.
    export BOOMERUN_PRINTER_OUTPUT="$HOME/PDF"
    mkdir -p "$BOOMERUN_PRINTER_OUTPUT"
}

stop_pdf_printer() {
    if [ -n "$pdf_printer_added" ]; then
        local current_default
        current_default="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
        as_root lpadmin -x "$pdf_printer" 2>/dev/null || true
        # Only while the default is still this run's printer: a run started
        # since has made its own the default and restores it itself.
        if [ "$current_default" = "$pdf_printer" ] && [ -n "$pdf_printer_previous_default" ]; then
            as_root lpadmin -d "$pdf_printer_previous_default" 2>/dev/null || true
        fi
        pdf_printer_added=""
    fi
    # The scheduler this run started serves any other run's printer as well:
    # while one is there it is left running.
    if [ -n "$pdf_printer_cupsd_pid" ] && lpstat -v 2>/dev/null | grep -q '^device for BoomerunTestPDF-'; then
        pdf_printer_cupsd_pid=""
    fi
    if [ -n "$pdf_printer_cupsd_pid" ]; then
        # Through sudo the signal reaches the scheduler by way of sudo's relay.
        as_root kill "$pdf_printer_cupsd_pid" 2>/dev/null || true
        wait "$pdf_printer_cupsd_pid" 2>/dev/null || true
        pdf_printer_cupsd_pid=""
    fi
}
