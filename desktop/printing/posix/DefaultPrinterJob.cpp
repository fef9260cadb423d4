#include "desktop/printing/posix/DefaultPrinterJob.h"

#include <QBuffer>
#include <QByteArray>
#include <QMetaObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace desktop {

namespace {

// The resolution Qt prints at in high resolution.
constexpr int printResolution = 1200;
// Qt's printers keep at least this margin, in points, where the paper allows less.
constexpr double leastMargin = 10.0;

// The paper as Qt's printer would lay it out for the default printer.
QPageLayout pageLayoutFor(const Paper& paper)
{
    constexpr double pointsPerHundredthMillimetre = 72.0 / 2540.0;
    const auto margin = [](int hundredths) {
        return std::max(leastMargin, hundredths * pointsPerHundredthMillimetre);
    };
    const QPageSize size(QSizeF(paper.width / 100.0, paper.length / 100.0), QPageSize::Millimeter);
    return QPageLayout(size, QPageLayout::Portrait,
                       QMarginsF(margin(paper.left), margin(paper.top), margin(paper.right), margin(paper.bottom)),
                       QPageLayout::Point);
}

}  // namespace

// What the job shares with its threads, which may outlive it.
struct DefaultPrinterJob::Shared {
    std::mutex mutex;
    // The job, while it is there to hear the answer.
    DefaultPrinterJob* receiver = nullptr;
    std::atomic<bool> cancelled{false};
};

DefaultPrinterJob::DefaultPrinterJob(const QString& title, const QFont& font, const QStringList& lines,
                                     PrintAnswer answer, std::chrono::milliseconds patience, QObject& owner)
    : QObject(&owner),
      title_(title),
      font_(font),
      lines_(lines),
      answer_(std::move(answer)),
      deadline_(PrintSystem::Clock::now() + patience),
      shared_(std::make_shared<Shared>())
{
    shared_->receiver = this;
}

DefaultPrinterJob::~DefaultPrinterJob()
{
    // A thread that finishes after this posts nothing; one already posted is
    // dropped with this object.
    const std::lock_guard lock(shared_->mutex);
    shared_->receiver = nullptr;
    shared_->cancelled = true;
}

void DefaultPrinterJob::start()
{
    runAside<DefaultPrinter>(
        [deadline = deadline_](const std::atomic<bool>& cancelled) {
            return PrintSystem(deadline, cancelled).defaultPrinter();
        },
        &DefaultPrinterJob::printerFound);
}

template <typename Result, typename Work>
void DefaultPrinterJob::runAside(Work work, void (DefaultPrinterJob::*then)(const Result&))
{
    try {
        std::thread([shared = shared_, work = std::move(work), then] {
            Result result = work(shared->cancelled);
            const std::lock_guard lock(shared->mutex);
            if (shared->receiver != nullptr) {
                DefaultPrinterJob* job = shared->receiver;
                QMetaObject::invokeMethod(
                    job, [job, then, result = std::move(result)] { (job->*then)(result); }, Qt::QueuedConnection);
            }
        }).detach();
    } catch (const std::system_error& error) {
        finish(error.what());
    }
}

void DefaultPrinterJob::printerFound(const DefaultPrinter& printer)
{
    if (!printer.error.empty()) {
        finish(printer.error);
        return;
    }
    QByteArray document;
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    std::string failure;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(printResolution);
        writer.setTitle(title_);
        writer.setPageLayout(pageLayoutFor(printer.paper));
        failure = printTextLines(writer, font_, lines_);
    }
    if (!failure.empty()) {
        finish(failure);
        return;
    }
    runAside<std::string>(
        [deadline = deadline_, name = printer.name, title = title_.toStdString(),
         pdf = document.toStdString()](const std::atomic<bool>& cancelled) {
            return PrintSystem(deadline, cancelled).printPdf(name, title, pdf);
        },
        &DefaultPrinterJob::finish);
}

void DefaultPrinterJob::finish(const std::string& failure)
{
    answer_(failure);
    deleteLater();
}

}  // namespace desktop
