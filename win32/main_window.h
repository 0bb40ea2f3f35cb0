// frmMain on Windows: the window over the save slots of the game's folder, made of standard
// controls from the looks and field tables of the panels, showing the slot loaded through the
// core.
#pragma once

#include <windows.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "core/save_document.h"
#include "core/save_session.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_fields.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"
#include "win32/form.h"
#include "win32/roster_panel.h"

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

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Command(HWND control, int notification);

    void MakeControls();
    void MakeEmperorPanel();
    void MakeOfficials();
    void MakeRegionsPanel();
    // Makes a drop-down of `entries` (UTF-8) for the row at `place` from `origin`, with its
    // caption.
    HWND MakeDropDown(std::span<const std::string_view> entries, std::string_view caption,
                      const FramePlace& place, RowHeights heights, Origin origin);

    // Loads slot `position` + 1 of Combo3.
    void SelectSlot(int position);
    // Loads `file`, the current slot's save as just read (nullopt: it could not be read), and has
    // each panel show what the load read of its section.
    void Load(std::optional<SaveFile> file);
    void ShowEmperor();
    void ShowOfficialControls(int entry);
    void ShowRegion();

    std::filesystem::path gameDir_;
    HINSTANCE instance_;
    HWND window_ = nullptr;
    int dpi_ = 96;
    HFONT font_ = nullptr;
    HFONT buttonFont_ = nullptr;  // the region buttons'
    std::optional<Form> form_;
    SaveSession session_;
    SaveDocument document_;

    HWND Combo3 = nullptr;
    std::array<HWND, kEmperorBoxCount> emperorBoxes_{};
    HWND Combo2 = nullptr;  // the official's title
    HWND Label8 = nullptr;  // the official's post
    std::unique_ptr<RosterPanel<OfficialField, kOfficialBoxCount>> officials_;
    std::unique_ptr<RosterPanel<ConsortField, kConsortBoxCount>> consorts_;
    std::unique_ptr<RosterPanel<ChildField, kChildBoxCount>> children_;
    // The region the region panel shows, and a load places.
    int currentRegion_ = 0;
    HWND Frame2 = nullptr;
    HWND Combo1 = nullptr;                             // the region's wealth level
    std::array<HWND, kRegionBoxCount> regionBoxes_{};  // null for the wealth level's row
};

}  // namespace velmora::win32
