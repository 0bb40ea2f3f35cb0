/*
 * Draws each list row in two passes. First the style draws the row's background, selection and
 * focus with the text removed. Then the delegate draws the text itself, kIndent pixels from the
 * left, on one line and never elided. sizeHint keeps the base delegate's height and sets the width
 * to the indent plus the text's advance.
 */
#include "qt/list_box_rows.h"

#include <QApplication>
#include <QPainter>

namespace velmora {

void ListBoxRows::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QString text = row.text;
    // Emptied so the style cannot draw, and so elide, the text; the saved copy is drawn below.
    row.text.clear();
    const QStyle* style = row.widget ? row.widget->style() : QApplication::style();
    // The row's background, selection and focus, as the style draws them; the text follows.
    style->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
    // The disabled state wins; otherwise the row's active state picks Active or Inactive, and a
    // selected row uses HighlightedText.
    const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : row.state & QStyle::State_Active   ? QPalette::Active
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        row.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
    // The painter is saved and restored so the pen and font set here do not carry over into later
    // drawing.
    painter->save();
    painter->setPen(row.palette.color(group, role));
    painter->setFont(row.font);
    painter->drawText(row.rect.adjusted(kIndent, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

QSize ListBoxRows::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // For example, a name 100 pixels wide gives a row 102 pixels wide.
    size.setWidth(kIndent + option.fontMetrics.horizontalAdvance(index.data().toString()));
    return size;
}

}  // namespace velmora
