#pragma once

#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QFont;

namespace platform {

// A print job's device, or the printer's message saying why there is none.
struct OpenedPrinter {
    std::unique_ptr<QPagedPaintDevice> device;
    std::string error;
};

// Opens the device a print job goes to. The programs use the default printer;
// anything paged (a PDF writer, say) can stand in for it.
using PrinterOpener = std::function<OpenedPrinter()>;

// The system's default printer, ready for a job of that name; without one,
// "There is no default printer currently selected".
OpenedPrinter openDefaultPrinter(const QString& jobName);

// Prints the lines through the printer text device in the font: opens the
// printer, writes each line, and closes it, which sends the job. Returns the
// printer's message when any step fails, or an empty text.
std::string printTextLines(const PrinterOpener& openPrinter, const QFont& font, const QStringList& lines);

}  // namespace platform
