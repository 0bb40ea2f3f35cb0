/*
 * Puts a caption on one line when it fits the button's content rectangle, else splits it into two
 * halves.
 */
#include "qt/button_caption.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace velmora {

void SetWrappedCaption(QPushButton* button, const QString& caption) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    if (button->fontMetrics().horizontalAdvance(caption) <= contents.width()) {
        button->setText(caption);
        return;
    }
    // A five-character name such as "东突厥属性" gives (5+1)/2 = 3, so "东突厥" goes over "属性".
    const qsizetype firstLine = (caption.size() + 1) / 2;
    button->setText(caption.left(firstLine) + QLatin1Char('\n') + caption.mid(firstLine));
}

}  // namespace velmora
