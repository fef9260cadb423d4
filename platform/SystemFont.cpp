/*
 * Turns a style hint into a concrete font family, then applies the size and weight.
 */
#include "platform/SystemFont.h"

namespace platform {

QFont systemFont(QFont::StyleHint style, int points, QFont::Weight weight)
{
    QFont font;
    // The hint comes first, because defaultFamily() answers for the hint set at that moment.
    font.setStyleHint(style);
    font.setFamily(font.defaultFamily());
    font.setPointSize(points);
    font.setWeight(weight);
    return font;
}

}  // namespace platform
