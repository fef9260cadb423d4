// boomerun_restart for Qt programs: one call that restarts the application
// through Boomerun and, once Boomerun is on its way, quits it. Header only:
// the program links Qt itself.
#ifndef BOOMERUN_RESTART_QT_HPP
#define BOOMERUN_RESTART_QT_HPP

#include <boomerun_restart/restart.hpp>

#include <QCoreApplication>
#include <QMetaObject>
#include <QString>

namespace boomerun {

// Restarts; when Boomerun was started, the application quits as soon as its
// event loop runs (at once when it runs already) and the text is empty.
// Otherwise nothing was started, the application goes on, and the text says
// why, ready to show.
inline QString restartApplication(const RestartOptions& options = RestartOptions())
{
    const RestartResult result = restart(options);
    if (!result)
        return QString::fromLocal8Bit(result.errorText.c_str());
    // Queued, so that it also quits a loop that has not started yet.
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    return QString();
}

}  // namespace boomerun

#endif
