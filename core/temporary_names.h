// The names of the files the editor makes beside a save, on every platform: its new file
// king1.sav.velmora-XXXXXX (six letters or digits), and king1.sav.game-XXXXXX, with the same six,
// for a file of the game's kept aside, a name the sweep of leftovers never removes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kTemporaryMark = ".velmora-";
inline constexpr std::string_view kKeptMark = ".game-";
inline constexpr std::size_t kTemporarySuffixLength = 6;

// The name of a new file for `file`, still to be made unique: <file>.velmora-XXXXXX.
std::filesystem::path TemporaryPattern(const std::filesystem::path& file);

// The name under which the game's file is kept beside `target`, after the temporary file
// `temporary`: <target>.game-XXXXXX with its six letters or digits.
std::filesystem::path KeptName(const std::filesystem::path& target,
                               const std::filesystem::path& temporary);

// The name of the file whose temporary file `name` is (king1.sav for king1.sav.velmora-Ab12Cd);
// empty when `name` is no temporary file of this editor.
std::string_view TemporaryOwner(std::string_view name);

}  // namespace velmora
