// The window's geometry is given in twips (1/1440 inch): 15 twips are one logical pixel at 96 dpi.
// Qt scales logical pixels for high-dpi screens.
#pragma once

#include <QRect>

namespace velmora {

inline constexpr int kTwipsPerPixel = 15;

inline constexpr int Twips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

inline QRect TwipRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

}  // namespace velmora
