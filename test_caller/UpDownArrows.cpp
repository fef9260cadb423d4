#include "test_caller/UpDownArrows.h"

#include <QLineEdit>

UpDownArrows::UpDownArrows(QWidget* parent) : QSpinBox(parent)
{
    // The digits live in the companion field; the arrows keep the keyboard
    // focus themselves, so the arrow keys still step.
    lineEdit()->hide();
    setFocusProxy(nullptr);
    setFocusPolicy(Qt::StrongFocus);
    setWrapping(false);
}
