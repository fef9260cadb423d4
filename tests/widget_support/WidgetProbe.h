#pragma once

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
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

// What a screen reader could not tell apart among the controls that are
// shown in the window and can take the focus: one line for each without an
// accessible name, and one for each name that two or more of them share.
// Empty when every such control has a name of its own.
QStringList indistinctControls(const QWidget& window);

// The object names of the controls that the Tab key reaches, pressed enough
// times to go round the window from where the focus is now; each name once,
// sorted. Keys go where a user's would: to the control with the focus.
QStringList controlsReachedByTab(QWidget& window);

// Presses the key on whatever has the focus, as a user's keyboard would.
void pressKey(QWidget& window, Qt::Key key);

// Tabs until the named control has the focus; false if Tab never reaches it.
bool tabTo(QWidget& window, const QString& name);

// The contrast of a text with the ground it is drawn on, sampled from the
// image of its window: the ground is the colour most common along the edge of
// the text's area, the text the pixel inside it that differs most from it.
double sampledTextContrast(const QImage& image, const QRect& textArea);

// Where a caption, a field's text or a group box's title is drawn, in window
// coordinates; an empty rectangle for a widget that shows no text.
QRect textArea(const QWidget& window, const QWidget& widget);

// A dark desktop palette: light text on dark faces and fields, as a dark
// desktop theme gives, set by the tests themselves rather than taken from
// whatever theme the machine has.
QPalette darkPalette();

// The texts shown on top in the window whose contrast with their ground,
// sampled from the window's image, is below the readable 4.5:1: one line
// each, "name 2.10:1". Captions named in exempt are left out.
QStringList unreadableTexts(QWidget& window, const QStringList& exempt);

}  // namespace testing_support
