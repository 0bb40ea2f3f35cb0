// The editor's font: "宋体" (SimSun), with a Song/Ming face that has the CJK glyphs standing in
// where SimSun is not installed.
#pragma once

#include <QFont>

namespace velmora {

inline constexpr qreal kEditorPointSize = 10.5;
inline constexpr qreal kRegionButtonPointSize = 9.75;

QFont EditorFont(qreal pointSize = kEditorPointSize);

}  // namespace velmora
