// Boomprobe's start-up to its first paint: what Boomprobe's main does, ending
// after the first paint.
#include "FirstPaintExit.h"

#include "test_caller/UnitTest.h"

#include "common/OwnPath.h"

#include "platform/FontPreload.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    platform::FontPreload fonts;
    QApplication application(argc, argv);
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("Boomprobe"));
    TFormTest form(common::ownExecutablePath(), [] { QApplication::beep(); });
    new FirstPaintExit(&form);
    form.show();
    return application.exec();
}
