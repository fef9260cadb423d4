#!/usr/bin/env bash
# A PDF printer for the printing test: CUPS with cups-pdf as the default
# printer while the tests run.
#   source scripts/pdf-printer.sh; start_pdf_printer; ...; stop_pdf_printer
# start_pdf_printer exports BOOMERUN_PRINTER_OUTPUT, the folder it prints into.

pdf_printer=BoomerunTestPDF
pdf_printer_started_cupsd=""
pdf_printer_previous_default=""

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

start_pdf_printer() {
    if ! lpstat -r 2>/dev/null | grep -q "is running"; then
        as_root cupsd
        pdf_printer_started_cupsd=yes
        local tries=0
        until lpstat -r 2>/dev/null | grep -q "is running"; do
            tries=$((tries + 1))
            [ "$tries" -le 100 ] || { echo "The print scheduler did not start." >&2; return 1; }
            sleep 0.1
        done
    fi
    pdf_printer_previous_default="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
    as_root lpadmin -p "$pdf_printer" -E -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null
    as_root lpadmin -d "$pdf_printer"
    # cups-pdf writes a user's printouts into ~/PDF.
    export BOOMERUN_PRINTER_OUTPUT="$HOME/PDF"
    mkdir -p "$BOOMERUN_PRINTER_OUTPUT"
}

stop_pdf_printer() {
    as_root lpadmin -x "$pdf_printer" 2>/dev/null || true
    if [ -n "$pdf_printer_previous_default" ]; then
        as_root lpadmin -d "$pdf_printer_previous_default" 2>/dev/null || true
    fi
    if [ -n "$pdf_printer_started_cupsd" ]; then
        as_root pkill -x cupsd 2>/dev/null || true
    fi
}
