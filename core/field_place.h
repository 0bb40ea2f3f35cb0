// Where the box of a field table's row and its caption sit on the window, for every panel's field
// table: control names and places in twips, no Qt.
#pragma once

namespace velmora {

// A box and its caption, in twips from the frame or form that holds them. The box is
// "<control>_<index>" ("<control>" for index -1), its caption "<labelControl>_<label>" (none for
// label -1); the caption and the box share the row's top.
struct FramePlace {
    const char* control;
    int index;
    const char* labelControl;
    int label;
    int labelLeft, labelWidth, left, top, width;
};

}  // namespace velmora
