#pragma once

// desktop/printing: the printer as a text device. The text device's rules over
// QPainter (PrinterTextDevice) and the default printer; on POSIX systems the
// print system (CUPS) is asked without Qt's print support (posix/).

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QFont;
class QObject;

namespace desktop {

// A print job's device, or the printer's message saying why there is none.
struct OpenedPrinter {
    std::unique_ptr<QPagedPaintDevice> device;
    std::string error;
};

// Opens the device a print job goes to: anything paged (a PDF writer, say).
using PrinterOpener = std::function<OpenedPrinter()>;

// A print's answer: empty when the printer took the whole job, else the
// printer's message saying why not.
using PrintAnswer = std::function<void(const std::string& failure)>;

// Where a print goes. It prints the lines in the font and answers once,
// through `answer`, on the window's thread; it answers only while `owner`
// lives. Some printers answer before the call returns, others later.
using TextPrinter =
    std::function<void(QObject& owner, const QFont& font, const QStringList& lines, PrintAnswer answer)>;

// A printer on a device opened for each print; it answers before it returns.
TextPrinter printerOn(PrinterOpener openPrinter);

// How long a print on the default printer waits, from its start, for the
// print system to take the job before it gives up.
inline constexpr std::chrono::milliseconds defaultPrintPatience = std::chrono::seconds(15);

// The system's default printer, for jobs of that name. The print system is
// asked away from the window's thread, so the window goes on meanwhile; the
// answer comes when the print system has taken or refused the job, or when
// the print gives up, `patience` after its start, on a print system that has
// not taken it by then. Where the system's spooler takes a job at once
// (Windows), the print is made before the call returns and has no patience.
TextPrinter defaultPrinter(const QString& jobName, std::chrono::milliseconds patience = defaultPrintPatience);

// Prints the lines through the printer text device in the font: opens the
// printer, writes each line, and closes it, which sends the job. Returns the
// printer's message when any step fails, or an empty text.
std::string printTextLines(const PrinterOpener& openPrinter, const QFont& font, const QStringList& lines);

// The same on a device that is already open.
std::string printTextLines(QPagedPaintDevice& device, const QFont& font, const QStringList& lines);

}  // namespace desktop
