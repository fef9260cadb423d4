#pragma once

#include "desktop/printing/posix/PrintSystem.h"
#include "desktop/printing/TextPrinting.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <string>

namespace desktop {

// One print of text lines on the system's default printer. The print system
// is asked on threads of their own: first for the default printer and its
// paper, then, once the lines are laid out on that paper as a PDF document
// here, to take the job. The window's thread never waits for it. The answer
// comes once, on the owner's thread, and the job then deletes itself.
//
// A job deleted before its answer (its owner closing, say) answers no one;
// its threads give up on their own within a quarter of a second.
class DefaultPrinterJob : public QObject {
    Q_OBJECT
public:
    // The job gives up `patience` after it is made, whatever the print
    // system has answered by then.
    DefaultPrinterJob(const QString& title, const QFont& font, const QStringList& lines, PrintAnswer answer,
                      std::chrono::milliseconds patience, QObject& owner);
    ~DefaultPrinterJob() override;

    void start();

private:
    struct Shared;

    template <typename Result, typename Work>
    void runAside(Work work, void (DefaultPrinterJob::*then)(const Result&));
    void printerFound(const DefaultPrinter& printer);
    void finish(const std::string& failure);

    QString title_;
    QFont font_;
    QStringList lines_;
    PrintAnswer answer_;
    PrintSystem::Clock::time_point deadline_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace desktop
