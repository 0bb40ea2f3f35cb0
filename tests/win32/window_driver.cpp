/*
 * Starts the editor as a child process and drives it from outside through window messages. The
 * main window and any dialog or message box are found by listing the process's top-level windows
 * by class. After an action, a WM_NULL round trip shows that the editor has handled it or is
 * inside the loop of a box it opened, so the test reads on only then. Control handles and control
 * texts are gathered once and kept. Pixels can be captured from the screen, once two captures
 * agree, and compared with texts drawn here in the editor's fonts; the registry's LogPixels value
 * can be swapped for a test and restored.
 */
#include "tests/win32/window_driver.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <vector>
#include "win32/control_ids.h"

namespace velmora::testing {
namespace {

// The limit for starting, and also for waiting on an answer, for the process to end and for a box
// to close.
constexpr DWORD kStartLimitMs = 30000;

// Starts with MAX_PATH characters and doubles while the name fills the whole buffer, for example
// 260 then 520, because a truncated name comes back with its length equal to the buffer's size.
std::filesystem::path OwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// A top-level window of the editor's process by its class.
struct Search {
    DWORD processId;
    const wchar_t* className;
    HWND found = nullptr;
};

// Returning FALSE stops EnumWindows, so `found` holds the first matching window enumerated and no
// later one.
BOOL CALLBACK TakeIfSought(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsOfClass(window, search->className)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Returns once the thread of `window` has handled every message sent to it before this one: back
// in its own loop, or in the loop of a message box one of them opened. False when it did not
// answer in time or `window` is gone.
bool HandledAllSent(HWND window) {
    // WM_NULL does nothing, so its answer only proves that the thread reached it; a nonzero return
    // means it answered within the limit.
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, kStartLimitMs, &result) != 0;
}

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

// Two passes: the first call measures the UTF-16 length and the second fills it. Empty input
// returns early because MultiByteToWideChar fails on a size of zero.
std::wstring Widened(UINT codePage, const std::string& bytes) {
    if (bytes.empty()) return {};
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(std::size_t(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

}  // namespace

std::filesystem::path EditorProgram() {
    return OwnFolder() / "velmora.exe";
}

// Only this overload throws when no main window appeared; the other leaves window_ null.
RunningEditor::RunningEditor(const std::filesystem::path& gameDir)
    : RunningEditor(EditorProgram(), gameDir) {
    if (!window_) throw std::runtime_error("velmora.exe showed no window");
}

RunningEditor::RunningEditor(const std::filesystem::path& program,
                             const std::optional<std::filesystem::path>& gameDir) {
    // The program is repeated as the first, quoted argument; the buffer is a writable string
    // because CreateProcessW may modify its command line.
    std::wstring commandLine = Quoted(program.wstring());
    if (gameDir) commandLine += L" " + Quoted(gameDir->wstring());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process_)) {
        throw std::runtime_error("velmora.exe did not start");
    }
    // The result is ignored: the polling below still bounds the wait.
    WaitForInputIdle(process_.hProcess, kStartLimitMs);
    Search search{process_.dwProcessId, L"frmMain"};
    // Polls every 50 ms for up to 30 s of sleeping. It stops on a visible main window, on a
    // visible box of the process, or on the process's end, which ExitCode(0) checks without
    // waiting. A main window found but never shown is still kept.
    for (DWORD waited = 0; waited < kStartLimitMs; waited += 50) {
        EnumWindows(TakeIfSought, reinterpret_cast<LPARAM>(&search));
        if (search.found && IsWindowVisible(search.found)) break;
        const HWND box = OpenBox();
        if ((box && IsWindowVisible(box)) || ExitCode(0)) break;
        Sleep(50);
    }
    window_ = search.found;
}

// A limit of 0 only polls. nullopt also covers a failed GetExitCodeProcess.
std::optional<DWORD> RunningEditor::ExitCode(DWORD limitMs) const {
    DWORD code = 0;
    if (WaitForSingleObject(process_.hProcess, limitMs) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process_.hProcess, &code)) {
        return std::nullopt;
    }
    return code;
}

RunningEditor::~RunningEditor() {
    if (window_) {
        // Closing with unwritten edits asks first: the driver lets them go.
        SendNotifyMessageW(window_, WM_CLOSE, 0, 0);
        // WM_CLOSE is only posted to the queue without waiting, since the editor may ask first;
        // this returns once the close was handled or the question's loop runs.
        HandledAllSent(window_);
        if (HWND question = OpenBox()) ReadAndClose(question, IDOK);
    } else if (HWND box = OpenBox()) {
        ReadAndClose(box, IDCANCEL);
    }
    // An editor still alive after 30 s is ended with code 1 before its handles are closed.
    if (WaitForSingleObject(process_.hProcess, kStartLimitMs) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, kStartLimitMs);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

// A click or pick is sent without waiting for its answer, since a message box may open. The editor
// takes the messages sent to it in the order they were sent, so the WM_NULL sent next is handled
// once the click was, or inside the loop of the box the click opened: then the answer is known.
HWND RunningEditor::ClickMayAsk(HWND button) {
    SendNotifyMessageW(button, BM_CLICK, 0, 0);
    return WaitForMessageBox();
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the driver sends the notification to the main window
// itself, without waiting, as ClickMayAsk does.
HWND RunningEditor::PickMayAsk(HWND dropDown, int line) {
    SendMessageW(dropDown, CB_SETCURSEL, WPARAM(line), 0);
    SendNotifyMessageW(window_, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(dropDown), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dropDown));
    return WaitForMessageBox();
}

HWND RunningEditor::WheelMayAsk(HWND control, int delta) {
    // The delta goes in the high word as a WORD, so -120 becomes 0xFF88.
    PostMessageW(control, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    // A posted message is taken after sent ones, so a WM_NULL round trip could finish before the
    // wheel is handled. The driver therefore polls for a box every 10 ms, and a turn that opens
    // none costs the full 5 s.
    for (DWORD waited = 0; !OpenBox(); waited += 10) {
        if (waited >= 5000) return nullptr;
        Sleep(10);
    }
    return WaitForMessageBox();
}

// A posted key is taken after every message sent meanwhile: the focus is watched until it moves,
// then a message sent is handled once the key's handling ended.
HWND RunningEditor::PressTab() const {
    // Reads the focus of the window's thread from outside through GetGUIThreadInfo.
    const auto focus = [thread = GetWindowThreadProcessId(window_, nullptr)] {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(thread, &info);
        return info.hwndFocus;
    };
    HWND before = focus();
    PostMessageW(window_, WM_KEYDOWN, VK_TAB, 1);
    // If the focus never moves, this gives up after 30 s and returns the unchanged focus.
    for (DWORD waited = 0; focus() == before && waited < kStartLimitMs; waited += 5) Sleep(5);
    if (!HandledAllSent(window_)) throw std::runtime_error("velmora.exe does not answer");
    return focus();
}

HWND RunningEditor::WaitForMessageBox() const {
    // Throws when the editor does not answer within 30 s.
    if (!HandledAllSent(window_)) throw std::runtime_error("velmora.exe does not answer");
    HWND box = OpenBox();
    if (!box) return nullptr;
    // The box's loop shows it once it first runs out of messages, and names its buttons then.
    for (DWORD waited = 0; !IsWindowVisible(box) && waited < kStartLimitMs; waited += 10) Sleep(10);
    // Its result is ignored: a box that stays unresponsive is still returned.
    HandledAllSent(box);
    return box;
}

HWND RunningEditor::OpenBox() const {
    // "#32770" is the window class of message boxes and dialogs, so both are found, shown or not.
    Search search{process_.dwProcessId, L"#32770"};
    EnumWindows(TakeIfSought, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Uses no member, so it is static and also serves the destructor.
std::wstring RunningEditor::ReadAndClose(HWND box, int answer) {
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The message is taken from the Static child with the longest text; on a tie the first is
        // kept.
        if (IsOfClass(child, L"Static") && std::size_t(GetWindowTextLengthW(child)) > text.size()) {
            text = TextOf(child);
        }
    }
    // The owner is read before closing, since the box's handle is invalid afterwards.
    HWND owner = GetWindow(box, GW_OWNER);
    // Posted rather than sent: the answer's handling ends the box's loop, which a sent call would
    // wait on.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    for (DWORD waited = 0; waited < kStartLimitMs && IsWindow(box); waited += 10) Sleep(10);
    // What the editor does once the box is closed is done before the driver reads on.
    if (owner) HandledAllSent(owner);
    return text;
}

namespace {

// Every window inside `window`, at any depth (the form's controls lie in the form's area).
std::vector<HWND> Descendants(HWND window) {
    std::vector<HWND> found;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

HWND RunningEditor::Control(const std::string& objectName) const {
    // A name unknown to ControlId gives null without touching the window.
    const int id = win32::ControlId(objectName);
    if (id == win32::kNoId) return nullptr;
    // If the window has no children the map stays empty and is gathered again on the next call.
    // Controls sharing an id keep the first one met, since emplace does not overwrite.
    if (controls_.empty()) {
        // The window makes its controls once: they are looked up once.
        for (HWND child : Descendants(window_)) controls_.emplace(GetDlgCtrlID(child), child);
    }
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : found->second;
}

std::vector<HWND> RunningEditor::ControlsShowing(const wchar_t* className,
                                                 const std::wstring& text) {
    // Texts are read once, so later changes are not seen; matching is exact on text and
    // case-insensitive on class.
    if (shown_.empty()) {
        for (HWND child : Descendants(window_)) shown_.push_back({child, TextOf(child)});
    }
    std::vector<HWND> found;
    for (const Shown& child : shown_) {
        if (child.text == text && IsOfClass(child.control, className)) {
            found.push_back(child.control);
        }
    }
    return found;
}

std::wstring TextOf(HWND control) {
    // The extra character leaves room for the terminator. WM_GETTEXTLENGTH may report more than
    // WM_GETTEXT copies, so the string is cut to the count copied.
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    const auto copied = SendMessageW(control, WM_GETTEXT, WPARAM(text.size()),
                                     reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(copied));
    return text;
}

std::vector<std::wstring> LinesOf(HWND list) {
    std::vector<std::wstring> lines;
    // LB_ERR (-1) as the count runs no iteration.
    const auto count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT k = 0; k < count; ++k) {
        std::wstring line(std::size_t(SendMessageW(list, LB_GETTEXTLEN, WPARAM(k), 0)) + 1, L'\0');
        line.resize(std::size_t(
            SendMessageW(list, LB_GETTEXT, WPARAM(k), reinterpret_cast<LPARAM>(line.data()))));
        lines.push_back(line);
    }
    return lines;
}

int SelectedIn(HWND control) {
    // Any class but ComboBox is treated as a list box; both messages return -1 for no selection.
    const UINT message = IsOfClass(control, L"ComboBox") ? CB_GETCURSEL : LB_GETCURSEL;
    return int(SendMessageW(control, message, 0, 0));
}

void Pick(HWND control, int line) {
    const bool dropDown = IsOfClass(control, L"ComboBox");
    SendMessageW(control, dropDown ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(line), 0);
    const WORD notification = dropDown ? CBN_SELCHANGE : LBN_SELCHANGE;
    // Sent, not posted, to the control's parent, so it returns once the handler returned; a box
    // opened there would hold this call until it closed.
    SendMessageW(GetParent(control), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), notification),
                 reinterpret_cast<LPARAM>(control));
}

void Click(HWND button) {
    // Synchronous: a message box opened by the click keeps this call from returning until the box
    // closes, which is why ClickMayAsk exists.
    SendMessageW(button, BM_CLICK, 0, 0);
}

void Type(HWND box, const std::wstring& text) {
    // The system carries WM_SETTEXT's text across processes, so no copy in the editor's memory is
    // needed here.
    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void TypeKeys(HWND box, const std::wstring& text) {
    // Selecting 0 to -1 selects the whole text, so the first character replaces it.
    SendMessageW(box, EM_SETSEL, 0, -1);
    for (wchar_t character : text) SendMessageW(box, WM_CHAR, WPARAM(character), 1);
}

bool IsReadOnly(HWND box) {
    return (GetWindowLongW(box, GWL_STYLE) & ES_READONLY) != 0;
}

bool IsOfClass(HWND control, const wchar_t* className) {
    // Names are read into 64 characters, so a longer name is cut and compares unequal.
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return lstrcmpiW(name, className) == 0;
}

PixelBox PlaceOf(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    // The RECT is mapped as its two corner points from screen coordinates into the root window's
    // client area.
    MapWindowPoints(HWND_DESKTOP, GetAncestor(control, GA_ROOT), reinterpret_cast<POINT*>(&box), 2);
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

PixelBox AtDpi(int dpi, int left, int top, int width, int height) {
    // Rounds to the nearest pixel: 1000 twips at 96 dpi give (96000 + 720) / 1440 = 67.
    const auto pixels = [dpi](int twips) { return (twips * dpi + 720) / 1440; };
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

PixelBox At96Dpi(int left, int top, int width, int height) {
    return AtDpi(96, left, top, width, height);
}

ScreenDpi::ScreenDpi(int dpi) {
    // Opens the key, creating it if absent, and records whether LogPixels existed so the
    // destructor can restore or delete it.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("the desktop's settings cannot be opened");
    }
    DWORD size = sizeof before_;
    hadValue_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(&before_), &size) == ERROR_SUCCESS;
    const DWORD value = DWORD(dpi);
    if (RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                       sizeof value) != ERROR_SUCCESS) {
        // The destructor does not run after a throw here, so the key is closed before throwing.
        RegCloseKey(key_);
        throw std::runtime_error("the dpi cannot be set");
    }
}

ScreenDpi::~ScreenDpi() {
    if (hadValue_) {
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&before_),
                       sizeof before_);
    } else {
        RegDeleteValueW(key_, L"LogPixels");
    }
    RegCloseKey(key_);
}

// Pointers in lParam mean nothing in another process, so the bytes are copied into memory
// allocated in the editor. That memory is freed only after SendMessageW returns, when the editor
// is done with it.
LRESULT RunningEditor::SendWithBytes(HWND window, UINT message, WPARAM wParam, const void* bytes,
                                     std::size_t size) const {
    void* copy =
        VirtualAllocEx(process_.hProcess, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!copy || !WriteProcessMemory(process_.hProcess, copy, bytes, size, nullptr)) {
        throw std::runtime_error("no memory in velmora.exe");
    }
    const LRESULT result = SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(copy));
    VirtualFreeEx(process_.hProcess, copy, 0, MEM_RELEASE);
    return result;
}

