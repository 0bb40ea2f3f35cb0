#include "qt/editor_font.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include "core/look.h"

namespace velmora {

const std::array<SongFace, 3> kSongFaces = {{
    // AR PL UMing CN as built into the program: its bitmaps for the window's two sizes, without
    // the outlines those bitmaps replace, so drawing maps none of them.
    {"Velmora UMing", QFont::NoAntialias},
    // Carries bitmaps drawn for 13 and 14 pixels, 9.75 and 10.5 points at 96 dpi; Qt draws them
    // only without antialiasing, as 宋体 is drawn at these sizes on the game's platform.
    {"AR PL UMing CN", QFont::NoAntialias},
    {"Noto Serif CJK SC", QFont::PreferDefault},
}};

const std::array<SongFace, 2> kScaledSongFaces = {{
    {"AR PL UMing CN", QFont::PreferAntialias},
    {"Noto Serif CJK SC", QFont::PreferDefault},
}};

QFont EditorFontIn(const SongFace& face) {
    QFont font(QString::fromUtf8(face.family));
    font.setPointSizeF(kFontPointSize);
    // Han and Latin text needs no shaping: glyph by glyph from the character map it gives the same
    // pixels without HarfBuzz. Qt still shapes the scripts that need it.
    font.setStyleStrategy(QFont::StyleStrategy(face.strategy | QFont::PreferNoShaping));
    return font;
}

bool AddBuiltInFace() {
    static const bool added = [] {
        const QResource face(QStringLiteral(":/fonts/velmora-uming.ttf"));
        // Stored uncompressed: the font database reads the program's own pages, without a copy.
        if (!face.isValid() || face.compressionAlgorithm() != QResource::NoCompression)
            return false;
        const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(face.data()),
                                                         static_cast<qsizetype>(face.size()));
        return QFontDatabase::addApplicationFontFromData(bytes) >= 0;
    }();
    return added;
}

namespace {

// The first of `faces` that is installed, after adding the built-in face.
template <std::size_t N>
const SongFace& FirstInstalled(const std::array<SongFace, N>& faces) {
    AddBuiltInFace();
    const QStringList installed = QFontDatabase::families();
    for (const SongFace& candidate : faces) {
        if (installed.contains(QString::fromUtf8(candidate.family))) return candidate;
    }
    // None installed: whatever fontconfig makes of the name.
    static const SongFace system{"宋体", QFont::PreferDefault};
    return system;
}

}  // namespace

QFont EditorFont(qreal devicePixelRatio, int dpi) {
    if (DrawsFromBitmaps(devicePixelRatio, dpi)) {
        static const SongFace& bitmaps = FirstInstalled(kSongFaces);
        return EditorFontIn(bitmaps);
    }
    static const SongFace& outlines = FirstInstalled(kScaledSongFaces);
    return EditorFontIn(outlines);
}

}  // namespace velmora
