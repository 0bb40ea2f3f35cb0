/*
 * Keeps a form window inside an area window and scrolls it by moving the form to minus the area's
 * scroll-bar positions, so those positions are the one state the form's place follows. The
 * constructor passes `this` as the area's creation data, and AreaProc hands the area's scroll and
 * wheel messages back to the object. Place must run before scrolling by lines, since line_ stays 0
 * until then. Scroll, Wheel and Show each work out a position and go through ScrollTo, which sets
 * the bar and calls FollowBars.
 */
#include "win32/scroll_area.h"

#include <algorithm>

#include "win32/form.h"

namespace velmora::win32 {
namespace {

constexpr wchar_t kAreaClass[] = L"VelmoraFormArea";
constexpr wchar_t kFormClass[] = L"VelmoraForm";

// The pixels a line of scrolling moves at 96 dpi.
constexpr int kLine = 20;

// The form's window: its controls' notifications go to the window that reacts to them.
LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Controls made on the form report to it, and passing their WM_COMMAND to the root lets the
    // top-level window's handlers see them.
    if (message == WM_COMMAND) {
        return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK AreaProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Read before the switch, so it is null until WM_NCCREATE has stored it; hence the null checks
    // below.
    auto* self = reinterpret_cast<ScrollArea*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_NCCREATE: {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(create->lpCreateParams));
            // Falls through to DefWindowProcW, which must still handle WM_NCCREATE for the window
            // to be made.
            break;
        }
        case WM_VSCROLL:
        case WM_HSCROLL:
            // Only the request code in LOWORD is passed; Scroll reads the thumb from nTrackPos
            // rather than the 16-bit position in HIWORD.
            if (self) self->Scroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam));
            return 0;
        case WM_MOUSEWHEEL:
        case WM_MOUSEHWHEEL:
            if (self) self->Wheel(message, wParam);
            return 0;
        case WM_COMMAND:
            return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void Register(HINSTANCE instance, const wchar_t* name, WNDPROC proc) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = proc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

}  // namespace

ScrollArea::ScrollArea(HWND parent, HINSTANCE instance) {
    Register(instance, kAreaClass, AreaProc);
    Register(instance, kFormClass, FormProc);
    // Tab and the dialog keys go on into the controls inside (WS_EX_CONTROLPARENT).
    area_ = CreateWindowExW(WS_EX_CONTROLPARENT, kAreaClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, parent, nullptr,
                            instance, this);
    // No creation data, since FormProc keeps no state.
    form_ = CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, area_, nullptr,
                            instance, nullptr);
}

