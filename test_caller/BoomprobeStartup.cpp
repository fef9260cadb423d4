#include "test_caller/BoomprobeStartup.h"

#include "test_caller/UnitTest.h"

#include "common/OwnPath.h"

#include "platform/ApplicationStart.h"
#include "platform/FontPreload.h"

int runBoomprobe(int argc, char* argv[], const std::function<void(TFormTest&)>& windowMade)
{
    platform::FontPreload fonts;
    const auto application = platform::startApplication(argc, argv, "Boomprobe");
    if (!application)
        return 1;
    fonts.wait();
    // The name also serves as the display name; setting it as the display name
    // instead would append it to the window's caption on some systems.
    QApplication::setApplicationName(QStringLiteral("Boomprobe"));
    TFormTest form(common::ownExecutablePath(), [] { QApplication::beep(); });
    if (windowMade)
        windowMade(form);
    form.show();
    return application->exec();
}
