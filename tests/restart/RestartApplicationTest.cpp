// The Qt convenience: the application quits once Boomerun is on its way, and
// goes on, with the text to show, when the restart is refused.

#include <boomerun_restart/qt.hpp>

#include "RelauncherStandIn.h"
#include "StartRecord.h"
#include "TempDirectory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sees the application's quit request go by.
class QuitWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        quitAsked = quitAsked || event->type() == QEvent::Quit;
        return QObject::eventFilter(watched, event);
    }

    bool quitAsked = false;
};

struct Case {
    const char* name;
    int pause;
    bool quits;
};

TEST(RestartApplication, QuitsOnlyWhenBoomerunWasStarted)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    testing_support::TempDirectory dir;
    // The stand-in leaves the hand-over where it was written: in the test's own folder.
    ::setenv("XDG_RUNTIME_DIR", dir.makeDirectory("runtime").c_str(), 1);
    const RelauncherStandIn standIn(dir);
    int argc = 1;
    char name[] = "restart_application_tests";
    char* argv[] = {name, nullptr};
    QCoreApplication application(argc, argv);

    const Case cases[] = {{"Refused", 21, false}, {"Started", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boomerun::RestartOptions options;
        options.pause = c.pause;
        options.program = dir.installProgram(RECORDER_PATH, "app/program");
        options.relauncher = standIn.path;
        QuitWatch watch;
        application.installEventFilter(&watch);
        const QString error = boomerun::restartApplication(options);
        EXPECT_EQ(error.isEmpty(), c.quits) << error.toStdString();
        // The quit is asked for once the loop runs; this ends the loop in any case.
        QTimer::singleShot(0, &application, [] { QCoreApplication::exit(); });
        QCoreApplication::exec();
        EXPECT_EQ(watch.quitAsked, c.quits);
    }
    EXPECT_EQ(testing_support::awaitLaunchedRecorders(standIn.recordFile, 1).size(), 1u);
}

}  // namespace
