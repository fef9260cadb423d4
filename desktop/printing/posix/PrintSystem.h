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
    // when the print system accepted the job, else its message (a printer
    // that rejects jobs says so here).
    std::string printPdf(const std::string& printer, const std::string& title, const std::string& pdf) const;

private:
    Clock::time_point deadline_;
    const std::atomic<bool>& cancelled_;
};

}  // namespace desktop