int Picture::Ink() const {
    std::map<std::uint32_t, int> counts;
    int most = 0;
    // `most` is the count of the commonest colour: 100 pixels with 90 of the background give an
    // Ink of 10; an empty picture gives 0.
    for (std::uint32_t pixel : pixels) most = std::max(most, ++counts[pixel]);
    return int(pixels.size()) - most;
}

Picture Drawn(int width, int height, const std::function<void(HDC memory, HDC screen)>& draw) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, matching Picture's row order.
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, bitmap);
    draw(memory, screen);
    // GDI may batch drawing, so it is flushed before the bits are read.
    GdiFlush();
    Picture picture{width, height, {}};
    const auto* first = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(first, first + std::size_t(width) * std::size_t(height));
    // The top byte is cleared so that pictures compare by colour alone.
    for (std::uint32_t& pixel : picture.pixels) pixel &= 0xFFFFFF;
    // The old object is selected back before the bitmap is deleted, since a selected bitmap cannot
    // be deleted.
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

namespace {

// Declared ahead so that ScreenPicture can use it.
Picture ScreenPictureNow(HWND control);

}  // namespace

Picture ScreenPicture(HWND control) {
    // The editor paints in its own time: the picture is taken once two in a row agree.
    SendMessageW(control, WM_NULL, 0, 0);
    Picture last = ScreenPictureNow(control);
    // At most 40 more captures 50 ms apart; if none agree, the last one is returned.
    for (int tries = 0; tries < 40; ++tries) {
        Sleep(50);
        Picture now = ScreenPictureNow(control);
        if (now == last) break;
        last = std::move(now);
    }
    return last;
}

