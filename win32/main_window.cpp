#include "win32/main_window.h"

#include <string>
#include <utility>

#include "app/game_folder.h"
#include "app/main_look.h"
#include "core/panel_edits.h"
#include "core/status_line.h"
#include "panels/emperor/emperor_block.h"
#include "win32/face.h"
#include "win32/text.h"

namespace velmora::win32 {
namespace {

constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

void ShowEntry(HWND dropDown, int position) {
    SendMessageW(dropDown, CB_SETCURSEL, WPARAM(position), 0);
}

}  // namespace

frmMain::frmMain(HINSTANCE instance, std::filesystem::path gameDir, int show)
    : gameDir_(std::move(gameDir)), instance_(instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Proc;
    windowClass.hInstance = instance_;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    RegisterClassExW(&windowClass);

    font_ = EditorFont(dpi_);
    buttonFont_ = EditorFont(dpi_, kRegionButtonPointSize);
    RECT client{0, 0, Pixels(kFormWidth, dpi_), Pixels(kFormHeight, dpi_)};
    AdjustWindowRectEx(&client, kWindowStyle, FALSE, 0);
    window_ = CreateWindowExW(0, kClassName, L"Velmora", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                              client.right - client.left, client.bottom - client.top, nullptr,
                              nullptr, instance_, this);
    form_.emplace(window_, instance_, dpi_, font_);
    MakeControls();
    ShowEntry(Combo3, 0);
    SelectSlot(0);
    ShowWindow(window_, show);
    UpdateWindow(window_);
}

frmMain::~frmMain() {
    if (window_) DestroyWindow(window_);
    DeleteObject(font_);
    DeleteObject(buttonFont_);
}

LRESULT CALLBACK frmMain::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<frmMain*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        case WM_COMMAND:
            if (self && lParam) {
                self->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
                return 0;
            }
            break;
        case WM_DESTROY:
            if (self) self->window_ = nullptr;
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void frmMain::Command(HWND control, int notification) {
    form_->Route(control, notification);
}

void frmMain::MakeControls() {
    Form& form = *form_;
    form.Make(ControlKind::kCaption, kSlotCaption);
    Combo3 = form.Make(ControlKind::kDropDown, kSlotBox);
    form.On(Combo3, [this](int notification) {
        if (notification == CBN_SELCHANGE) {
            SelectSlot(static_cast<int>(SendMessageW(Combo3, CB_GETCURSEL, 0, 0)));
        }
    });
    for (std::string_view slot : kSlotNames) {
        SendMessageW(Combo3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FromUtf8(slot).c_str()));
    }
    form.Make(ControlKind::kButton, kStartGame);
    MakeEmperorPanel();
    MakeOfficials();
    consorts_ = std::make_unique<RosterPanel<ConsortField, kConsortBoxCount>>(
        form, document_,
        RosterPanel<ConsortField, kConsortBoxCount>::Setup{
            .fields = kConsortFields, .rules = kConsortRoster, .look = kConsortsLook});
    children_ = std::make_unique<RosterPanel<ChildField, kChildBoxCount>>(
        form, document_,
        RosterPanel<ChildField, kChildBoxCount>::Setup{.fields = kChildFields,
                                                       .rules = kChildRoster,
                                                       .look = kChildrenLook,
                                                       .initialTexts = kChildInitialTexts,
                                                       .listLineAsTyped = true});
    MakeRegionsPanel();
    form.OrderForTab(WindowTabOrder());
}

void frmMain::MakeEmperorPanel() {
    Form& form = *form_;
    form.Make(ControlKind::kFrame, kEmperorFrame);
    for (const EmperorField& field : kEmperorFields) {
        const EmperorPlace& place = field.place;
        const Origin origin = place.inFrame ? OriginOf(kEmperorFrame) : Origin{};
        form.MakeCaption(field.label, place, kEmperorRows, origin);
        HWND box = form.MakeRowControl(ControlKind::kBox, place, FromUtf8(InitialBoxText(place)),
                                       kEmperorRows, origin);
        if (IsShownOnly(field.rule)) SendMessageW(box, EM_SETREADONLY, TRUE, 0);
        emperorBoxes_[static_cast<std::size_t>(field.box)] = box;
        form.On(box, [this, &field, box](int notification) {
            if (notification != EN_CHANGE) return;
            if (IsName(field.kind)) {
                EditEmperorName(document_, field.box,
                                NameBoxText(document_, field.offset, field.kind, TextOf(box)));
            } else {
                EditEmperorNumber(document_, field.box, ToGb(TextOf(box)));
            }
        });
    }
    form.Make(ControlKind::kButton, kEmperorBestValues);
    form.Make(ControlKind::kButton, kEmperorModify);
}

HWND frmMain::MakeDropDown(std::span<const std::string_view> entries, std::string_view caption,
                           const FramePlace& place, RowHeights heights, Origin origin) {
    form_->MakeCaption(caption, place, heights, origin);
    HWND box = form_->MakeRowControl(ControlKind::kDropDown, place, L"", heights, origin);
    for (std::string_view entry : entries) {
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(FromUtf8(entry).c_str()));
    }
    return box;
}

