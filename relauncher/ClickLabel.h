#pragma once

#include <QLabel>

class QMouseEvent;

// A label that takes the clicks on it: a left press and release inside it
// emit clicked(); nothing reaches the widgets below.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