namespace {

Picture ScreenPictureNow(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    // Copies whatever the screen shows over the control's rectangle, windows lying on top of it
    // included.
    return Drawn(box.right - box.left, box.bottom - box.top, [&](HDC memory, HDC screen) {
        BitBlt(memory, 0, 0, box.right - box.left, box.bottom - box.top, screen, box.left, box.top,
               SRCCOPY);
    });
}

}  // namespace

namespace {

// `text` drawn as a caption of `width` x `height` pixels in `font`, black on the window's colour.
Picture TextPicture(const std::wstring& text, int width, int height, HFONT font) {
    return Drawn(width, height, [&](HDC memory, HDC) {
        // The font passed in is owned here: it is deleted once deselected, so each call needs a
        // new one.
        HGDIOBJ before = SelectObject(memory, font);
        RECT area{0, 0, width, height};
        FillRect(memory, &area, GetSysColorBrush(COLOR_BTNFACE));
        SetBkMode(memory, TRANSPARENT);
        SetTextColor(memory, GetSysColor(COLOR_WINDOWTEXT));
        // DT_NOPREFIX draws "&" as itself instead of as an underline marker.
        DrawTextW(memory, text.c_str(), int(text.size()), &area, DT_LEFT | DT_NOPREFIX);
        SelectObject(memory, before);
        DeleteObject(font);
    });
}

}  // namespace

