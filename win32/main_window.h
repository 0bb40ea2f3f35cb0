// frmMain on Windows: the window over the save slots of the game's folder, made of standard
// controls from the looks and field tables of the panels; it shows the slot loaded through the
// core, routes each control's events to the panels' rules and writes through the guarded commit.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/save_document.h"
#include "core/window_fit.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_block.h"
#include "panels/emperor/emperor_boxes.h"
#include "panels/emperor/emperor_fields.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_boxes.h"
#include "panels/regions/region_record.h"
#include "win32/box_edge.h"
#include "win32/editor_context.h"
#include "win32/fixed_drop_down.h"
#include "win32/form.h"
#include "win32/roster_panel.h"
#include "win32/scroll_area.h"

namespace velmora::win32 {

class frmMain {
  public:
    // The window class every frmMain is made of, by which tests find the window.
    static constexpr wchar_t kClassName[] = L"frmMain";

    // Makes the window over the saves of `gameDir` and loads the first slot; shown with `show`.
    frmMain(HINSTANCE instance, std::filesystem::path gameDir, int show);
    ~frmMain();
    frmMain(const frmMain&) = delete;
    frmMain& operator=(const frmMain&) = delete;

    HWND handle() const { return window_; }
    // Tab moved the focus: the control it reached is scrolled into view, as the Qt window's
    // scroll area does.
    void ShowFocus();
    // The wheel over the form scrolls it (ScrollArea::TakeWheel); false when `message` is not
    // such a wheel's.
    bool TakeWheel(const MSG& message) { return area_->TakeWheel(message); }

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Command(HWND control, int notification);
    // The window became active (`active`) or inactive: back from elsewhere, the slot is reloaded
    // when its save changed on disk.
    void Activated(bool active);

    void MakeControls();
    void MakeStatusLine();
    // The window's fit on its monitor at `dpi`, with a status line `lineHeight` pixels high.
    WindowFit FitAt(int dpi, int lineHeight) const;
    // The window's size with its frame at `dpi`, as FitToScreen would make it.
    SIZE FittedSize(int dpi) const;
    // The window's size with its frame for a client area of `client` at the form's dpi.
    SIZE OuterSize(Extent client) const;
    // Sizes the window at the form's dpi to hold the form and the rows under it, or to fit its
    // monitor with the form scrolled.
    void FitToScreen();
    void CenterOnScreen();
    // Places the form's area and the status line in the client area.
    void LayOutClient();
    // The window moved to a monitor of `dpi`: the controls and fonts are made for it, and the
    // window put where the system `suggested` (its corner; its size from the form).
    void DpiChanged(int dpi, const RECT& suggested);
    void MakeEmperorPanel();
    void MakeOfficials();
    void MakeRegionsPanel();
    // A drop-down of `entries` (UTF-8) for the row at `place` from `origin`, with its caption.
    std::unique_ptr<FixedDropDown> MakeDropDown(std::span<const std::string_view> entries,
                                                std::string_view caption, const FramePlace& place,
                                                RowHeights heights, Origin origin,
                                                std::function<void(int position)> chosen);

    // Loads slot `position` + 1 of Combo3, once the player let the unwritten edits go; else Combo3
    // shows the slot loaded again.
    void SelectSlot(int position);
    // True when no unwritten edit is held, or the player chose to drop them.
    bool MayDropEdits();
    // Loads `file`, the current slot's save as just read (nullopt: `why` says why it could not be
    // read), has each panel show what the load read of its section, and says in the status line
    // what was read and which unwritten edits the load dropped.
    void Load(std::optional<SaveFile> file, const ReadError& why);
    // The caption says whether the document holds unwritten edits.
    void ShowEditState();
    void LaunchGame();

    // The emperor's boxes as the load read them; "最佳值" and "修改" when it placed the troops.
    void ShowEmperor();
    void ShowOfficialControls(int entry);
    // The region the load placed, or none; "最佳值" and "修改" when it placed it.
    void ShowLoadedRegion();

    std::filesystem::path gameDir_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    std::optional<ScrollArea> area_;
    std::optional<Form> form_;
    WindowFit fit_;
    int lineHeight_ = 0;  // the status line's
    std::optional<EditorContext> context_;
    // The save of the last load.
    SaveDocument document_;
    HWND status_ = nullptr;  // under the form
    bool wasInactive_ = false;
    // The position in Combo3 of the slot loaded.
    int loadedPosition_ = 0;

    std::unique_ptr<FixedDropDown> Combo3;
    std::optional<EmperorBoxes<BoxEdge>> emperor_;
    HWND emperorBestValues_ = nullptr;
    HWND emperorModify_ = nullptr;
    std::unique_ptr<FixedDropDown> Combo2;  // the official's title
    HWND Label8 = nullptr;                  // the official's post
    std::unique_ptr<RosterPanel<OfficialField, kOfficialBoxCount>> officials_;
    std::unique_ptr<RosterPanel<ConsortField, kConsortBoxCount>> consorts_;
    std::unique_ptr<RosterPanel<ChildField, kChildBoxCount>> children_;
    HWND Frame2 = nullptr;
    std::unique_ptr<FixedDropDown> Combo1;  // the region's wealth level
    HWND regionBestValues_ = nullptr;
    HWND regionModify_ = nullptr;
    // The region panel's boxes, Frame2 and Combo1; the region it shows, which a load places.
    std::optional<RegionBoxes<BoxEdge>> regions_;
};

}  // namespace velmora::win32
