#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

// What the window tests ask of a window, as a user would see it.
namespace testing_support {

// Ends the test run with the missing control's name and where it was looked
// for: a test cannot go on without a control it drives.
[[noreturn]] void missingChild(const QObject& root, const QString& name, const char* kind);

// The control of that kind and name inside root.
template <class T>
T* child(const QObject& root, const QString& name)
{
    auto* found = root.findChild<T*>(name);
    if (found == nullptr)
        missingChild(root, name, T::staticMetaObject.className());
    return found;
}

// Whether what the user sees at the point of the window (the control there,
// in window coordinates) belongs to the panel, that is the panel lies on top
// there.
bool isOnTopAt(const QWidget& window, const QWidget& panel, QPoint point);

// Saves what the window shows as name.png in the tests' screenshots
// directory; false when it could not be written.
bool saveScreenshot(QWidget& window, const QString& name);

}  // namespace testing_support
