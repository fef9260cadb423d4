/*
 * Measures a field's text in local 8-bit bytes and refuses an edit that leaves it over the limit
 * without shortening it.
 */
#include "test_caller/ui/ByteLengthValidator.h"

#include <QLineEdit>

ByteLengthValidator::ByteLengthValidator(int maximumBytes, QLineEdit* field)
    : QValidator(field), maximumBytes_(maximumBytes)
{
    connect(field, &QLineEdit::textChanged, this,
            [this](const QString& text) { currentBytes_ = text.toLocal8Bit().size(); });
}

QValidator::State ByteLengthValidator::validate(QString& input, int& /*position*/) const
{
    const qsizetype bytes = input.toLocal8Bit().size();
    // With a limit of 50 and 60 bytes present, 59 passes and 60 is refused.
    return bytes <= maximumBytes_ || bytes < currentBytes_ ? Acceptable : Invalid;
}
