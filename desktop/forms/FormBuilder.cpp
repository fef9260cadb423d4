/*
 * Turns rows of plain data into widgets. The make functions create a child of the given parent,
 * set what is special to its kind and hand it to applyControl for name, geometry, colours and
 * font. Colours end up in setColours, for dialogs too. The parent owns what is made, so callers
 * don't delete it.
 */
#include "desktop/forms/FormBuilder.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace desktop {

namespace {

// Controls that show a value the user picks or types: their colours are their
// text and base (and their button face, for the drop-down's part).
bool showsAValue(const QWidget* widget)
{
    // QAbstractItemView takes in lists, tables and trees, QAbstractSpinBox the date and time
    // fields too.
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QAbstractItemView*>(widget) != nullptr
           || qobject_cast<const QComboBox*>(widget) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

}  // namespace

void setColours(QWidget* widget, const Colours& colours)
{
    if (!colours.text && !colours.background)
        return;
    QPalette palette = widget->palette();
    const bool value = showsAValue(widget);
    if (colours.text) {
        palette.setColor(value ? QPalette::Text : QPalette::WindowText, *colours.text);
        if (value)
            palette.setColor(QPalette::ButtonText, *colours.text);
    }
    if (colours.background) {
        palette.setColor(value ? QPalette::Base : QPalette::Window, *colours.background);
        if (value)
            palette.setColor(QPalette::Button, *colours.background);
        // A plain child widget doesn't fill its own background; without this its parent's would
        // show through.
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(palette);
}

void applyControl(QWidget* widget, const Control& control)
{
    widget->setObjectName(control.name);
    widget->setGeometry(control.rect);
    setColours(widget, control.colours);
    if (control.font)
        widget->setFont(*control.font);
}

void makeLabels(QWidget* parent, std::span<const Control> labels)
{
    for (const Control& label : labels)
        makeLabel(parent, label);
}

QPushButton* makeButton(QWidget* parent, const Control& control, const QIcon& glyph)
{
    auto* button = new QPushButton(glyph, control.text, parent);
    applyControl(button, control);
    return button;
}

QFrame* makePanel(QWidget* parent, const Control& control, int frameStyle)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(frameStyle);
    applyControl(panel, control);
    return panel;
}

void centreOnScreen(QWidget* window)
{
    // Integer centres, worked through: a 400 by 200 window on a free area of 1920 by 1040 at the
    // origin moves to (959, 519) - (199, 99) = (760, 420).
    if (const QScreen* screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void setUpFixedDialog(QDialog* dialog, const FixedDialog& frame)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setObjectName(frame.name);
    // Closing deletes the dialog, so it must be made with new and not be used afterwards.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setWindowTitle(frame.title);
    // Must come before centreOnScreen, which reads the window's size.
    dialog->setFixedSize(frame.clientSize);
    dialog->setFont(frame.font);
    Colours colours{.background = frame.background};
    // A default QColor is invalid but would still count as a set optional, so it is left out here.
    if (frame.text.isValid())
        colours.text = frame.text;
    setColours(dialog, colours);
    centreOnScreen(dialog);
}

}  // namespace desktop
