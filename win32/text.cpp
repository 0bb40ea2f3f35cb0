/*
 * Converts text between the window's UTF-16 and byte strings in code page 936 or UTF-8. Each
 * conversion calls the system function twice, once to measure and once to fill. WindowText lets
 * the core's rules read and set boxes through these conversions.
 */
#include "win32/text.h"

namespace velmora::win32 {
namespace {

constexpr UINT kCodePage = 936;

std::wstring Widened(UINT codePage, std::string_view bytes) {
    // An empty input would make the system conversion fail, so it returns at once.
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // The explicit size counts no terminator, so the result holds none and the view need not end
    // in one.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
}

// `text` in `codePage`; a character it lacks becomes "?" and sets `usedDefault`, which is null for
// UTF-8 (the system takes neither for it).
std::string Narrowed(UINT codePage, std::wstring_view text, BOOL* usedDefault) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const char* fallback = usedDefault ? "?" : nullptr;
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, fallback, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, fallback,
                        usedDefault);
    return bytes;
}

}  // namespace

std::wstring FromGb(std::string_view gb) {
    return Widened(kCodePage, gb);
}

std::wstring FromUtf8(std::string_view utf8) {
    return Widened(CP_UTF8, utf8);
}

std::string ToGb(std::wstring_view text, bool* lacking) {
    BOOL usedDefault = FALSE;
    std::string gb = Narrowed(kCodePage, text, &usedDefault);
    // Set only when the caller asked for it.
    if (lacking) *lacking = usedDefault != FALSE;
    return gb;
}

std::string ToUtf8(std::wstring_view text) {
    return Narrowed(CP_UTF8, text, nullptr);
}

std::wstring TextOf(HWND control) {
    // The extra character is room for the terminator GetWindowTextW writes; the resize keeps only
    // what it copied, which may be fewer.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

void WindowText::SetText(HWND box, const std::wstring& text) {
    SetWindowTextW(box, text.c_str());
}

}  // namespace velmora::win32
