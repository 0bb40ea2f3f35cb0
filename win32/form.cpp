/*
 * Every control is created at zero size and its place in twips is recorded in `placed_`. Place
 * then sizes it in pixels for the current dpi and sets its font, so SetPoints and Rescale can
 * repeat that work later. Fonts are cached per point size in `fonts_` and deleted by the form.
 * Notifications reach the reactions given to On only through Route, which the window calls for
 * each WM_COMMAND. SetTextQuietly blocks Route for one control while its text changes.
 */
#include "win32/form.h"

#include <utility>

#include "win32/control_ids.h"
#include "win32/face.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

struct Made {
    const wchar_t* className;
    DWORD style;
    DWORD exStyle;
};

// Maps each kind to its window class and styles; a value outside the enum falls back to a plain
// STATIC with no style.
Made MadeAs(ControlKind kind) {
    switch (kind) {
        case ControlKind::kCaption:
            return {L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
        case ControlKind::kBox:
            return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
        case ControlKind::kList:
            return {L"LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP,
                    WS_EX_CLIENTEDGE};
        case ControlKind::kDropDown:
            return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP, 0};
        case ControlKind::kButton:
            return {L"BUTTON", BS_PUSHBUTTON | BS_MULTILINE | WS_TABSTOP, 0};
        case ControlKind::kFrame:
            return {L"BUTTON", BS_GROUPBOX, 0};
    }
    return {L"STATIC", 0, 0};
}

// The rows a drop-down's list shows when it opens.
constexpr int kDropDownRows = 8;

// Makes the closed drop-down `control` `height` pixels high. Its height is its field's and the
// edges around it, which systems count differently: the field is corrected by what is still
// missing.
void FitClosedHeight(HWND control, int height) {
    // The window rectangle is read again on each pass, because each CB_SETITEMHEIGHT changes the
    // closed height.
    auto closedHeight = [control] {
        RECT closed{};
        GetWindowRect(control, &closed);
        return static_cast<int>(closed.bottom - closed.top);
    };
    int field = static_cast<int>(SendMessageW(control, CB_GETITEMHEIGHT, WPARAM(-1), 0));
    // Makes at most three corrections and stops once the height matches. For example, wanting 24
    // pixels with a field of 16 that gives 22, the field becomes 18.
    for (int pass = 0; pass < 3 && closedHeight() != height; ++pass) {
        field += height - closedHeight();
        SendMessageW(control, CB_SETITEMHEIGHT, WPARAM(-1), field);
    }
}

}  // namespace

Form::Form(HWND parent, HINSTANCE instance, int dpi)
    : parent_(parent), instance_(instance), dpi_(dpi) {}

Form::~Form() {
    for (const auto& [points, font] : fonts_) DeleteObject(font);
}

HFONT Form::Font(double points) {
    // operator[] inserts a null HFONT for a new size; that font is then made once and reused.
    HFONT& font = fonts_[points];
    if (!font) font = EditorFont(dpi_, points);
    return font;
}

