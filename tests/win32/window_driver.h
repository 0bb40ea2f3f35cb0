// Drives velmora.exe from outside, as a player's tools would see it: starts it on a game folder,
// finds its window and controls, and reads them through window messages only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

// A rectangle in pixels within the window's client area.
struct PixelBox {
    int left, top, width, height;

    bool operator==(const PixelBox&) const = default;
};

// A rectangle given in twips as pixels at `dpi`: 1440 / dpi twips a pixel, each edge and size
// rounded to the nearest pixel.
PixelBox AtDpi(int dpi, int left, int top, int width, int height);
// The same at 96 dpi: 15 twips a pixel.
PixelBox At96Dpi(int left, int top, int width, int height);

// The dpi wine gives the programs started while it lives (HKCU\Control Panel\Desktop, LogPixels),
// the value before put back when it ends. Only for a test that runs while no other does: a program
// started meanwhile by another test would get it too.
class ScreenDpi {
  public:
    explicit ScreenDpi(int dpi);
    ~ScreenDpi();
    ScreenDpi(const ScreenDpi&) = delete;
    ScreenDpi& operator=(const ScreenDpi&) = delete;

  private:
    HKEY key_ = nullptr;
    DWORD before_ = 0;
    bool hadValue_ = false;
};

// velmora.exe, which lies beside this program.
std::filesystem::path EditorProgram();

class RunningEditor {
  public:
    // Starts velmora.exe, which lies beside this program, on `gameDir` and waits for its window.
    explicit RunningEditor(const std::filesystem::path& gameDir);
    // Starts `program` (velmora.exe or a copy of it), with `gameDir` as its argument when given,
    // and waits for its window, or for a dialog or message box of its own, or for its end:
    // window() is null then.
    RunningEditor(const std::filesystem::path& program,
                  const std::optional<std::filesystem::path>& gameDir);
    // Closes the window and waits for the program to end; ends it when it does not.
    ~RunningEditor();
    RunningEditor(const RunningEditor&) = delete;
    RunningEditor& operator=(const RunningEditor&) = delete;

    HWND window() const { return window_; }
    // Sends `message` with a pointer to a copy of `data` made in the editor's memory, as the
    // system sends messages that carry a structure.
    template <typename Data>
    LRESULT SendWithData(HWND window, UINT message, WPARAM wParam, const Data& data) const {
        return SendWithBytes(window, message, wParam, &data, sizeof data);
    }
    // The control named `objectName` (by its control id); null when there is none.
    HWND Control(const std::string& objectName) const;
    // The controls of class `className` (Static, Edit, …) showing `text`, as the window held them
    // when first asked (read once: each text is a message to the editor).
    std::vector<HWND> ControlsShowing(const wchar_t* className, const std::wstring& text);

    // Clicks `button` without waiting (a message box may open), then waits until the editor has
    // handled the click or shows a message box, which it returns (null when none opened).
    HWND ClickMayAsk(HWND button);
    // Picks entry `line` of a drop-down without waiting, as ClickMayAsk does.
    HWND PickMayAsk(HWND dropDown, int line);
    // Turns the wheel by `delta` over `control` (a posted WM_MOUSEWHEEL, which goes through the
    // editor's message loop as the system's does), then returns the message box it opened once
    // shown; null when none opened within 5 s.
    HWND WheelMayAsk(HWND control, int delta);
    // A message box or dialog of the editor's, shown or not yet; null when none is open.
    HWND OpenBox() const;
    // The program's exit code once it ended within `limitMs`; nullopt while it runs.
    std::optional<DWORD> ExitCode(DWORD limitMs) const;
    // Presses Tab in the window (a posted WM_KEYDOWN, which its message loop takes as a dialog's
    // does) and returns the window that has the focus once it was handled.
    HWND PressTab() const;
    // The text of message box `box`, then closes it with its button `answer` (IDOK, IDCANCEL) and
    // waits until the editor has handled what followed.
    static std::wstring ReadAndClose(HWND box, int answer = IDOK);

  private:
    LRESULT SendWithBytes(HWND window, UINT message, WPARAM wParam, const void* bytes,
                          std::size_t size) const;
    // Waits until the editor has handled what was sent to it, or shows a message box, which it
    // returns once shown.
    HWND WaitForMessageBox() const;

    struct Shown {
        HWND control;
        std::wstring text;
    };

    PROCESS_INFORMATION process_{};
    std::vector<Shown> shown_;
    mutable std::map<int, HWND> controls_;  // by control id, once asked
    HWND window_ = nullptr;
};

// The text of `control` (WM_GETTEXT).
std::wstring TextOf(HWND control);
// The lines of a list box (LB_GETCOUNT, LB_GETTEXT).
std::vector<std::wstring> LinesOf(HWND list);
// The selected line of a list box (LB_GETCURSEL) or entry of a drop-down (CB_GETCURSEL); -1 for
// none.
int SelectedIn(HWND control);
// Picks line `line` of a list box or entry `line` of a drop-down as a click does: selects it and
// tells the window, then waits until the window has handled it.
void Pick(HWND control, int line);
// Clicks `button` (BM_CLICK) and waits until the window has handled the click: only for a button
// that opens no message box.
void Click(HWND button);
// Types `text` into `box` as a paste replacing its text does (WM_SETTEXT, which raises its change).
void Type(HWND box, const std::wstring& text);
// Types `text` into `box` key by key (WM_CHAR) over its whole text selected, as a player does: a
// read-only box takes none of it.
void TypeKeys(HWND box, const std::wstring& text);
// Whether `box` is read-only (ES_READONLY).
bool IsReadOnly(HWND box);
// Whether `control` is of the window class `className` (STATIC, EDIT, frmMain, …).
bool IsOfClass(HWND control, const wchar_t* className);
// Where `control` lies in its top-level window's client area.
PixelBox PlaceOf(HWND control);

// The pixels of an area, row by row, as 0x00RRGGBB.
struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    bool operator==(const Picture&) const = default;
    // How many pixels differ from the background, the colour most of them have.
    int Ink() const;
};

// The pixels of `width` x `height` drawn by `draw` into a bitmap of their own (32 bits a pixel),
// given its DC and the screen's.
Picture Drawn(int width, int height, const std::function<void(HDC memory, HDC screen)>& draw);
// What the screen shows of `control` now.
Picture ScreenPicture(HWND control);
// `text` drawn as a caption of `width` x `height` pixels is drawn in the editor's face at 96 dpi,
// black on the window's colour: the face taken from velmora.exe's resources, as the editor takes
// it.
Picture CaptionPicture(const std::wstring& text, int width, int height);
// The same in "宋体" with its outlines, `pixels` high, antialiased, asked for with `charset`
// (GB2312_CHARSET as the editor asks at every dpi but 96).
Picture SongCaptionPicture(const std::wstring& text, int width, int height, int pixels,
                           BYTE charset = GB2312_CHARSET);

// UTF-8 as UTF-16, for the expected texts.
std::wstring Wide(const std::string& utf8);
// GB2312/GBK bytes (the core's texts) as UTF-16.
std::wstring WideFromGb(const std::string& gb);

}  // namespace velmora::testing
