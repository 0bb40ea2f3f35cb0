/*
 * Builds and runs the editor's main window from standard controls. The constructor creates the
 * window with `this` as its creation parameter; then it makes the scroll area, the form inside it,
 * the context and every panel's controls. After that it sizes the window to its monitor, centres
 * it and loads slot 1. Proc finds the object again through GWLP_USERDATA and hands control
 * notifications to the form's routes, size and dpi changes to the fitting code, and activation to
 * a reload check. Load replaces document_ and has every panel show the new document; fit_ and
 * lineHeight_, set by FitToScreen, are read by layout and by WM_GETMINMAXINFO.
 */
#include "win32/main_window.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "app/game_folder.h"
#include "app/main_look.h"
#include "core/panel_edits.h"
#include "core/save_likeness.h"
#include "core/status_line.h"
#include "win32/control_ids.h"
#include "win32/face.h"
#include "win32/resources.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

// Without WS_THICKFRAME or WS_MAXIMIZEBOX the player cannot resize a window whose form fits whole.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
// The room kept around a control scrolled into view, in pixels at 96 dpi (QScrollArea's 50).
constexpr int kFocusMargin = 50;
// The window's when its form scrolls: the player may make it larger, up to the form whole.
constexpr DWORD kScrollingWindowStyle = kWindowStyle | WS_THICKFRAME | WS_MAXIMIZEBOX;

// The height of a line of text in `font`.
int LineHeight(HFONT font) {
    // The screen's DC is used to measure; the font selected before is put back before the DC is
    // released.
    HDC screen = GetDC(nullptr);
    HGDIOBJ before = SelectObject(screen, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, before);
    ReleaseDC(nullptr, screen);
    // External leading is included, so a font 16 pixels high with 2 of leading gives a line of 18.
    return metrics.tmHeight + metrics.tmExternalLeading;
}

// Runs `reaction` when `button` is clicked.
void OnClick(Form& form, HWND button, std::function<void()> reaction) {
    // The Form calls this for every notification of `button`; only BN_CLICKED runs the reaction,
    // and focus or other notifications are ignored.
    form.On(button, [reaction = std::move(reaction)](int notification) {
        if (notification == BN_CLICKED) reaction();
    });
}

}  // namespace

