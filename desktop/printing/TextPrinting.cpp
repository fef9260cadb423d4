/*
 * Draws lines of text on a paged device with a single painter and turns each outcome into a
 * message, where empty means success. The printer callback opens its device through the opener,
 * and the device overload does the drawing for both ways in.
 */
#include "desktop/printing/TextPrinting.h"

#include "desktop/printing/PrinterTextDevice.h"

#include <QPainter>

namespace desktop {

namespace {

const std::string printerNotValid = "Printer selected is not valid";
const std::string notPrinting = "Printer is not currently printing";

}  // namespace

TextPrinter printerOn(PrinterOpener openPrinter)
{
    return [openPrinter = std::move(openPrinter)](QObject&, const QFont& font, const QStringList& lines,
                                                  const PrintAnswer& answer) {
        answer(printTextLines(openPrinter, font, lines));
    };
}

std::string printTextLines(const PrinterOpener& openPrinter, const QFont& font, const QStringList& lines)
{
    OpenedPrinter printer = openPrinter();
    // An opener that gives neither device nor message still needs a text here, since an empty one
    // would read as success.
    if (!printer.device)
        return printer.error.empty() ? printerNotValid : printer.error;
    // `printer` owns the device until this returns, so the painter inside the call is gone before
    // its device.
    return printTextLines(*printer.device, font, lines);
}

std::string printTextLines(QPagedPaintDevice& device, const QFont& font, const QStringList& lines)
{
    QPainter painter;
    if (!painter.begin(&device))
        return printerNotValid;
    // QPainter cannot start a page itself, so the page break is passed in as a call on the device.
    PrinterTextDevice text(painter, font, [&device] { return device.newPage(); });
    for (const QString& line : lines) {
        // A job that fails part-way is ended with what it holds so far.
        if (!text.writeLine(line)) {
            painter.end();
            return notPrinting;
        }
    }
    // Ending the painter finishes the job, so its result counts too; with no lines, the job is
    // still begun and ended.
    return painter.end() ? std::string() : notPrinting;
}

}  // namespace desktop
