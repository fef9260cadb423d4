#pragma once

#include <QSpinBox>

// A pair of up and down arrows stepping a whole number between limits, with no
// text of its own: the position is shown by a companion field.
class UpDownArrows : public QSpinBox {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent);
};
