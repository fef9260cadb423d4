#include "WidgetProbe.h"

#include <QDir>
#include <QPixmap>
#include <QtGlobal>

namespace testing_support {

void missingChild(const QObject& root, const QString& name, const char* kind)
{
    qFatal("no %s named \"%s\" inside %s \"%s\"", kind, qPrintable(name), root.metaObject()->className(),
           qPrintable(root.objectName()));
}

bool isOnTopAt(const QWidget& window, const QWidget& panel, QPoint point)
{
    const QWidget* shown = window.childAt(point);
    return shown != nullptr && (shown == &panel || panel.isAncestorOf(shown));
}

bool saveScreenshot(QWidget& window, const QString& name)
{
    const QString directory = QStringLiteral(SCREENSHOT_DIR);
    return QDir().mkpath(directory) && window.grab().save(directory + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testing_support
