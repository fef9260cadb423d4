/*
 * Opens a printer and writes lines to it through a painter, reporting trouble as a message text.
 * An empty text stands for success, so printTextLines() turns each failing step into one of the
 * messages below or the opener's own.
 */
#include "platform/TextPrinting.h"

#include "platform/PrinterTextDevice.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

const std::string noDefaultPrinter = "There is no default printer currently selected";
const std::string printerNotValid = "Printer selected is not valid";
const std::string notPrinting = "Printer is not currently printing";

}  // namespace

OpenedPrinter openDefaultPrinter(const QString& jobName)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return {nullptr, noDefaultPrinter};
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid())
        return {nullptr, printerNotValid};
    printer->setDocName(jobName);
    return {std::move(printer), {}};
}

std::string printTextLines(const PrinterOpener& openPrinter, const QFont& font, const QStringList& lines)
{
    OpenedPrinter printer = openPrinter();
    // An opener that gives neither a device nor an error still yields a message, since an empty
    // one would read as success.
    if (!printer.device)
        return printer.error.empty() ? printerNotValid : printer.error;

    // Declared after the printer, so that on every return the painter is destroyed before the
    // device it paints on.
    QPainter painter;
    if (!painter.begin(printer.device.get()))
        return printerNotValid;
    QPagedPaintDevice& device = *printer.device;
    PrinterTextDevice text(painter, font, [&device] { return device.newPage(); });
    for (const QString& line : lines) {
        // A job that fails part-way is ended with what it holds so far.
        if (!text.writeLine(line)) {
            painter.end();
            return notPrinting;
        }
    }
    return painter.end() ? std::string() : notPrinting;
}

}  // namespace platform
