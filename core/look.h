// The look of the window as data, which every window edge builds its controls from: object names,
// texts, rectangles and the Tab order. No Qt, no system header.
//
// Units and parents: every rectangle is in twips (1/1440 inch; 15 twips are one pixel at 96 dpi),
// its left and top measured from the top-left corner of the control's parent, which is either the
// form (the window's client area, unscrolled) or a frame (group box) on it; each look says which.
// Texts are UTF-8.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/field_place.h"

namespace velmora {

// The object name of a control: a control keeps its own name, and a member of a control array is
// named after the array and its index (Text9(6) is "Text9_6"; index -1 for a lone control).
inline std::string ObjectName(const char* control, int index) {
    return index < 0 ? std::string(control) : std::string(control) + '_' + std::to_string(index);
}

// A control with a fixed place: its name (ObjectName(name, index)), its text (a caption, a
// frame's title or a button's caption; "" for a list or a box made empty) and its rectangle in
// twips within its parent.
struct ControlLook {
    const char* name;
    std::string_view text;
    int left, top, width, height;
    int index = -1;
};

inline std::string ObjectName(const ControlLook& look) {
    return ObjectName(look.name, look.index);
}

// Heights in twips of a field row's box and of its caption, and how far the caption sits below
// the box's top, so that both texts are level. A row's left edges, widths and top are its
// FramePlace.
struct RowHeights {
    int box, label, labelDrop;
};

// What a field's box shows before the first load: the name of its control, as the form was drawn.
constexpr std::string_view InitialBoxText(const FramePlace& place) {
    return place.control;
}

// The window's font size in points ("宋体", 14 pixels at 96 dpi); the region buttons have their
// own.
inline constexpr double kFontPointSize = 10.5;

// Whether the window's text is drawn from the built-in face's bitmaps on a screen of
// `devicePixelRatio` and `dpi` (in both windows): only where kFontPointSize and the region
// buttons' size are the 14 and 13 device pixels its bitmaps are drawn for; from outlines at every
// other scale.
constexpr bool DrawsFromBitmaps(double devicePixelRatio, int dpi) {
    return devicePixelRatio == 1.0 && dpi == 96;
}

// The title of every message box and question the window shows.
inline constexpr std::string_view kMessageTitle = "Corvane";

// Object names of controls in the order Tab visits them.
using TabOrder = std::vector<std::string>;

// For a table whose every row is a Tab stop.
inline constexpr auto kEveryRow = [](const auto&) { return true; };

// Appends to `order` the boxes of the rows of `fields` (a field table whose places share one
// parent) for which `isStop` holds, as the screen shows them: rows top to bottom and, within a
// row, left to right.
template <typename Fields, typename IsStop>
void AddRowsInTabOrder(TabOrder& order, const Fields& fields, IsStop isStop) {
    std::vector<const FramePlace*> places;
    for (const auto& field : fields) {
        if (isStop(field)) places.push_back(&field.place);
    }
    std::stable_sort(places.begin(), places.end(), [](const FramePlace* a, const FramePlace* b) {
        return a->top != b->top ? a->top < b->top : a->left < b->left;
    });
    for (const FramePlace* place : places)
        order.push_back(ObjectName(place->control, place->index));
}

}  // namespace velmora
