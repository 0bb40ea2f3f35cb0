#include "win32/text.h"

namespace velmora::win32 {
namespace {

constexpr UINT kCodePage = 936;

std::wstring Widened(UINT codePage, std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
    return text;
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
    std::string gb;
    if (!text.empty()) {
        const int size = static_cast<int>(text.size());
        const int length =
            WideCharToMultiByte(kCodePage, 0, text.data(), size, nullptr, 0, "?", nullptr);
        gb.resize(static_cast<std::size_t>(length));
        WideCharToMultiByte(kCodePage, 0, text.data(), size, gb.data(), length, "?", &usedDefault);
    }
    if (lacking) *lacking = usedDefault != FALSE;
    return gb;
}

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                     std::wstring_view text) {
    const auto stored = document.StoredNameText(offset, kind);
    return stored && text == FromGb(*stored);
}

std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                        std::wstring_view text) {
    if (ShowsStoredName(document, offset, kind, text)) {
        return *document.StoredNameText(offset, kind);
    }
    return ToGb(text);
}

}  // namespace velmora::win32