Picture CaptionPicture(const std::wstring& text, int width, int height) {
    constexpr int kFaceResource = 101;  // as velmora.exe numbers it
    // Runs once per test program: resource type 10 is RT_RCDATA, and the face is added privately
    // to this process. A failure stays recorded, so every later call throws too.
    static const bool added = [] {
        HMODULE editor = LoadLibraryExW(EditorProgram().c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        HRSRC face = FindResourceW(editor, MAKEINTRESOURCEW(kFaceResource), MAKEINTRESOURCEW(10));
        void* bytes = face ? LockResource(LoadResource(editor, face)) : nullptr;
        DWORD faces = 0;
        return bytes && AddFontMemResourceEx(bytes, SizeofResource(editor, face), nullptr, &faces);
    }();
    if (!added) throw std::runtime_error("the face is not in velmora.exe");
    // A height of -14 asks for a character height of 14 pixels, drawn without antialiasing.
    return TextPicture(text, width, height,
                       CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                                   DEFAULT_PITCH, L"Velmora UMing"));
}

Picture SongCaptionPicture(const std::wstring& text, int width, int height, int pixels,
                           BYTE charset) {
    // `pixels` is likewise a character height, drawn with antialiasing.
    return TextPicture(
        text, width, height,
        CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"宋体"));
}

std::wstring Wide(const std::string& utf8) {
    return Widened(CP_UTF8, utf8);
}

std::wstring WideFromGb(const std::string& gb) {
    // Code page 936 is the one for GBK bytes.
    return Widened(936, gb);
}

}  // namespace velmora::testing
