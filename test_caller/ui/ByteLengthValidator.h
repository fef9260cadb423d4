#pragma once

#include <QValidator>

class QLineEdit;

// Limits what the user can type into a field to a number of bytes in the
// system's 8-bit encoding. Text the program sets may be longer: the user can
// then shorten it, but not lengthen it.
class ByteLengthValidator : public QValidator {
    Q_OBJECT
public:
    ByteLengthValidator(int maximumBytes, QLineEdit* field);

    State validate(QString& input, int& position) const override;

private:
    int maximumBytes_;
    qsizetype currentBytes_ = 0;  // the field's length before the edit being validated
};
