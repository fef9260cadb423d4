#pragma once

#include <QColor>

// The desktop's named colours that the programs' windows are painted in.
namespace desktop::colours {

inline const QColor black(0, 0, 0);
inline const QColor white(255, 255, 255);
inline const QColor silver(192, 192, 192);
inline const QColor navy(0, 0, 128);
inline const QColor maroon(128, 0, 0);
inline const QColor purple(128, 0, 128);
inline const QColor teal(0, 128, 128);
inline const QColor skyBlue(166, 202, 240);
inline const QColor cream(255, 251, 240);
inline const QColor moneyGreen(192, 220, 192);

}  // namespace desktop::colours
