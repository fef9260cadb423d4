#pragma once

#include <QLabel>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace platform {

// A caption that acts when clicked: a left press and release inside it emit
// clicked(), and nothing reaches the widgets below. It takes the keyboard
// focus too, and Enter or Space acts as a click, so that it is reached
// without a mouse; while it has the focus the style's focus frame is drawn
// round it. Screen readers see it as a button that can be pressed.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    // Acts as a click does.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace platform
