// The editor's font: "宋体" at 10.5 points (the region buttons set 9.75), drawn in an installed
// Song/Ming face with the CJK glyphs, since SimSun itself is a Windows font. Controls inherit it
// from the window. At 1x and 96 dpi the text is drawn from the face's bitmaps; at any other scale
// from outlines, antialiased, since bitmaps exist for those two pixel sizes only.
#pragma once

#include <QFont>

#include <array>

#include "core/look.h"

namespace velmora {

// A Song/Ming face that can stand in for 宋体, and how the editor draws it.
struct SongFace {
    const char* family;
    QFont::StyleStrategy strategy;
};

// The faces the editor looks for at 1x and 96 dpi, the one that fits the window best first: the
// face built into the program, then the installed faces.
extern const std::array<SongFace, 3> kSongFaces;

// The faces the editor looks for at every other scale, with outlines; the built-in face has none
// for the glyphs its bitmaps draw.
extern const std::array<SongFace, 2> kScaledSongFaces;

// Adds the face built into the program to the font database, once per run; false when it cannot.
bool AddBuiltInFace();

// The editor's font in `face`.
QFont EditorFontIn(const SongFace& face);

// The editor's font on a screen of `devicePixelRatio` and `dpi`: the first installed face of
// kSongFaces where it draws from bitmaps, else of kScaledSongFaces, after adding the built-in face.
// The font database is asked once per run for each.
QFont EditorFont(qreal devicePixelRatio = 1, int dpi = 96);

}  // namespace velmora
