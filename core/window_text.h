// How the core meets a window's own text. Each window edge describes its text by a type `Edge`:
//     using Text = ...;                                  // the window's string (UTF-16)
//     static Text FromGb(std::string_view gb);           // GB2312/GBK bytes as the window's text
//     static std::string ToGb(const Text& text);         // a character GBK lacks becomes "?"
// and the core's rules that depend on the window's text are written once over it.
#pragma once

#include <string>

#include "core/field_kind.h"
#include "core/save_document.h"

namespace velmora {

// Whether a name box showing `text` shows the name of `kind` at file offset `offset` as the file
// stores it.
template <typename Edge>
bool ShowsStoredName(const SaveDocument& document, int offset, FieldKind kind,
                     const typename Edge::Text& text) {
    const auto stored = document.StoredNameText(offset, kind);
    return stored && text == Edge::FromGb(*stored);
}

// The GB2312 text a name box of `kind` at file offset `offset` showing `text` gives: the name's
// text as the file stores it when the box shows that, so that stored bytes that are not GBK, which
// the window's text gives back as "?", stay as they are and the name is no edit; else `text`
// converted.
template <typename Edge>
std::string NameBoxText(const SaveDocument& document, int offset, FieldKind kind,
                        const typename Edge::Text& text) {
    if (ShowsStoredName<Edge>(document, offset, kind, text)) {
        return *document.StoredNameText(offset, kind);
    }
    return Edge::ToGb(text);
}

}  // namespace velmora
