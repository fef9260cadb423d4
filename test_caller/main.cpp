#include "common/OwnPath.h"
#include "platform/FontPreload.h"
#include "test_caller/UnitTest.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::FontPreload fonts;
    QApplication application(argc, argv);
    fonts.wait();
    // The name also serves as the display name; setting it as the display name
    // instead would append it to the window's caption on some systems.
    QApplication::setApplicationName(QStringLiteral("Boomprobe"));
    TFormTest form(common::ownExecutablePath(), [] { QApplication::beep(); });
    form.show();
    return application.exec();
}
