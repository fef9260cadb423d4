#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace desktop {

// A printer's default paper: its size and the margins the printer cannot
// print on, in hundredths of a millimetre.
struct Paper {
    int width = 0;
    int length = 0;
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The default printer's name and paper, or the message saying why there is none.
struct DefaultPrinter {
    std::string name;
    Paper paper;
    std::string error;
};

// The paper the locale prints on (LC_PAPER), for printers that name none: A4,
// or Letter where the locale says so. It has no unprintable margins of its
// own, so the print keeps its usual ones.
Paper localePaper();

// The paper of that size in whole millimetres, as a locale gives it: Letter
// for Letter, A4 for any other.
Paper paperOfSize(int widthMillimetres, int lengthMillimetres);

// The print system the environment names (the CUPS_SERVER variable, the
// client configuration, else the local scheduler), asked the way a print
// needs it. Every call blocks until the print system answers, so it belongs
// on a thread of its own; each gives up at the deadline, or within a quarter
// of a second of `cancelled` being set, with "Connection timed out". A print
// system that cannot be reached at all knows no default printer.
class PrintSystem {
public:
    using Clock = std::chrono::steady_clock;

    PrintSystem(Clock::time_point deadline, const std::atomic<bool>& cancelled);

    // The printer the user's prints go to when none is named; without one,
    // "There is no default printer currently selected".
    DefaultPrinter defaultPrinter() const;

    // Sends the PDF document to the printer as a job of that title. Empty
    // when the print system confirmed the job and its whole document, else
    // its message (a printer that rejects jobs says so here) or why the
    // connection ended. A job that fails is cancelled: once the job is made,
    // its document gets four fifths of the time then left, so that the
    // cancel is done by the deadline; the cancel is made even after a cancel
    // of the print.
    std::string printPdf(const std::string& printer, const std::string& title, const std::string& pdf) const;

private:
    Clock::time_point deadline_;
    const std::atomic<bool>& cancelled_;
};

}  // namespace desktop
