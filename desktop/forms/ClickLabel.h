#pragma once

#include <QString>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace desktop {

// A caption that acts when clicked: a left press and release inside it emit
// clicked(), and nothing reaches the widgets below. It takes the keyboard
// focus too, and Enter or Space acts as a click, so that it is reached
// without a mouse; while it has the focus the style's focus frame is drawn
// round it. Screen readers see it as a button that can be pressed.
//
// It draws its one line of plain text itself, as a label does: a QLabel that
// can take the focus lays its text out as a whole text document instead,
// which made the window's start load a font of its own for it.
class ClickLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;

    // Acts as a click does.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace desktop
