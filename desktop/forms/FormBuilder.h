#pragma once

// desktop/forms: forms and input. Controls made at the places, sizes, colours
// and fonts the behaviour gives (FormBuilder), the clickable caption, the
// system's fonts and named colours, the 8-bit texts at the window's edge, a
// field's laid-out lines, the mouse wheel's routing and the default error box.
// The wheel's notch counting builds without Qt (desktop_wheel_notches).

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <span>
#include <type_traits>

class QPushButton;

// Making the windows' controls: each control is described by a row of plain
// data, so a panel that is a list of controls reads as a table.
namespace desktop {

// A control's text and background colours; one left unset keeps the palette's.
// Fields and lists take them as their text and base colours, every other
// control as its foreground and window colours.
struct Colours {
    std::optional<QColor> text = {};
    std::optional<QColor> background = {};
};

// One control: its object name (the name tests find it by), its text, its
// geometry inside its parent, colours and font (unset: its parent's).
// Alignment is a label's only.
struct Control {
    QString name = {};
    QString text = {};
    QRect rect = {};
    Colours colours = {};
    std::optional<QFont> font = {};
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// Paints the control in the colours, filling its background when one is given.
void setColours(QWidget* widget, const Colours& colours);

// Gives a widget the control's name, geometry, colours and font.
void applyControl(QWidget* widget, const Control& control);

// A fixed caption: plain text shown exactly as written, never as markup, and
// never wrapped. Label may be any QLabel, or a ClickLabel, which draws plain
// text alone.
template <class Label = QLabel>
Label* makeLabel(QWidget* parent, const Control& control)
{
    auto* label = new Label(parent);
    if constexpr (std::is_base_of_v<QLabel, Label>) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(false);
    }
    label->setText(control.text);
    label->setAlignment(control.alignment);
    applyControl(label, control);
    return label;
}

// The decorative captions of a panel, one row each.
void makeLabels(QWidget* parent, std::span<const Control> labels);

QPushButton* makeButton(QWidget* parent, const Control& control, const QIcon& glyph = {});

// A panel or box: a frame of the given style (QFrame::Shape | QFrame::Shadow)
// with the control's name, geometry and colours; its text is not shown.
QFrame* makePanel(QWidget* parent, const Control& control, int frameStyle = QFrame::NoFrame);

// Moves a window so that it stands in the middle of its screen's free area.
void centreOnScreen(QWidget* window);

// What a fixed-size modal dialog is: its object name, caption, client size,
// background, the colour of the text on that background (unset: the
// palette's), and font.
struct FixedDialog {
    QString name = {};
    QString title = {};
    QSize clientSize = {};
    QColor background = {};
    QColor text = {};
    QFont font = {};
};

// Sets up a dialog that is made for one use: a fixed frame with a caption and
// a close box that stays on top, modal, deleted when it closes, centred on the
// screen. Its background and text colours are both fixed, so that its
// captions stay readable under any desktop palette.
void setUpFixedDialog(QDialog* dialog, const FixedDialog& frame);

}  // namespace desktop
