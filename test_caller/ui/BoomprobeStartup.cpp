#include "test_caller/ui/BoomprobeStartup.h"

#include "test_caller/ui/BoomprobeCommandLine.h"
#include "test_caller/ui/UnitTest.h"

#include "common/paths/OwnPath.h"
#include "common/process/StandardOutputCheck.h"

#include "desktop/startup/AfterFirstPaint.h"
#include "desktop/startup/ApplicationStart.h"
#include "desktop/startup/FontPreload.h"
#include "desktop/icons/ProgramIcon.h"

#include "ProgramIdentity.h"

int runBoomprobe(int argc, char* argv[], const std::function<void(TFormTest&)>& windowMade)
{
    common::checkStandardOutputAtExit("Boomprobe");
    // The name also serves as the display name; setting it as the display name
    // instead would append it to the window's caption on some systems.
    QApplication::setApplicationName(QStringLiteral("Boomprobe"));
    QApplication::setApplicationVersion(QStringLiteral(BOOMERUN_VERSION));

    BoomprobeCommandLine commandLine;
    commandLine.answerBeforeStart(argc, argv);

    desktop::FontPreload fonts;
    const auto application = desktop::startApplication(argc, argv, "Boomprobe");
    if (!application)
        return 1;
    commandLine.answerAfterStart(*application);
    // Before the window exists: a Wayland compositor learns the id when it maps.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOOMPROBE_APP_ID));
    fonts.wait();
    TFormTest form(common::ownExecutablePath(), [] { QApplication::beep(); });
    // The window has an icon of its own; the program icon serves the dialogs
    // opened from it, so it is looked up once the window has been drawn.
    new desktop::AfterFirstPaint(&form, [] {
        QApplication::setWindowIcon(desktop::programIcon(
            QStringLiteral(BOOMPROBE_APP_ID), QStringLiteral(":/program-icon"), QStringLiteral("Boomprobe.png")));
    });
    if (windowMade)
        windowMade(form);
    form.show();
    return application->exec();
}
