// The part of the window that holds the form: a child window with the form's window inside it,
// which it moves when the player scrolls. The form scrolls only where the area is smaller than it;
// the controls are made on form(), and their notifications go on to the top-level window.
#pragma once

#include <windows.h>

namespace velmora::win32 {

class ScrollArea {
  public:
    // Makes the area on `parent`, holding an empty form.
    ScrollArea(HWND parent, HINSTANCE instance);

    HWND handle() const { return area_; }
    // The window the form's controls are made on.
    HWND form() const { return form_; }

    // Puts the area at `place` in its parent, holding a form `width` x `height` pixels laid out
    // at `dpi`, with a scroll bar on each side the form does not fit; the form stays scrolled as
    // far as it can.
    void Place(const RECT& place, int width, int height, int dpi);
    // Scrolls as little as shows `control` (on the form) whole with `margin` pixels around it,
    // unless it is in view already; one larger than the area is centred.
    void Show(HWND control, int margin);
    // Scrolls along `bar` (SB_HORZ, SB_VERT) as the scroll bar's `request` (SB_LINEDOWN, …) asks.
    void Scroll(int bar, int request);

    // The control made on the form that is or holds `window` (a drop-down holds its field);
    // null for a window not on the form.
    HWND ControlHolding(HWND window) const;
    // Takes `message` when it is a wheel's over the form, as the Qt window does: over a box, a
    // caption, a button or the form it scrolls the form; over a drop-down's field it goes to the
    // drop-down, which moves its choice. A list keeps it; false when it left the message alone.
    bool TakeWheel(const MSG& message);
    // Scrolls by the wheel's `message` (WM_MOUSEWHEEL down or up, WM_MOUSEHWHEEL sideways) with
    // its `wParam`, WHEEL_DELTA a notch: as many lines a notch as the system's setting says, or a
    // page; the parts of a notch a touchpad sends add up.
    void Wheel(UINT message, WPARAM wParam);

  private:
    // Sets the position of `bar` (kept within its range by the system), and moves the form.
    void ScrollTo(int bar, int position);
    // Moves the form to the scroll bars' positions.
    void FollowBars();

    HWND area_ = nullptr;
    HWND form_ = nullptr;
    // The pixels a line of scrolling moves at the form's dpi.
    int line_ = 0;
    // What the wheel turned beyond the whole pixels scrolled, in 1/WHEEL_DELTA pixels, by bar
    // (SB_HORZ, SB_VERT).
    int wheelRest_[2] = {0, 0};
};

}  // namespace velmora::win32
