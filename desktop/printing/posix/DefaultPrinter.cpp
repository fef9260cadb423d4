#include "desktop/printing/posix/DefaultPrinterJob.h"
#include "desktop/printing/TextPrinting.h"

namespace desktop {

TextPrinter defaultPrinter(const QString& jobName, std::chrono::milliseconds patience)
{
    return [jobName, patience](QObject& owner, const QFont& font, const QStringList& lines, PrintAnswer answer) {
        // The job belongs to the owner, so it ends with it.
        (new DefaultPrinterJob(jobName, font, lines, std::move(answer), patience, owner))->start();
    };
}

}  // namespace desktop
