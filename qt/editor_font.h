// The editor's font: "宋体" at 10.5 points (the region buttons set 9.75), drawn in an installed
// Song/Ming face with the CJK glyphs, since SimSun itself is a Windows font. Controls inherit it
// from the window.
#pragma once

#include <QFont>

#include <array>

namespace velmora {

// A Song/Ming face that can stand in for 宋体, and how the editor draws it.
struct SongFace {
    const char* family;
    QFont::StyleStrategy strategy;
};

// The faces the editor looks for, the one that fits the window best first: the face built into
// the program, then the installed faces.
extern const std::array<SongFace, 3> kSongFaces;

// Adds the face built into the program to the font database, once per run; false when it cannot.
bool AddBuiltInFace();

// The editor's font in `face`.
QFont EditorFontIn(const SongFace& face);

// The editor's font in the first of kSongFaces that is installed, after adding the built-in face;
// the font database is asked once per run.
QFont EditorFont();

}  // namespace velmora