HWND Form::Make(ControlKind kind, const std::string& objectName, std::wstring_view text,
                Origin origin, int left, int top, int width, int height) {
    const Made made = MadeAs(kind);
    // A name missing from the id list gets kNoId as its child id.
    const int id = ControlId(objectName);
    HWND control =
        CreateWindowExW(made.exStyle, made.className, std::wstring(text).c_str(),
                        WS_CHILD | WS_VISIBLE | made.style, 0, 0, 0, 0, parent_,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
    // The origin is added here, so the stored place is relative to the form and Rescale needs no
    // frame.
    placed_.push_back({control, kind, origin.left + left, origin.top + top, width, height});
    Place(placed_.back());
    // Unnamed controls never enter `named_`, so OrderForTab skips them; emplace keeps the first
    // control made under a repeated name.
    if (!objectName.empty()) named_.emplace(objectName, control);
    return control;
}

void Form::Place(const Placed& placed) {
    SendMessageW(placed.control, WM_SETFONT, reinterpret_cast<WPARAM>(Font(placed.points)), TRUE);
    const int height = Pixels(placed.height, dpi_);
    // A drop-down's window reaches down over its open list; its field is sized below.
    const int windowHeight =
        placed.kind == ControlKind::kDropDown ? height * (kDropDownRows + 1) : height;
    SetWindowPos(placed.control, nullptr, Pixels(placed.left, dpi_), Pixels(placed.top, dpi_),
                 Pixels(placed.width, dpi_), windowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (placed.kind == ControlKind::kDropDown) FitClosedHeight(placed.control, height);
}

void Form::SetPoints(HWND control, double points) {
    // Every record of the control gets the new size and is placed again, so a new font is made if
    // the size is new.
    for (Placed& placed : placed_) {
        if (placed.control != control) continue;
        placed.points = points;
        Place(placed);
    }
}

void Form::Rescale(int dpi) {
    if (dpi == dpi_) return;
    // The old fonts are still set in the controls until Place hands them new ones, so they are
    // deleted only after the loop.
    const std::map<double, HFONT> before = std::exchange(fonts_, {});
    dpi_ = dpi;
    for (const Placed& placed : placed_) Place(placed);
    for (const auto& [points, font] : before) DeleteObject(font);
}

HWND Form::Make(ControlKind kind, const ControlLook& look, Origin origin) {
    return Make(kind, ObjectName(look), FromUtf8(look.text), origin, look.left, look.top,
                look.width, look.height);
}

void Form::MakeCaption(std::string_view caption, const FramePlace& place, RowHeights heights,
                       Origin origin) {
    // A negative label means the place has no caption.
    if (place.label < 0) return;
    Make(ControlKind::kCaption, ObjectName(place.labelControl, place.label), FromUtf8(caption),
         origin, place.labelLeft, place.top + heights.labelDrop, place.labelWidth, heights.label);
}

HWND Form::MakeRowControl(ControlKind kind, const FramePlace& place, std::wstring_view text,
                          RowHeights heights, Origin origin) {
    return Make(kind, ObjectName(place.control, place.index), text, origin, place.left, place.top,
                place.width, heights.box);
}

HWND Form::MakeBoxRow(std::string_view caption, const FramePlace& place, std::wstring_view text,
                      RowHeights heights, Origin origin, std::function<void()> edited) {
    MakeCaption(caption, place, heights, origin);
    HWND box = MakeRowControl(ControlKind::kBox, place, text, heights, origin);
    On(box, [edited = std::move(edited)](int notification) {
        if (notification == EN_CHANGE) edited();
    });
    return box;
}

void Form::On(HWND control, std::function<void(int notification)> reaction) {
    reactions_[control] = std::move(reaction);
}

bool Form::Route(HWND control, int notification) const {
    // Returning false makes the notification look unhandled to the window, so a quiet change
    // raises no edit.
    if (control == quiet_) return false;
    const auto found = reactions_.find(control);
    if (found == reactions_.end()) return false;
    found->second(notification);
    return true;
}

void Form::SetTextQuietly(HWND control, const wchar_t* text) {
    // Works because SetWindowTextW delivers the change notification before it returns, while
    // `quiet_` is still set. Only one control can be quiet at a time.
    quiet_ = control;
    SetWindowTextW(control, text);
    quiet_ = nullptr;
}

void Form::OrderForTab(const TabOrder& order) {
    // Each named control is put just behind the one before; since z-order sets the Tab order, Tab
    // follows `order`. Names with no control are skipped.
    HWND after = HWND_TOP;
    for (const std::string& name : order) {
        const auto found = named_.find(name);
        if (found == named_.end()) continue;
        SetWindowPos(found->second, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = found->second;
    }
    for (const Placed& placed : placed_) {
        // Each frame goes to the bottom, behind every control including unnamed ones.
        if (placed.kind != ControlKind::kFrame) continue;
        SetWindowPos(placed.control, HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

bool IsOfClass(HWND control, const wchar_t* name) {
    wchar_t found[16] = {};
    // Class names longer than 15 characters are cut to 15, so only short names such as "Static"
    // compare reliably.
    GetClassNameW(control, found, 16);
    return lstrcmpiW(found, name) == 0;
}

}  // namespace velmora::win32
