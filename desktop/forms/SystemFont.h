#pragma once

#include <QFont>

namespace desktop {

// The system's own family for the style (sans-serif, serif), at the size in
// points: what "an 8-point sans-serif face" means on this desktop.
QFont systemFont(QFont::StyleHint style, int points, QFont::Weight weight = QFont::Normal);

// The faces the windows use, each got one way.

// The controls' face: the system's sans-serif family, 8 points unless given.
QFont sansFont(int points = 8, QFont::Weight weight = QFont::Normal);
// The dialogs' face: the system's serif family, 8 points unless given.
QFont serifFont(int points = 8, QFont::Weight weight = QFont::Normal);
// The small serif face of the Accept, Apply and Search captions and the
// character count.
QFont smallSerifFont();
// A size in pixels and a weight only: the family comes from the font of the
// widget it is set on, as a character height given in px does.
QFont pixelFont(int pixelSize, bool bold);

}  // namespace desktop
