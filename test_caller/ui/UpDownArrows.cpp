#include "test_caller/ui/UpDownArrows.h"

#include <QLineEdit>

UpDownArrows::UpDownArrows(QWidget* parent) : QSpinBox(parent)
{
    // The digits live in the companion field; the arrows still take the
    // keyboard focus and step with the arrow keys.
    lineEdit()->hide();
}
