#include "desktop/printing/TextPrinting.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace desktop {

// Windows' print spooler takes a job at once and prints it later, so the
// printer is driven on the window's thread, as the system's own programs do.
TextPrinter defaultPrinter(const QString& jobName, std::chrono::milliseconds /*patience*/)
{
    return printerOn([jobName]() -> OpenedPrinter {
        const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        if (chosen.isNull())
            return {nullptr, "There is no default printer currently selected"};
        auto printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
        if (!printer->isValid())
            return {nullptr, "Printer selected is not valid"};
        printer->setDocName(jobName);
        return {std::move(printer), {}};
    });
}

}  // namespace desktop
