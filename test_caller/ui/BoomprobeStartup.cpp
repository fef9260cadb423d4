#include "test_caller/ui/BoomprobeStartup.h"

#include "test_caller/ui/BoomprobeCommandLine.h"
#include "test_caller/ui/UnitTest.h"

#include "common/OwnPath.h"
#include "common/StandardOutputCheck.h"

#include "desktop/startup/ApplicationStart.h"
#include "desktop/startup/FontPreload.h"
#include "desktop/icons/ProgramIcon.h"
#include "desktop/icons/ThemeIconLookahead.h"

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
    // The window's icons are looked up in the theme while the font set-up
    // finishes loading and the window is built. Fusion asks the theme for the
    // dialog glyphs the form's buttons fall back to as it draws them, so the
    // theme's index is read here in any case.
    desktop::ThemeIconLookahead themeIcons(desktop::ThemeIconLookahead::ThemeIndex::always);
    // Before the window exists: a Wayland compositor learns the id when it maps.
    QGuiApplication::setDesktopFileName(QStringLiteral(BOOMPROBE_APP_ID));
    QApplication::setWindowIcon(desktop::programIcon(
        QStringLiteral(BOOMPROBE_APP_ID), QStringLiteral(":/program-icon"), QStringLiteral("Boomprobe.png")));
    fonts.wait();
    TFormTest form(common::ownExecutablePath(), [] { QApplication::beep(); });
    if (windowMade)
        windowMade(form);
    themeIcons.finish();
    form.show();
    return application->exec();
}
