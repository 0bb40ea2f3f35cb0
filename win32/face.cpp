#include "win32/face.h"

#include "win32/resources.h"

namespace velmora::win32 {
namespace {

// The family the built-in face is named by (tools/bitmap_face), so that it never stands in for an
// installed AR PL UMing.
constexpr wchar_t kBuiltInFamily[] = L"Velmora UMing";
constexpr wchar_t kSongFamily[] = L"宋体";

}  // namespace

bool AddBuiltInFace() {
    static const bool added = [] {
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(VELMORA_FACE_RESOURCE),
                                    MAKEINTRESOURCEW(10));  // RT_RCDATA
        if (!found) return false;
        HGLOBAL loaded = LoadResource(nullptr, found);
        void* bytes = loaded ? LockResource(loaded) : nullptr;
        if (!bytes) return false;
        DWORD faces = 0;
        return AddFontMemResourceEx(bytes, SizeofResource(nullptr, found), nullptr, &faces) !=
                   nullptr &&
               faces > 0;
    }();
    return added;
}

HFONT EditorFont(int dpi, double points) {
    // A window aware of each monitor's dpi draws in device pixels: a pixel ratio of 1.
    const bool bitmaps = DrawsFromBitmaps(1.0, dpi) && AddBuiltInFace();
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(points * dpi / 72 + 0.5);  // in pixels
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = GB2312_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    // Bitmaps are drawn as they are; outlines antialiased.
    font.lfQuality = bitmaps ? NONANTIALIASED_QUALITY : ANTIALIASED_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    lstrcpynW(font.lfFaceName, bitmaps ? kBuiltInFamily : kSongFamily, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

}  // namespace velmora::win32
