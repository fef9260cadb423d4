#pragma once

#include <QStringList>

class QPlainTextEdit;

namespace desktop {

// The lines of a multi-line field as it lays them out at its own width, in its
// own font, tab stops and wrapping: a stored line wider than the field's text
// area becomes two or more lines, broken where the field breaks it. The spaces
// at a break belong to no line. The field need not be shown.
QStringList laidOutLines(const QPlainTextEdit& field);

}  // namespace desktop
