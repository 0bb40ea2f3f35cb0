// The rows of the editor's lists drawn as a list box draws them: the text a small indent from the
// left, never elided, each row as wide as its text and that indent. A list as wide as its longest
// name, its frame and its scroll bar then shows every name whole and no horizontal scroll bar.
#pragma once

#include <QStyledItemDelegate>

namespace velmora {

class ListBoxRows : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text's indent from the row's left, in pixels.
    static constexpr int kIndent = 2;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace velmora
