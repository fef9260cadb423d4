// The reference for start-up and memory: the least a Qt Widgets program can do
// to show a window like Boomerun's, one frameless 534 x 308 window with three
// labels. It ends after its first paint.
#include "FirstPaintExit.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setFixedSize(534, 308);
    const char* texts[] = {"The program is restarting.", "", "Please wait ..."};
    int top = 112;
    for (const char* text : texts) {
        auto* label = new QLabel(QString::fromLatin1(text), &window);
        label->setGeometry(41, top, 433, 24);
        top += 60;
    }
    new FirstPaintExit(&window);
    window.show();
    return application.exec();
}
