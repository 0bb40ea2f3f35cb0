// Shows the editor's window on the saves in a game folder, once in each face the editor can use at
// the screen's scale, and counts the texts that do not show whole inside their control: captions
// (labels, buttons, frame titles), list rows and box texts. A text shows whole when its ink, as
// drawn in the window, is the ink of the whole text and lies inside the area its control gives it
// (tests/support/text_ink.h); a list that shows a horizontal scroll bar has all its rows cut.
// Prints each cut text and the counts per face, and at 1x saves a picture of the window per face.
//   face_fit <game folder> <picture folder>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>

#include <cstdio>
#include <filesystem>
#include <span>

#include "app/main_window.h"
#include "qt/editor_font.h"
#include "tests/support/text_ink.h"

namespace {

using velmora::testing::InkIsWhole;
using velmora::testing::RowsCut;
using velmora::testing::TextInk;
using velmora::testing::TextPlaceOf;

struct Tally {
    int shown = 0;
    int cut = 0;
};

struct FaceTally {
    Tally captions, rows, boxes;
};

void PrintCut(const QWidget& control, const QString& text) {
    // A drop-down list's line edit goes by the list's name.
    const QObject& named =
        control.objectName().isEmpty() ? *control.parent() : static_cast<const QObject&>(control);
    std::printf("  cut: %s \"%s\"\n", qPrintable(named.objectName()),
                qPrintable(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))));
}

void CountRows(Tally& tally, QListWidget& list) {
    tally.shown += list.count();
    if (list.horizontalScrollBar()->isVisible()) {
        std::printf("  cut: %s, all %d rows: it shows a horizontal scroll bar\n",
                    qPrintable(list.objectName()), list.count());
        tally.cut += list.count();
        return;
    }
    for (const QString& row : RowsCut(list)) {
        PrintCut(list, row);
        ++tally.cut;
    }
}

FaceTally CountCuts(QWidget& window) {
    FaceTally tally;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        if (auto* list = qobject_cast<QListWidget*>(control)) {
            CountRows(tally.rows, *list);
            continue;
        }
        const auto place = TextPlaceOf(*control);
        if (!place || place->text.isEmpty()) continue;
        Tally& kind = qobject_cast<QLineEdit*>(control) ? tally.boxes : tally.captions;
        ++kind.shown;
        const QRect ink = TextInk(*control);
        if (!ink.isEmpty() && place->area.contains(ink) &&
            InkIsWhole(ink, place->text, control->font(), control->devicePixelRatioF(),
                       place->flags))
            continue;
        ++kind.cut;
        PrintCut(*control, place->text);
    }
    return tally;
}

QString PictureName(const QString& family) {
    return QStringLiteral("face-%1.png").arg(family.toLower().replace(QLatin1Char(' '), '-'));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <picture folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path gameDir = argv[1];
    const QDir pictures(QString::fromLocal8Bit(argv[2]));
    int status = 0;
    if (!velmora::AddBuiltInFace()) {
        std::printf("the built-in face could not be added\n");
        status = 1;
    }
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const int dpi = int(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
    const bool bitmaps = velmora::DrawsFromBitmaps(ratio, dpi);
    const QString picked = velmora::EditorFont(ratio, dpi).family();
    std::printf("scale %g (device pixel ratio %g, %d dpi): faces %s\n", ratio * dpi / 96, ratio,
                dpi, bitmaps ? "drawn from their bitmaps" : "drawn from their outlines");
    const auto faces = bitmaps ? std::span<const velmora::SongFace>(velmora::kSongFaces)
                               : std::span<const velmora::SongFace>(velmora::kScaledSongFaces);
    for (const velmora::SongFace& face : faces) {
        const QString family = QString::fromUtf8(face.family);
        if (!QFontDatabase::families().contains(family)) {
            std::printf("face \"%s\": not installed\n", face.family);
            status = 1;
            continue;
        }
        velmora::frmMain window(gameDir);
        window.show();
        // After the window has taken the face for its screen.
        window.setFont(velmora::EditorFontIn(face));
        QApplication::processEvents();
        const char* mark = family == picked ? " (the editor's)" : "";
        std::printf("face \"%s\"%s:\n", face.family, mark);
        const FaceTally tally = CountCuts(window);
        std::printf(
            "face \"%s\"%s: %d cut of %d captions, %d of %d list rows, %d of %d box texts\n",
            face.family, mark, tally.captions.cut, tally.captions.shown, tally.rows.cut,
            tally.rows.shown, tally.boxes.cut, tally.boxes.shown);
        if (ratio != 1) continue;
        const QString picture = pictures.filePath(PictureName(family));
        if (!window.grab().save(picture)) {
            std::printf("could not write %s\n", qPrintable(picture));
            status = 1;
        }
    }
    return status;
}
