/*
 * Builds the windows' fonts; the sans and serif ones go through systemFont, pixelFont sets no
 * family.
 */
#include "desktop/forms/SystemFont.h"

namespace desktop {

namespace {

constexpr int smallSerifPoints = 7;

}  // namespace

QFont systemFont(QFont::StyleHint style, int points, QFont::Weight weight)
{
    QFont font;
    font.setStyleHint(style);
    // defaultFamily answers for the style hint, so the hint must be set first or each style would
    // get the same family.
    font.setFamily(font.defaultFamily());
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

QFont sansFont(int points, QFont::Weight weight)
{
    return systemFont(QFont::SansSerif, points, weight);
}

QFont serifFont(int points, QFont::Weight weight)
{
    return systemFont(QFont::Serif, points, weight);
}

QFont smallSerifFont()
{
    return serifFont(smallSerifPoints);
}

QFont pixelFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace desktop
