// Where a control's text is drawn, measured on its pixels at the control's device pixel ratio: the
// ink of the text (the pixels that change when only the text's colour does), the area the ink must
// stay inside, and the list rows that do not show whole. Invisible text has no ink, and a text cut
// by its control has less ink than the same text drawn unclipped.
#pragma once

#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace velmora::testing {

// A control's text and the area its ink must stay inside, in the device pixels of its grab.
struct TextPlace {
    QString text;
    QRect area;
    int flags = 0;  // how an '&' in the text is drawn, for a button: Qt::TextShowMnemonic or not
};

// `rect` in logical pixels of a control, in the device pixels of its grab at `ratio`.
inline QRect DeviceRect(const QRect& rect, qreal ratio) {
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

inline QRect ButtonContents(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

inline QRect GroupBoxTitle(const QGroupBox& box) {
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.lineWidth = 1;
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &box);
}

// The rect a line edit draws its text in, and clips it to.
inline QRect LineEditContents(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.state |= QStyle::State_Sunken;
    return edit.style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
        .marginsRemoved(edit.textMargins());
}

// The text of a caption, button, frame or box and where its ink must stay: a label's and a box's
// inside what clips them, a button's inside its padding, a frame's title in its title rect.
// Nothing for other controls.
inline std::optional<TextPlace> TextPlaceOf(const QWidget& control) {
    const qreal ratio = control.devicePixelRatioF();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return TextPlace{label->text(), DeviceRect(label->contentsRect(), ratio)};
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control))
        return TextPlace{edit->text(), DeviceRect(LineEditContents(*edit), ratio)};
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return TextPlace{button->text(), DeviceRect(ButtonContents(*button), ratio),
                         button->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, button)
                             ? Qt::TextShowMnemonic
                             : Qt::TextHideMnemonic};
    if (const auto* box = qobject_cast<const QGroupBox*>(&control))
        return TextPlace{box->title(), DeviceRect(GroupBoxTitle(*box), ratio)};
    return std::nullopt;
}

// `shown` drawn with the text of `control` (itself or its parent) in `roles` given the colour of
// `background`, so the text has no ink; the palette is restored afterwards.
inline QImage GrabWithoutText(QWidget& control, std::initializer_list<QPalette::ColorRole> roles,
                              QPalette::ColorRole background, QWidget& shown) {
    const bool ownPalette = control.testAttribute(Qt::WA_SetPalette);
    const QPalette before = control.palette();
    QPalette blank = before;
    for (QPalette::ColorRole role : roles) blank.setColor(role, before.color(background));
    control.setPalette(blank);
    QImage image = shown.grab().toImage();
    control.setPalette(ownPalette ? before : QPalette());
    return image;
}

// The bounding rect of the pixels that differ between `with` and `without` inside `area`, less
// the rects of `skipped`.
inline QRect Difference(const QImage& with, const QImage& without, const QRect& area,
                        const QList<QRect>& skipped = {}) {
    QRect ink;
    const QRect within = area.intersected(with.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y)) continue;
            const QPoint at(x, y);
            if (std::any_of(skipped.begin(), skipped.end(),
                            [&at](const QRect& rect) { return rect.contains(at); }))
                continue;
            ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The ink of `control`'s own text in the device pixels of its grab: empty when it has none.
inline QRect TextInk(QWidget& control) {
    const QImage with = control.grab().toImage();
    const QImage without =
        GrabWithoutText(control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
                        control.backgroundRole(), control);
    // Child controls inherit the palette; their text is theirs, not this control's.
    QList<QRect> children;
    for (const QWidget* child : control.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible())
            children << DeviceRect(child->geometry(), control.devicePixelRatioF());
    }
    return Difference(with, without, with.rect(), children);
}

// The size of the ink of `text` drawn unclipped in `font` at `ratio`, in device pixels.
inline QSize InkSize(const QString& text, const QFont& font, qreal ratio, int flags = 0) {
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) + 4 * metrics.height(), 2 * metrics.height());
    QImage blank((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    blank.setDevicePixelRatio(ratio);
    blank.fill(Qt::white);
    QImage drawn = blank;
    QPainter painter(&drawn);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter | flags, text);
    painter.end();
    return Difference(drawn, blank, drawn.rect()).size();
}

// Whether `ink`, a text's ink in a control, is the whole text's: as large as `text` drawn
// unclipped in `font` at `ratio` with `flags`, give or take a pixel of antialiasing.
inline bool InkIsWhole(const QRect& ink, const QString& text, const QFont& font, qreal ratio,
                       int flags = 0) {
    const QSize whole = InkSize(text, font, ratio, flags);
    return std::abs(ink.width() - whole.width()) <= 1 &&
           std::abs(ink.height() - whole.height()) <= 1;
}

// The rows of `list` that do not show whole: scrolled into view, a row's ink must be its whole
// text's and keep clear of the viewport's right edge.
inline QStringList RowsCut(QListWidget& list) {
    QStringList cut;
    QWidget& viewport = *list.viewport();
    const qreal ratio = viewport.devicePixelRatioF();
    for (int row = 0; row < list.count(); ++row) {
        QListWidgetItem* item = list.item(row);
        list.scrollToItem(item);
        const QImage with = viewport.grab().toImage();
        // A selected row's text is hidden by the highlight's colour, any other by the paper's.
        const QImage without =
            GrabWithoutText(list, {QPalette::Text, QPalette::HighlightedText},
                            item->isSelected() ? QPalette::Highlight : QPalette::Base, viewport);
        const QRect ink = Difference(with, without, DeviceRect(list.visualItemRect(item), ratio));
        if (!InkIsWhole(ink, item->text(), list.font(), ratio) ||
            ink.right() >= DeviceRect(viewport.rect(), ratio).right())
            cut << item->text();
    }
    return cut;
}

}  // namespace velmora::testing
