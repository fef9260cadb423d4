#include "platform/DefaultPrinterJob.h"
#include "platform/TextPrinting.h"

namespace platform {

TextPrinter defaultPrinter(const QString& jobName)
{
    return [jobName](QObject& owner, const QFont& font, const QStringList& lines, PrintAnswer answer) {
        // The job belongs to the owner, so it ends with it.
        (new DefaultPrinterJob(jobName, font, lines, std::move(answer), owner))->start();
    };
}

}  // namespace platform