void ScrollArea::Place(const RECT& place, int width, int height, int dpi) {
    // At 144 dpi, MulDiv(20, 144, 96) gives 30 pixels a line.
    line_ = MulDiv(kLine, dpi, 96);
    SetWindowPos(area_, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(form_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bars the form needs, from none: a bar shown takes room from the other side, which may
    // then need its own, so the need is looked at twice.
    ShowScrollBar(area_, SB_BOTH, FALSE);
    RECT client{};
    // A 500 x 300 form in a 400 x 310 area: pass one shows the horizontal bar, which leaves, say,
    // 293 pixels of height; pass two sees 300 > 293 and shows the vertical bar too.
    for (int pass = 0; pass < 2; ++pass) {
        GetClientRect(area_, &client);
        if (width > client.right) ShowScrollBar(area_, SB_HORZ, TRUE);
        if (height > client.bottom) ShowScrollBar(area_, SB_VERT, TRUE);
    }
    GetClientRect(area_, &client);
    // With nMax at size - 1 and a page the size of the view, the system keeps nPos at most size -
    // page. So a 500-pixel form in a 383-pixel view scrolls 0 to 117, and a view that grew pulls
    // the position back.
    const auto setBar = [this](int bar, int size, LONG page) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = size - 1;
        info.nPage = static_cast<UINT>(std::max<LONG>(page, 0));
        SetScrollInfo(area_, bar, &info, TRUE);
    };
    setBar(SB_HORZ, width, client.right);
    setBar(SB_VERT, height, client.bottom);
    // Moves the form to the positions the new ranges may have cut.
    FollowBars();
}

void ScrollArea::Scroll(int bar, int request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // SIF_ALL fills nTrackPos, nMin and nMax, which the thumb, top and bottom requests need.
    info.fMask = SIF_ALL;
    GetScrollInfo(area_, bar, &info);
    const int page = static_cast<int>(info.nPage);
    int position = info.nPos;
    switch (request) {
        case SB_LINEUP:
            position -= line_;
            break;
        case SB_LINEDOWN:
            position += line_;
            break;
        case SB_PAGEUP:
            position -= page;
            break;
        case SB_PAGEDOWN:
            position += page;
            break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            position = info.nTrackPos;
            break;
        case SB_TOP:
            position = info.nMin;
            break;
        case SB_BOTTOM:
            // nMax is beyond the last position a full page allows; ScrollTo's SetScrollInfo cuts
            // it back.
            position = info.nMax;
            break;
        default:
            // SB_ENDSCROLL and any other request leave the position as it is.
            return;
    }
    ScrollTo(bar, position);
}

HWND ScrollArea::ControlHolding(HWND window) const {
    // IsChild holds for descendants at any depth but not for the form itself, so a message to the
    // form gives null here.
    if (!IsChild(form_, window)) return nullptr;
    while (GetParent(window) != form_) window = GetParent(window);
    return window;
}

bool ScrollArea::TakeWheel(const MSG& message) {
    if (message.message != WM_MOUSEWHEEL && message.message != WM_MOUSEHWHEEL) return false;
    if (message.hwnd != form_) {
        HWND control = ControlHolding(message.hwnd);
        // A list scrolls its own entries, and a window off the form is left to its usual handling.
        if (!control || IsOfClass(control, L"ListBox")) return false;
        if (IsOfClass(control, L"ComboBox")) {
            if (message.hwnd == control) return false;
            // A drop-down's field would keep the wheel: the drop-down moves its choice.
            SendMessageW(control, message.message, message.wParam, message.lParam);
            return true;
        }
    }
    Wheel(message.message, message.wParam);
    return true;
}

void ScrollArea::Wheel(UINT message, WPARAM wParam) {
    const int bar = message == WM_MOUSEWHEEL ? SB_VERT : SB_HORZ;
    const int delta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Stays 3 should the system setting not be read; sideways tilts use the characters setting.
    UINT lines = 3;
    SystemParametersInfoW(bar == SB_VERT ? SPI_GETWHEELSCROLLLINES : SPI_GETWHEELSCROLLCHARS, 0,
                          &lines, 0);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_PAGE | SIF_POS;
    GetScrollInfo(area_, bar, &info);
    const int notch =
        lines == WHEEL_PAGESCROLL ? static_cast<int>(info.nPage) : static_cast<int>(lines) * line_;
    // A wheel turned away from the player scrolls up; one tilted right scrolls right.
    const int toward = bar == SB_VERT ? -delta : delta;
    int& rest = wheelRest_[bar];
    // Turning back drops what was left over the other way, so the new direction scrolls at once.
    if ((rest < 0 && toward > 0) || (rest > 0 && toward < 0)) rest = 0;
    rest += toward * notch;
    // With a notch of 60 pixels, a touchpad delta of 7 down gives rest -420, so -3 pixels with -60
    // left over; another 7 makes -480, so -4 pixels and nothing left. The division rounds toward
    // zero, so rest keeps the turn's sign.
    const int pixels = rest / WHEEL_DELTA;
    rest %= WHEEL_DELTA;
    if (pixels != 0) ScrollTo(bar, info.nPos + pixels);
}

void ScrollArea::ScrollTo(int bar, int position) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    info.nPos = position;  // the system keeps it within the range
    SetScrollInfo(area_, bar, &info, TRUE);
    FollowBars();
}

void ScrollArea::Show(HWND control, int margin) {
    RECT place{}, shown{};
    GetWindowRect(control, &place);
    // The form moves rather than scrolls its content, so its client coordinates are pixels of the
    // whole form.
    MapWindowPoints(HWND_DESKTOP, form_, reinterpret_cast<POINT*>(&place), 2);
    GetClientRect(area_, &shown);
    // The form's corner sits at (-left, -top), so the view starts at the bar positions.
    const int left = GetScrollPos(area_, SB_HORZ), top = GetScrollPos(area_, SB_VERT);
    // The part of the form in view, in the form's pixels.
    const RECT inView{left, top, left + shown.right, top + shown.bottom};
    if (place.left >= inView.left && place.top >= inView.top && place.right <= inView.right &&
        place.bottom <= inView.bottom) {
        return;
    }
    // The margin is added only once the control is known not to be wholly in view.
    InflateRect(&place, margin, margin);
    const auto scroll = [this](int bar, LONG low, LONG high, LONG viewLow, LONG viewHigh) {
        const LONG view = viewHigh - viewLow;
        // In a 300-pixel view, a control from 100 to 500 is centred at 300 - 150 = 150, showing
        // 150 to 450. Otherwise its far edge is brought in, or else its near edge.
        if (high - low > view) {
            ScrollTo(bar, static_cast<int>((low + high) / 2 - view / 2));
        } else if (high > viewHigh) {
            ScrollTo(bar, static_cast<int>(high - view));
        } else if (low < viewLow) {
            ScrollTo(bar, static_cast<int>(low));
        }
    };
    scroll(SB_HORZ, place.left, place.right, inView.left, inView.right);
    scroll(SB_VERT, place.top, place.bottom, inView.top, inView.bottom);
}

void ScrollArea::FollowBars() {
    const int left = GetScrollPos(area_, SB_HORZ), top = GetScrollPos(area_, SB_VERT);
    // SWP_NOSIZE keeps the size Place gave and changes only the offset.
    SetWindowPos(form_, nullptr, -left, -top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmora::win32