void frmMain::MakeOfficials() {
    using Panel = RosterPanel<OfficialField, kOfficialBoxCount>;
    auto makeControl = [this](Form& form, const OfficialField& field, Origin frame) {
        switch (field.rule) {
            case OfficialRule::kDropDown:
                Combo2 =
                    MakeDropDown(NobleTitle, field.label, field.place, kOfficialTitleRow, frame);
                ShowEntry(Combo2, kTitleCount - 1);  // "无"
                return true;
            case OfficialRule::kShownPost:
                form.MakeCaption(field.label, field.place, kOfficialPostRow, frame);
                Label8 = form.MakeRowControl(ControlKind::kCaption, field.place,
                                             FromUtf8(InitialBoxText(field.place)),
                                             kOfficialPostRow, frame);
                return true;
            case OfficialRule::kZeroTo99:
            case OfficialRule::kRefill:
                break;
        }
        return false;
    };
    officials_ = std::make_unique<Panel>(
        *form_, document_,
        Panel::Setup{.fields = kOfficialFields,
                     .rules = kOfficialRoster,
                     .look = kOfficialsLook,
                     .listLineAsTyped = true,
                     .makeControl = makeControl,
                     .showControls = [this](int entry) { ShowOfficialControls(entry); }});
}

void frmMain::MakeRegionsPanel() {
    Form& form = *form_;
    for (int index = 0; index < kRegionCount; ++index) {
        HWND button = form.Make(ControlKind::kButton, RegionButton(index));
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(buttonFont_), FALSE);
    }
    Frame2 = form.Make(ControlKind::kFrame, kRegionFrame);
    const Origin inFrame = OriginOf(kRegionFrame);
    for (const RegionField& field : kRegionFields) {
        if (field.rule == RegionRule::kWealthLevel) {
            Combo1 = MakeDropDown(WealthLevel, field.label, field.place, kRegionRows, inFrame);
            ShowEntry(Combo1, 0);
            continue;
        }
        form.MakeCaption(field.label, field.place, kRegionRows, inFrame);
        HWND box = form.MakeRowControl(ControlKind::kBox, field.place,
                                       FromUtf8(InitialBoxText(field.place)), kRegionRows, inFrame);
        regionBoxes_[static_cast<std::size_t>(field.box)] = box;
        form.On(box, [this, &field, box](int notification) {
            if (notification == EN_CHANGE) {
                EditRegionField(document_, currentRegion_, field.box, ToGb(TextOf(box)));
            }
        });
    }
    form.Make(ControlKind::kButton, kRegionBestValues);
    form.Make(ControlKind::kButton, kRegionModify);
}

void frmMain::SelectSlot(int position) {
    session_.savePath = SaveFileIn(gameDir_, position + 1);
    Load(SaveFile::Read(session_.savePath));
}

void frmMain::Load(std::optional<SaveFile> file) {
    document_ = LoadDocument(session_, std::move(file), currentRegion_);
    ShowEmperor();
    officials_->ShowLoaded();
    consorts_->ShowLoaded();
    children_->ShowLoaded();
    ShowRegion();
    SetWindowTextW(window_, FromUtf8(WindowCaption(document_)).c_str());
}

void frmMain::ShowEmperor() {
    const SaveDocument::Showing showing(document_);
    for (const auto& [box, text] : LoadedEmperorTexts(document_)) {
        SetWindowTextW(emperorBoxes_[static_cast<std::size_t>(box)], FromGb(text).c_str());
    }
}

void frmMain::ShowOfficialControls(int entry) {
    // A title the game has no name for selects no entry and shows the stored number.
    const int title = OfficialNumber(document_, entry, OfficialBox::kTitle);
    const auto choice = TitleEntryOf(title);
    ShowEntry(Combo2, choice.value_or(-1));
    if (!choice) SetWindowTextW(Combo2, std::to_wstring(title).c_str());
    SetWindowTextW(
        Label8, FromUtf8(PostName(OfficialNumber(document_, entry, OfficialBox::kPost))).c_str());
}

void frmMain::ShowRegion() {
    const int index = document_.currentRegion();
    const auto view = document_.Region(index);
    const auto values = view ? ReadRegion(*view) : std::nullopt;
    if (!values) return;
    const SaveDocument::Showing showing(document_);
    currentRegion_ = index;
    const std::wstring title = FromUtf8(RegionTable[static_cast<std::size_t>(index)]) + L":";
    SetWindowTextW(Frame2, title.c_str());
    const RegionTexts texts = RegionTextsOf(*values);
    for (const RegionField& field : kRegionFields) {
        const auto box = static_cast<std::size_t>(field.box);
        if (field.rule == RegionRule::kWealthLevel) {
            ShowEntry(Combo1, WealthEntryOf((*values)[box]));
        } else {
            SetWindowTextW(regionBoxes_[box], FromGb(texts[box]).c_str());
        }
    }
}

}  // namespace velmora::win32
