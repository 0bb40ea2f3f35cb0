// The window's font: "宋体" at kFontPointSize (the region buttons at kRegionButtonPointSize). At 96
// dpi it is drawn from the bitmaps of the face built into the program (AR PL UMing's 13 and 14
// pixel strikes, added from the program's resources), as DrawsFromBitmaps says; at any other dpi
// from a face with outlines, "宋体" asked for with the GB2312 character set (SimSun on Windows, AR
// PL UMing under wine). A face asked for by name with the default character set would get a Latin
// face under wine, whose Han characters are boxes.
#pragma once

#include <windows.h>

#include "core/look.h"

namespace velmora::win32 {

// Adds the built-in face to this process's fonts, once per run; false when it cannot.
bool AddBuiltInFace();

// The window's font at `dpi` in `points`; the caller deletes it.
HFONT EditorFont(int dpi, double points = kFontPointSize);

}  // namespace velmora::win32
