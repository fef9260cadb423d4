#pragma once

#include <QValidator>

// Limits what the user can type into a field to a number of bytes in the
// system's 8-bit encoding. Text set by the program is not validated by the
// field, so it is never cut.
class ByteLengthValidator : public QValidator {
    Q_OBJECT
public:
    ByteLengthValidator(int maximumBytes, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    int maximumBytes_;
};
