// The window's fit on a screen, as both windows size themselves: whole, or fitted to the screen's
// area for windows with the form scrolled and a scroll bar on each side that needs one.
#include <doctest.h>

#include <string>

#include "core/window_fit.h"

using velmora::Extent;
using velmora::FitWindow;
using velmora::WindowFit;

namespace {

struct Case {
    const char* name;
    Extent whole, available;
    Extent size, largest;
    bool scrolls;
};

constexpr int kBar = 17;

// Each as worked out by hand from the rule.
constexpr Case kCases[] = {
    {"held exactly", {943, 661}, {943, 661}, {943, 661}, {943, 661}, false},
    {"held with room", {943, 661}, {1900, 1000}, {943, 661}, {943, 661}, false},
    // Only too tall: the vertical bar widens the window, which still fits across.
    {"too tall", {943, 1300}, {1900, 1000}, {960, 1000}, {960, 1300}, true},
    // Too tall, and the vertical bar makes it too wide: a horizontal bar too.
    {"too tall, then too wide", {943, 1300}, {950, 1000}, {950, 1000}, {960, 1317}, true},
    // Only too wide: the horizontal bar heightens it, which still fits down.
    {"too wide", {1000, 600}, {900, 700}, {900, 617}, {1000, 617}, true},
    // Too wide, and the horizontal bar makes it too tall: found on the second look only.
    {"too wide, then too tall", {1000, 600}, {900, 610}, {900, 610}, {1017, 617}, true},
    // One pixel too narrow.
    {"a pixel too narrow", {943, 661}, {942, 2000}, {942, 678}, {943, 678}, true},
};

}  // namespace

TEST_CASE("the window is whole where the screen holds it, else fitted with the form scrolled") {
    for (const Case& fit : kCases) {
        CAPTURE(std::string(fit.name));
        const WindowFit answer = FitWindow(fit.whole, fit.available, kBar);
        CHECK(answer.size.width == fit.size.width);
        CHECK(answer.size.height == fit.size.height);
        CHECK(answer.largest.width == fit.largest.width);
        CHECK(answer.largest.height == fit.largest.height);
        CHECK(answer.scrolls == fit.scrolls);
    }
}
