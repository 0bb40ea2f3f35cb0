// The client area of the Windows window as the looks describe it: standard controls made at their
// places in twips, at the window's dpi, in its font, each with the id of its object name; then put
// into the Tab order. When the window moves to a monitor of another dpi, every control is placed
// again from its twips.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/look.h"

namespace velmora::win32 {

// The standard control a look is made as.
enum class ControlKind {
    kCaption,   // STATIC
    kBox,       // EDIT, one line
    kList,      // LISTBOX, keeping its height in twips rather than whole rows
    kDropDown,  // COMBOBOX with an editable field
    kButton,    // BUTTON
    kFrame,     // BUTTON group box
};

// Where a parent of the looks (the form itself or a frame on it) lies on the form, in twips: every
// control is a child of the window, so a frame's controls are placed from the frame's corner.
struct Origin {
    int left = 0, top = 0;
};

inline Origin OriginOf(const ControlLook& frame) {
    return {frame.left, frame.top};
}

class Form {
  public:
    // Controls are made on `parent` at `dpi`, in the window's font made for that dpi.
    Form(HWND parent, HINSTANCE instance, int dpi);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    int dpi() const { return dpi_; }
    // The window's font in `points` at the form's dpi; the form keeps it.
    HFONT Font(double points = kFontPointSize);

    // Makes `kind` named `objectName` at `left`, `top`, `width` x `height` twips from `origin`,
    // showing `text`.
    HWND Make(ControlKind kind, const std::string& objectName, std::wstring_view text,
              Origin origin, int left, int top, int width, int height);
    // Makes `look` as `kind`, its text the look's.
    HWND Make(ControlKind kind, const ControlLook& look, Origin origin = {});
    // Makes the caption of a field row at `place` from `origin` (none for a place without one).
    void MakeCaption(std::string_view caption, const FramePlace& place, RowHeights heights,
                     Origin origin);
    // Makes the control of a field row at `place` from `origin`, `heights.box` high.
    HWND MakeRowControl(ControlKind kind, const FramePlace& place, std::wstring_view text,
                        RowHeights heights, Origin origin);
    // Makes a field row's caption and box with `text` at `place` from `origin`; `edited` runs on
    // every change of the box's text.
    HWND MakeBoxRow(std::string_view caption, const FramePlace& place, std::wstring_view text,
                    RowHeights heights, Origin origin, std::function<void()> edited);
    // Has `control`, made by this form, draw its text in `points` rather than kFontPointSize.
    void SetPoints(HWND control, double points);

    // Places every control again at `dpi` (a monitor's, after WM_DPICHANGED), in fonts made for
    // it; the fonts made for the dpi before are deleted.
    void Rescale(int dpi);

    // Runs `reaction` with the notification code on every WM_COMMAND `control` sends.
    void On(HWND control, std::function<void(int notification)> reaction);
    // Runs the reaction to `control`'s notification; false when it has none.
    bool Route(HWND control, int notification) const;
    // Sets the text of `control` without running its reaction: a box emptied because the load did
    // not read its field holds no edit of the player's.
    void SetTextQuietly(HWND control, const wchar_t* text);

    // Puts the controls named in `order` into it, in front of every other control, and the frames
    // behind all, so that they never cover what they hold.
    void OrderForTab(const TabOrder& order);

  private:
    // A control and where it lies on the form, in twips.
    struct Placed {
        HWND control;
        ControlKind kind;
        int left, top, width, height;
        double points = kFontPointSize;
    };
    // Puts `placed` at its place and size in pixels at the form's dpi, in its font.
    void Place(const Placed& placed);

    HWND parent_;
    HINSTANCE instance_;
    int dpi_;
    std::map<double, HFONT> fonts_;  // by size in points, at dpi_
    std::vector<Placed> placed_;
    std::map<std::string, HWND, std::less<>> named_;
    std::map<HWND, std::function<void(int notification)>> reactions_;
    HWND quiet_ = nullptr;  // the control whose text SetTextQuietly sets
};

// Whether `control` is of the standard control class `name` ("Static", "ListBox", …), in any case.
bool IsOfClass(HWND control, const wchar_t* name);

// `twips` as pixels at `dpi`: 1440 / dpi twips a pixel, rounded to the nearest.
constexpr int Pixels(int twips, int dpi) {
    return (twips * dpi + 720) / 1440;
}

}  // namespace velmora::win32
