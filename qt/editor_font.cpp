#include "qt/editor_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace velmora {

const std::array<SongFace, 2> kSongFaces = {{
    // Carries bitmaps drawn for 13 and 14 pixels, 9.75 and 10.5 points at 96 dpi; Qt draws them
    // only without antialiasing, as 宋体 is drawn at these sizes on the game's platform.
    {"AR PL UMing CN", QFont::NoAntialias},
    {"Noto Serif CJK SC", QFont::PreferDefault},
}};

QFont EditorFontIn(const SongFace& face) {
    QFont font(QString::fromUtf8(face.family));
    font.setPointSizeF(10.5);
    // Han and Latin text needs no shaping: glyph by glyph from the character map it gives the same
    // pixels without HarfBuzz. Qt still shapes the scripts that need it.
    font.setStyleStrategy(QFont::StyleStrategy(face.strategy | QFont::PreferNoShaping));
    return font;
}

QFont EditorFont() {
    static const SongFace& face = []() -> const SongFace& {
        const QStringList installed = QFontDatabase::families();
        for (const SongFace& candidate : kSongFaces) {
            if (installed.contains(QString::fromUtf8(candidate.family))) return candidate;
        }
        // None installed: whatever fontconfig makes of the name.
        static const SongFace system{"宋体", QFont::PreferDefault};
        return system;
    }();
    return EditorFontIn(face);
}

}  // namespace velmora
