// How the window holds the form and the rows under it on a screen: whole where the screen's area
// for windows holds them; else the window fits that area and the form scrolls, with a scroll bar
// on each side that needs one.
#pragma once

#include <algorithm>

namespace velmora {

// A size in pixels.
struct Extent {
    int width = 0, height = 0;

    bool operator==(const Extent&) const = default;
};

struct WindowFit {
    // The size of the window's client area.
    Extent size;
    // The largest the player may make it: the form whole beside the scroll bars it then still
    // needs. Equal to `size` when nothing scrolls.
    Extent largest;
    // Whether the form scrolls: the window's size is then the player's to change, up to `largest`.
    bool scrolls = false;
};

// The fit of `whole` (the form and the rows under it, unscrolled) in `available` (the screen's
// area for windows, less the window's frame), with scroll bars `scrollBar` pixels thick.
constexpr WindowFit FitWindow(Extent whole, Extent available, int scrollBar) {
    if (whole.width <= available.width && whole.height <= available.height) {
        return {whole, whole, false};
    }
    // A scroll bar across one side takes room from the other, which may then need its own.
    Extent largest = whole;
    for (int pass = 0; pass < 2; ++pass) {
        if (largest.height > available.height) largest.width = whole.width + scrollBar;
        if (largest.width > available.width) largest.height = whole.height + scrollBar;
    }
    return {{std::min(largest.width, available.width), std::min(largest.height, available.height)},
            largest,
            true};
}

}  // namespace velmora
