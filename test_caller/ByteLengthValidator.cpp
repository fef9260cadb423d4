/*
 * Refuses a keystroke outright when the converted text would exceed the limit, so one character
 * may count as several bytes.
 */
#include "test_caller/ByteLengthValidator.h"

ByteLengthValidator::ByteLengthValidator(int maximumBytes, QObject* parent)
    : QValidator(parent), maximumBytes_(maximumBytes)
{
}

QValidator::State ByteLengthValidator::validate(QString& input, int& /*position*/) const
{
    return input.toLocal8Bit().size() <= maximumBytes_ ? Acceptable : Invalid;
}