frmMain::frmMain(HINSTANCE instance, std::filesystem::path gameDir, int show)
    : gameDir_(std::move(gameDir)), instance_(instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance_;
    windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(VELMORA_ICON_RESOURCE));
    windowClass.hIconSm = static_cast<HICON>(
        LoadImageW(instance_, MAKEINTRESOURCEW(VELMORA_ICON_RESOURCE), IMAGE_ICON,
                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // A system colour used as a class brush is given as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    // The result is not checked: a second frmMain in the process finds the class already
    // registered and still creates its window from it.
    RegisterClassExW(&windowClass);

    // Created with no size; FitToScreen sizes it once the form exists. `this` reaches Proc through
    // WM_NCCREATE.
    window_ =
        CreateWindowExW(0, kClassName, FromUtf8(WindowCaption(document_)).c_str(), kWindowStyle,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance_, this);
    // The scroll area needs window_, and the form lives inside the area, so this order is fixed.
    area_.emplace(window_, instance_);
    // Laid out at the dpi of the monitor the window opens on.
    form_.emplace(area_->form(), instance_, static_cast<int>(GetDpiForWindow(window_)));
    context_.emplace(window_);
    context_->showStatus = [this](const std::wstring& text) {
        SetWindowTextW(status_, text.c_str());
    };
    // Lets the context hand a fresh read of the current slot to Load, as ReadCurrentFile may on
    // reactivation.
    context_->reloadFrom = [this](std::optional<SaveFile> file, const ReadError& why) {
        Load(std::move(file), why);
    };
    // Controls first, because FitToScreen gives status_ its font. Fitting comes before centring,
    // which uses the window's size. The window is shown only when sized and loaded.
    MakeControls();
    FitToScreen();
    CenterOnScreen();
    Combo3->Show(0);
    // Combo3 already shows entry 0, so this loads slot 1.
    SelectSlot(0);
    ShowWindow(window_, show);
    UpdateWindow(window_);
}

frmMain::~frmMain() {
    // window_ is nulled on WM_DESTROY, so a window the player already closed is not destroyed
    // twice.
    if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK frmMain::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer given to CreateWindowExW is stored here; messages before WM_NCCREATE find no
    // object.
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<frmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive while the constructor has not yet made form_, including those sent
    // during CreateWindowExW, get default handling, because every handler below uses the form.
    if (!self || !self->form_) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_COMMAND:
            // Only notifications from a control carry its handle; menu and accelerator commands
            // have lParam 0 and fall through.
            if (lParam) {
                self->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
                return 0;
            }
            break;
        // wParam holds the new dpi; returning TRUE makes the system use the size written.
        case WM_GETDPISCALEDSIZE: {
            // The size the window takes at the new dpi, so that the rect WM_DPICHANGED suggests
            // is the window's own.
            *reinterpret_cast<SIZE*>(lParam) = self->FittedSize(static_cast<int>(wParam));
            return TRUE;
        }
        case WM_SIZE:
            self->LayOutClient();
            return 0;
        case WM_GETMINMAXINFO:
            if (self->fit_.scrolls) {
                // Never larger than the form whole.
                auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
                // fit_.largest is a client extent; OuterSize adds the frame at the form's dpi.
                const SIZE largest = self->OuterSize(self->fit_.largest);
                limits->ptMaxTrackSize = {largest.cx, largest.cy};
                // Maximizing is capped the same way as dragging.
                limits->ptMaxSize = limits->ptMaxTrackSize;
            }
            return 0;
        case WM_DPICHANGED:
            // The high word is the new vertical dpi, which equals the horizontal one.
            self->DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_ACTIVATE:
            self->Activated(LOWORD(wParam) != WA_INACTIVE);
            // Falls through to the default handling so activation still sets the focus.
            break;
        case WM_CLOSE:
            // Closing with unwritten edits asks first; the window stays open when they are kept.
            if (!self->MayDropEdits()) return 0;
            // The default handling of WM_CLOSE destroys the window.
            break;
        case WM_DESTROY:
            self->window_ = nullptr;
            // Ends the message loop of wWinMain, which returns this 0.
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void frmMain::Command(HWND control, int notification) {
    // Each change the player makes runs its control's reaction first, then shows the edit state.
    if (form_->Route(control, notification)) ShowEditState();
}

void frmMain::Activated(bool active) {
    if (!active) {
        // wasInactive_ starts false, so the first activation at startup reloads nothing.
        wasInactive_ = true;
    } else if (wasInactive_) {
        wasInactive_ = false;
        context_->ReadCurrentFile();  // reloads the slot when the game saved meanwhile
    }
}

void frmMain::MakeControls() {
    Form& form = *form_;
    form.Make(ControlKind::kCaption, kSlotCaption);
    // Drop-down positions count from 0; SelectSlot turns a position into slot position + 1.
    Combo3 =
        std::make_unique<FixedDropDown>(form, form.Make(ControlKind::kDropDown, kSlotBox),
                                        kSlotNames, [this](int position) { SelectSlot(position); });
    OnClick(form, form.Make(ControlKind::kButton, kStartGame), [this] { LaunchGame(); });
    MakeStatusLine();
    MakeEmperorPanel();
    MakeOfficials();
    consorts_ = std::make_unique<RosterPanel<ConsortField, kConsortBoxCount>>(
        form, *context_, document_,
        RosterPanel<ConsortField, kConsortBoxCount>::Setup{
            .fields = kConsortFields, .rules = kConsortRoster, .look = kConsortsLook});
    children_ = std::make_unique<RosterPanel<ChildField, kChildBoxCount>>(
        form, *context_, document_,
        RosterPanel<ChildField, kChildBoxCount>::Setup{.fields = kChildFields,
                                                       .rules = kChildRoster,
                                                       .look = kChildrenLook,
                                                       .initialTexts = kChildInitialTexts,
                                                       .listLineAsTyped = true});
    MakeRegionsPanel();
    // The tab order is set here as a whole, whatever order the controls were made in.
    form.OrderForTab(WindowTabOrder());
}

// The status line: a row of its own under the form, placed by LayOutRows.
void frmMain::MakeStatusLine() {
    // A child of window_ rather than of the form, so it stays put while the form scrolls. It has
    // no size until LayOutClient, and SS_NOPREFIX shows an ampersand as written.
    status_ = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0, 0,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlId(kStatusLine))), instance_,
        nullptr);
}

