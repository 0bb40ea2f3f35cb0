// Names in the save file. A name field is a row of character slots; each slot holds one Big5
// character, and a blank slot holds two ASCII spaces. Characters are read the game's way: a byte
// 0x81-0xFE and the byte after it are one character, any other byte is a character by itself.
// Three-character fields hold a two-character name as first character, blank slot, second
// character; the editor shows such a name as first character, one space, second character.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save_file.h"

namespace velmora {

// A name as read: the editor text and the file bytes it came from. The conversion to and from Big5
// is not lossless, so a name is encoded only when the player edits it; an untouched name is never
// written.
struct StoredName {
    std::string text;    // GB2312 editor text
    std::string stored;  // the Big5 bytes read, from the field's first byte
};

// The raw bytes of `chars` characters from `offset`; nullopt when a byte cannot be read.
std::optional<std::string> ReadNameChars(const SaveFile& file, int offset, int chars);

// A name of exactly `chars` characters (the head's names, a child's name).
std::optional<StoredName> ReadName(const SaveFile& file, int offset, int chars);

// A three-character field, where a blank second slot marks a two-character name.
std::optional<StoredName> ReadBlankMiddleName(const SaveFile& file, int offset);

// The characters of GB2312/GBK editor text, each as its one or two bytes.
std::vector<std::string_view> SplitGbChars(std::string_view gbText);

// The first character of GB2312/GBK editor text that the save cannot hold (a one-byte character,
// which would fill half a slot; outside GB2312; or without a Big5 form), as its GB bytes; nullopt
// when every character can be stored.
std::optional<std::string> FirstUnencodable(std::string_view gbText);

// A head name (era, emperor) as written: the Big5 bytes cut after the second character or padded
// with blank slots (two ASCII spaces each) to two characters.
std::string FitTwoCharName(std::string_view gbText);

enum class NameProblem {
    kNone,
    kTooShort,     // fewer characters than the field needs
    kTooLong,      // would not fit the field: it is refused, never cut or written past the field
    kUnencodable,  // a character the save cannot hold (one-byte, outside GB2312, no Big5 form)
};

// The writes that store a name, or why it cannot be stored.
struct NameWrite {
    NameProblem problem = NameProblem::kNone;
    std::string badChar;                              // GB bytes of the character for kUnencodable
    std::vector<std::pair<int, std::string>> pieces;  // (file offset, Big5 bytes) when kNone
};

// Plans a three-character field at `offset`, written whole. A text whose second character is an
// ASCII space is written in three pieces: first character, blank slot, second character; any
// other text is encoded as it is.
NameWrite PlanBlankMiddleName(std::string_view gbText, int offset);

// Plans a name of `chars` characters encoded whole at `offset` (a child's name).
NameWrite PlanPlainName(std::string_view gbText, int offset, int chars);

// The message for a refused name: `tooShort` for kTooShort; for kUnencodable it holds "%1" where
// the window puts the character. UTF-8.
std::string NameRefusalMessage(NameProblem problem, std::string_view tooShort);

}  // namespace velmora
