// Shows the editor's window on the saves in a game folder, once in each face the editor can use,
// and counts the texts that do not show whole inside their control at the window's twip
// geometry: captions (labels, buttons, frame titles), list rows and box texts. A text shows whole
// when its ink, placed as the control places it, lies inside the rect the control gives its text.
// Prints each cut text and the counts per face, and saves a picture of the window in each face.
//   face_fit <game folder> <picture folder>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/main_window.h"
#include "qt/editor_font.h"

namespace {

struct Tally {
    int shown = 0;
    int cut = 0;
};

struct FaceTally {
    Tally captions, rows, boxes;
};

// The pixels `text` colours when drawn into `area` with `flags` in `font`, as the styles draw a
// control's text (QPainter::drawText), on a canvas large enough to hold all of them. Measured on
// the pixels because font metrics give a bitmap glyph's whole cell, not its ink.
QRect DrawnInk(const QFont& font, const QString& text, const QRect& area, int flags) {
    const QFontMetrics metrics(font);
    const int margin = 2 * metrics.height() + metrics.horizontalAdvance(text);
    const QRect canvas = area.marginsAdded(QMargins(margin, margin, margin, margin));
    QImage image(canvas.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-canvas.topLeft());
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(area, flags, text);
    painter.end();
    const QRgb paper = qRgb(255, 255, 255);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != paper) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(canvas.topLeft());
}

// Counts `text` of `control`, drawn into `area` with `flags`, as cut when any of its ink falls
// outside `clip`.
void Count(Tally& tally, const QWidget& control, const QString& text, const QRect& area, int flags,
           const QRect& clip) {
    if (text.isEmpty()) return;
    ++tally.shown;
    if (clip.contains(DrawnInk(control.font(), text, area, flags))) return;
    ++tally.cut;
    // A drop-down list's line edit goes by the list's name.
    const QObject& named =
        control.objectName().isEmpty() ? *control.parent() : static_cast<const QObject&>(control);
    std::printf("  cut: %s \"%s\"\n", qPrintable(named.objectName()), qPrintable(text));
}

QRect ButtonText(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// A frame's title: drawn from the style's title rect, seen inside the frame.
void CountTitle(Tally& tally, const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    Count(tally, box, box.title(), title, int(Qt::AlignLeft | box.alignment()), box.rect());
}

// A box's text: on a line two pixels in from its contents, which clip it, centred in height.
void CountBoxText(Tally& tally, const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    const QFontMetrics metrics = edit.fontMetrics();
    const int height = std::max(metrics.height(), metrics.boundingRect(edit.text()).height());
    const QRect line(contents.x() + 2, contents.y() + (contents.height() - height + 1) / 2,
                     contents.width() - 4, height);
    const int flags = int(edit.alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    Count(tally, edit, edit.text(), line, flags, contents);
}

// A drop-down list's shown entry, in its edit field.
void CountComboText(Tally& tally, const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    option.currentText = combo.currentText();
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo.style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
            .adjusted(1, 0, -1, 0);
    Count(tally, combo, combo.currentText(), field, Qt::AlignLeft | Qt::AlignVCenter, field);
}

// List rows may scroll up and down but must fit the list's width.
void CountRows(Tally& tally, const QListWidget& list) {
    const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const int width = list.viewport()->width();
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        const QRect cell = list.visualItemRect(item);
        Count(tally, list, item->text(), cell.adjusted(margin, 0, -margin, 0),
              Qt::AlignLeft | Qt::AlignVCenter, QRect(0, cell.top(), width, cell.height()));
    }
}

FaceTally CountCuts(const QWidget& window) {
    FaceTally tally;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            const QRect area = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            Count(tally.captions, *label, label->text(), area, int(label->alignment()),
                  label->rect());
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // The caption is held to the button's contents: its padding is part of the look.
            const QRect area = ButtonText(*button);
            Count(tally.captions, *button, button->text(), area, Qt::AlignCenter, area);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(control)) {
            CountTitle(tally.captions, *box);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            CountBoxText(tally.boxes, *edit);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
            if (!combo->isEditable()) CountComboText(tally.boxes, *combo);  // else: its line edit
        } else if (const auto* list = qobject_cast<const QListWidget*>(control)) {
            CountRows(tally.rows, *list);
        }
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
    for (const velmora::SongFace& face : velmora::kSongFaces) {
        const QString family = QString::fromUtf8(face.family);
        if (!QFontDatabase::families().contains(family)) {
            std::printf("face \"%s\": not installed\n", face.family);
            status = 1;
            continue;
        }
        velmora::frmMain window(gameDir);
        window.setFont(velmora::EditorFontIn(face));
        window.show();
        QApplication::processEvents();
        std::printf("face \"%s\":\n", face.family);
        const FaceTally tally = CountCuts(window);
        std::printf("face \"%s\": %d cut of %d captions, %d of %d list rows, %d of %d box texts\n",
                    face.family, tally.captions.cut, tally.captions.shown, tally.rows.cut,
                    tally.rows.shown, tally.boxes.cut, tally.boxes.shown);
        const QString picture = pictures.filePath(PictureName(family));
        if (!window.grab().save(picture)) {
            std::printf("could not write %s\n", qPrintable(picture));
            status = 1;
        }
    }
    return status;
}
