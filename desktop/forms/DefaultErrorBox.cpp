/*
 * Applies the full stop rule while the message is still 8-bit text, then decodes it for a modal
 * critical box.
 */
#include "desktop/forms/DefaultErrorBox.h"

#include "desktop/files/ErrorMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace desktop {

void showDefaultErrorBox(QWidget* parent, const std::string& message)
{
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(withFullStop(message)), QMessageBox::Ok);
}

}  // namespace desktop
