// The list of a roster panel (officials, consorts, children): one line of text per entry, and no
// horizontal scroll bar, as the game's platform draws a list box; a name wider than the list is
// cut at its right edge.
#pragma once

#include <QListWidget>

#include "qt/twips.h"

namespace velmora {

inline QListWidget* MakeRosterList(QWidget* form, const char* name, int left, int top, int width,
                                   int height) {
    auto* list = new QListWidget(form);
    list->setObjectName(QString::fromLatin1(name));
    list->setUniformItemSizes(true);  // every row is one line of text: sized once
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setGeometry(TwipRect(left, top, width, height));
    return list;
}

}  // namespace velmora
