/*
 * Shows an error message, read in the local 8-bit encoding, in a modal box and returns once it is
 * closed.
 */
#include "platform/DefaultErrorBox.h"

#include "platform/ErrorMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

void showDefaultErrorBox(QWidget* parent, const std::string& message)
{
    QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(withFullStop(message)), QMessageBox::Ok);
}

}  // namespace platform
