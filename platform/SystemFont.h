#pragma once

#include <QFont>

namespace platform {

// The system's own family for the style (sans-serif, serif), at the size in
// points: what "an 8-point sans-serif face" means on this desktop.
QFont systemFont(QFont::StyleHint style, int points, QFont::Weight weight = QFont::Normal);

}  // namespace platform
