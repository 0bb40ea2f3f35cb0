// The editor's font: "宋体" (SimSun) at 10.5 points, with a Song/Ming face that has the CJK glyphs
// standing in where SimSun is not installed. Controls inherit it from the window.
#pragma once

#include <QFont>

namespace velmora {

QFont EditorFont();

}  // namespace velmora