SIZE frmMain::OuterSize(Extent client) const {
    RECT outer{0, 0, client.width, client.height};
    // Uses the style actually set, so the frame matches whichever style FitToScreen chose.
    AdjustWindowRectExForDpi(&outer, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                             FALSE, 0, static_cast<UINT>(form_->dpi()));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

WindowFit frmMain::FitAt(int dpi, int lineHeight) const {
    // The whole client: the form at `dpi` plus one status line.
    const Extent whole{Pixels(kFormWidth, dpi), Pixels(kFormHeight, dpi) + lineHeight};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    const auto available = [&](DWORD style) {
        RECT frame{};
        // Adjusting an empty rect yields just the frame's size. A work area of 1920x1040 with a
        // 16x39 frame leaves 1904x1001.
        AdjustWindowRectExForDpi(&frame, style, FALSE, 0, static_cast<UINT>(dpi));
        return Extent{(monitor.rcWork.right - monitor.rcWork.left) - (frame.right - frame.left),
                      (monitor.rcWork.bottom - monitor.rcWork.top) - (frame.bottom - frame.top)};
    };
    // The vertical scroll bar's width at `dpi`, passed to FitWindow.
    const int bar = GetSystemMetricsForDpi(SM_CXVSCROLL, static_cast<UINT>(dpi));
    const WindowFit fit = FitWindow(whole, available(kWindowStyle), bar);
    // A window whose form scrolls has a frame the player can drag, which takes room of its own.
    return fit.scrolls ? FitWindow(whole, available(kScrollingWindowStyle), bar) : fit;
}

SIZE frmMain::FittedSize(int dpi) const {
    // A temporary font at the new dpi, because during WM_GETDPISCALEDSIZE the form is still at the
    // old one; it is deleted once measured.
    HFONT font = EditorFont(dpi);
    const WindowFit fit = FitAt(dpi, LineHeight(font));
    DeleteObject(font);
    RECT outer{0, 0, fit.size.width, fit.size.height};
    // The style comes from the new fit, since a new dpi may change whether the form scrolls.
    AdjustWindowRectExForDpi(&outer, fit.scrolls ? kScrollingWindowStyle : kWindowStyle, FALSE, 0,
                             static_cast<UINT>(dpi));
    return {outer.right - outer.left, outer.bottom - outer.top};
}

// As the Qt window: the form and the status line under it whole where the monitor's area for
// windows holds them; else the window fits that area and the form scrolls.
void frmMain::FitToScreen() {
    HFONT font = form_->Font();
    SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    lineHeight_ = LineHeight(font);
    fit_ = FitAt(form_->dpi(), lineHeight_);
    // Only WS_VISIBLE is kept from the old style; SWP_FRAMECHANGED below makes the new frame take
    // effect.
    SetWindowLongPtrW(window_, GWL_STYLE,
                      static_cast<LONG_PTR>(fit_.scrolls ? kScrollingWindowStyle : kWindowStyle) |
                          (GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE));
    const SIZE size = OuterSize(fit_.size);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The frame drawn may be another than the dpi's (wine draws it at the system's dpi): the
    // client area is made the fit's whatever the frame.
    RECT client{};
    GetClientRect(window_, &client);
    // If the fit wants 1000x700 and the client came out 996x695, the window grows by 4 and 5.
    if (client.right != fit_.size.width || client.bottom != fit_.size.height) {
        SetWindowPos(window_, nullptr, 0, 0, size.cx + fit_.size.width - client.right,
                     size.cy + fit_.size.height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Called directly because an unchanged size sends no WM_SIZE.
    LayOutClient();
}

void frmMain::ShowFocus() {
    if (HWND control = area_->ControlHolding(GetFocus())) {
        // The margin scales with dpi: 50 at 96 becomes 75 at 144.
        area_->Show(control, MulDiv(kFocusMargin, form_->dpi(), 96));
    }
}

// As the Qt window opens: in the middle of its monitor's area for windows.
void frmMain::CenterOnScreen() {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT outer{};
    GetWindowRect(window_, &outer);
    const RECT& work = monitor.rcWork;
    // A 1000-wide window on a 1920-wide work area starting at 0 goes to x = 460.
    SetWindowPos(window_, nullptr,
                 work.left + ((work.right - work.left) - (outer.right - outer.left)) / 2,
                 work.top + ((work.bottom - work.top) - (outer.bottom - outer.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The client area: the form's area above, the status line under it, as high as a line of text,
// its text kStatusMargin from either side.
void frmMain::LayOutClient() {
    // WM_SIZE can arrive after form_ exists but before the area or status line does.
    if (!area_ || !status_) return;
    const int dpi = form_->dpi();
    RECT client{};
    GetClientRect(window_, &client);
    // Client 600 high with lines of 20 puts the status line at 580; it is clamped to 0 when the
    // client is shorter than a line.
    const int top = std::max<int>(static_cast<int>(client.bottom) - lineHeight_, 0);
    const int margin = Pixels(kStatusMargin, dpi);
    SetWindowPos(status_, nullptr, margin, top, client.right - 2 * margin, lineHeight_,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // The area gets the rect above the status line and the form's full size to scroll within.
    area_->Place({0, 0, client.right, top}, Pixels(kFormWidth, dpi), Pixels(kFormHeight, dpi), dpi);
}

void frmMain::DpiChanged(int dpi, const RECT& suggested) {
    // Rescaled first, so FitToScreen and OuterSize work at the new dpi; only the suggested corner
    // is used, the size comes from the fit.
    form_->Rescale(dpi);
    SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitToScreen();
}

void frmMain::MakeEmperorPanel() {
    Form& form = *form_;
    emperor_.emplace(document_, BoxEdge(form));
    form.Make(ControlKind::kFrame, kEmperorFrame);
    for (const EmperorField& field : kEmperorFields) {
        const EmperorPlace& place = field.place;
        // Fields inside the frame are placed from its origin, the others from the form's.
        const Origin origin = place.inFrame ? OriginOf(kEmperorFrame) : Origin{};
        HWND box =
            form.MakeBoxRow(field.label, place, FromUtf8(InitialBoxText(place)), kEmperorRows,
                            origin, [this, b = field.box] { emperor_->Edit(b); });
        // Fields ruled shown-only cannot be typed into.
        if (IsShownOnly(field.rule)) SendMessageW(box, EM_SETREADONLY, TRUE, 0);
        emperor_->Set(field.box, box);
    }
    // The buttons are kept so ShowEmperor can enable them after each load.
    emperorBestValues_ = form.Make(ControlKind::kButton, kEmperorBestValues);
    OnClick(form, emperorBestValues_, [this] { emperor_->ApplyBestValues(); });
    emperorModify_ = form.Make(ControlKind::kButton, kEmperorModify);
    OnClick(form, emperorModify_, [this] { emperor_->Write(*context_); });
}

std::unique_ptr<FixedDropDown> frmMain::MakeDropDown(std::span<const std::string_view> entries,
                                                     std::string_view caption,
                                                     const FramePlace& place, RowHeights heights,
                                                     Origin origin,
                                                     std::function<void(int position)> chosen) {
    form_->MakeCaption(caption, place, heights, origin);
    return std::make_unique<FixedDropDown>(
        *form_, form_->MakeRowControl(ControlKind::kDropDown, place, L"", heights, origin), entries,
        std::move(chosen));
}

void frmMain::MakeOfficials() {
    using Panel = RosterPanel<OfficialField, kOfficialBoxCount>;
    // For the title and post fields this makes the control and keeps it in Combo2 or Label8 for
    // ShowOfficialControls; for the other rules it returns nullptr.
    auto makeControl = [this](Form& form, const OfficialField& field, Origin frame) -> HWND {
        switch (field.rule) {
            case OfficialRule::kDropDown:
                Combo2 = MakeDropDown(NobleTitle, field.label, field.place, kOfficialTitleRow,
                                      frame, [this](int entry) {
                                          // The chosen title goes to whichever official the roster
                                          // has selected at that moment.
                                          SelectOfficialTitle(document_,
                                                              officials_->SelectedEntry(), entry);
                                      });
                Combo2->Show(kTitleEntryBeforeLoad);
                return Combo2->box();
            case OfficialRule::kShownPost:
                form.MakeCaption(field.label, field.place, kOfficialPostRow, frame);
                Label8 = form.MakeRowControl(ControlKind::kCaption, field.place,
                                             FromUtf8(InitialBoxText(field.place)),
                                             kOfficialPostRow, frame);
                return Label8;
            case OfficialRule::kZeroTo99:
            case OfficialRule::kRefill:
                break;
        }
        return nullptr;
    };
    officials_ = std::make_unique<Panel>(
        *form_, *context_, document_,
        Panel::Setup{.fields = kOfficialFields,
                     .rules = kOfficialRoster,
                     .look = kOfficialsLook,
                     .listLineAsTyped = true,
                     .makeControl = makeControl,
                     .showControls = [this](int entry) { ShowOfficialControls(entry); }});
}

void frmMain::MakeRegionsPanel() {
    Form& form = *form_;
    regions_.emplace(document_, BoxEdge(form));
    for (int index = 0; index < kRegionCount; ++index) {
        HWND button = form.Make(ControlKind::kButton, RegionButton(index));
        form.SetPoints(button, kRegionButtonPointSize);
        // `index` is captured by value, so each button selects its own region.
        OnClick(form, button, [this, index] { regions_->Select(index, *context_); });
    }
    Frame2 = form.Make(ControlKind::kFrame, kRegionFrame);
    regions_->SetFrame(Frame2);
    const Origin inFrame = OriginOf(kRegionFrame);
    for (const RegionField& field : kRegionFields) {
        // The wealth level is a drop-down, not a box; `continue` skips making a box for it.
        if (field.rule == RegionRule::kWealthLevel) {
            Combo1 = MakeDropDown(WealthLevel, field.label, field.place, kRegionRows, inFrame,
                                  [this](int entry) { regions_->ChooseWealthLevel(entry); });
            Combo1->Show(kWealthEntryBeforeLoad);
            // regions_ is declared after Combo1, so it is destroyed first and never holds this
            // pointer past the drop-down's life.
            regions_->SetWealthLevel(Combo1.get());
            continue;
        }
        regions_->Set(
            field.box,
            form.MakeBoxRow(field.label, field.place, FromUtf8(InitialBoxText(field.place)),
                            kRegionRows, inFrame, [this, b = field.box] { regions_->Edit(b); }));
    }
    regionBestValues_ = form.Make(ControlKind::kButton, kRegionBestValues);
    OnClick(form, regionBestValues_, [this] { regions_->ApplyBestValues(); });
    regionModify_ = form.Make(ControlKind::kButton, kRegionModify);
    OnClick(form, regionModify_, [this] { regions_->Write(*context_); });
}

void frmMain::SelectSlot(int position) {
    // Refused: Combo3 goes back to the slot still loaded, so it matches the document.
    if (!MayDropEdits()) {
        Combo3->Show(loadedPosition_);
        return;
    }
    loadedPosition_ = position;
    // Position 0 reads the save of slot 1 in gameDir_.
    context_->session.savePath = SaveFileIn(gameDir_, position + 1);
    ReadError why;
    // A failed read gives nullopt with `why` filled; Load still runs in that case.
    std::optional<SaveFile> file = context_->io->Read(context_->session.savePath, &why);
    Load(std::move(file), why);
}

bool frmMain::MayDropEdits() {
    // The player is asked only when edits exist.
    return !document_.HasEdits() || context_->DropsEdits();
}

void frmMain::Load(std::optional<SaveFile> file, const ReadError& why) {
    // Nothing read counts as like a save; only bytes read in a shape that is not a save's count
    // against it.
    const bool likeASave = !file || ShapeOf(file->bytes()) != SaveShape::kNotASave;
    // Taken before document_ is replaced, because the load discards these edits.
    std::vector<Panel> dropped = PanelsWithEdits(document_);
    // The region the panel shows is passed so the load places that same one.
    document_ = LoadDocument(context_->session, std::move(file), regions_->currentRegion());
    ShowEmperor();
    officials_->ShowLoaded();
    consorts_->ShowLoaded();
    children_->ShowLoaded();
    ShowLoadedRegion();
    ShowEditState();
    context_->showStatus(
        FromUtf8(LoadStatus({std::time(nullptr), loadedPosition_ + 1, context_->session.savePath,
                             why, likeASave, document_.stage(), std::move(dropped)})));
}

void frmMain::ShowEditState() {
    SetWindowTextW(window_, FromUtf8(WindowCaption(document_)).c_str());
}

void frmMain::LaunchGame() {
    const std::string message = GameStartMessage(StartGame(gameDir_, std::nullopt));
    // An empty message means there is nothing to tell the player.
    if (!message.empty()) context_->ShowMessage(FromUtf8(message));
}

void frmMain::ShowEmperor() {
    const bool placed = emperor_->ShowLoaded();
    // The buttons are usable only when the load placed the emperor's section.
    EnableWindow(emperorBestValues_, placed);
    EnableWindow(emperorModify_, placed);
}

void frmMain::ShowOfficialControls(int entry) {
    // A negative entry means no official is selected: the title shows no entry and the post is
    // blanked.
    if (entry < 0) {
        Combo2->Show(-1);
        SetWindowTextW(Label8, L"");
        return;
    }
    // A title the game has no name for selects no entry and shows the stored number, which is
    // kept.
    const int title = OfficialNumber(document_, entry, OfficialBox::kTitle);
    const auto choice = TitleEntryOf(title);
    Combo2->Show(choice.value_or(-1));
    // Without a named entry, the box shows the stored number itself.
    if (!choice) SetWindowTextW(Combo2->box(), std::to_wstring(title).c_str());
    SetWindowTextW(
        Label8, FromUtf8(PostName(OfficialNumber(document_, entry, OfficialBox::kPost))).c_str());
}

void frmMain::ShowLoadedRegion() {
    const bool placed = regions_->ShowLoaded();
    // As for the emperor, the buttons follow whether a region was placed.
    EnableWindow(regionBestValues_, placed);
    EnableWindow(regionModify_, placed);
}

}  // namespace velmora::win32
