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

    // Puts the area at `place` in its parent, holding a form `width` x `height` pixels, with a
    // scroll bar on each side the form does not fit; the form stays scrolled as far as it can.
    void Place(const RECT& place, int width, int height);
    // Scrolls as little as shows `control` (on the form) whole with `margin` pixels around it,
    // unless it is in view already; one larger than the area is centred.
    void Show(HWND control, int margin);
    // Scrolls along `bar` (SB_HORZ, SB_VERT) as the scroll bar's `request` (SB_LINEDOWN, …) asks.
    void Scroll(int bar, int request);

  private:
    // Sets the position of `bar` (kept within its range by the system), and moves the form.
    void ScrollTo(int bar, int position);
    // Moves the form to the scroll bars' positions.
    void FollowBars();

    HWND area_ = nullptr;
    HWND form_ = nullptr;
};

}  // namespace velmora::win32
