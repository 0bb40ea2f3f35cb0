// What the file access does alike on every platform: the read taken again when the game was
// rewriting the file, the names of the editor's files beside a save, the sweep of its leftovers,
// and the file a link names.
#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "core/file_io.h"
#include "core/temporary_names.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A temporary file this old was left by a run that was killed: no write takes this long.
constexpr auto kLeftoverAge = std::chrono::seconds(60);
// The pause before a read that met a file being rewritten is taken again.
constexpr auto kRereadPause = std::chrono::milliseconds(5);

}  // namespace

fs::path TemporaryPattern(const fs::path& file) {
    fs::path pattern = file;
    pattern += kTemporaryMark;
    pattern += std::string(kTemporarySuffixLength, 'X');
    return pattern;
}

fs::path KeptName(const fs::path& target, const fs::path& temporary) {
    const fs::path::string_type& name = temporary.native();
    fs::path kept = target;
    kept += kKeptMark;
    kept += name.substr(name.size() - kTemporarySuffixLength);
    return kept;
}

std::string_view TemporaryOwner(std::string_view name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return {};
    const std::string_view suffix = name.substr(mark + kTemporaryMark.size());
    const auto letterOrDigit = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    if (suffix.size() != kTemporarySuffixLength ||
        !std::all_of(suffix.begin(), suffix.end(), letterOrDigit)) {
        return {};
    }
    return name.substr(0, mark);
}

void RemoveLeftovers(const fs::path& folder, const std::function<bool(std::string_view)>& owns,
                     const std::function<bool(const fs::path&)>& proven) {
    const auto cutoff = fs::file_time_type::clock::now() - kLeftoverAge;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const fs::path& entry = it->path();
        const std::u8string name = entry.filename().u8string();
        const std::string_view owner = TemporaryOwner(
            std::string_view(reinterpret_cast<const char*>(name.data()), name.size()));
        std::error_code look;
        // Regular files only, never followed through a link.
        if (!owner.empty() && owns(owner) &&
            fs::symlink_status(entry, look).type() == fs::file_type::regular &&
            fs::last_write_time(entry, look) < cutoff && !look && (!proven || proven(entry))) {
            fs::remove(entry, look);
        }
    }
}

fs::path ResolveLinks(const fs::path& path) {
    std::error_code ec;
    fs::path resolved = fs::canonical(path, ec);
    return ec ? path : resolved;
}

std::optional<SaveFile> FileIo::Read(const fs::path& path, ReadError* why) {
    ReadError error;
    auto file = ReadOnce(path, &error);
    if (!file && error.failure == ReadFailure::kUnreadable && error.error == kShortReadError) {
        std::this_thread::sleep_for(kRereadPause);
        file = ReadOnce(path, &error);
    }
    if (why) *why = error;
    return file;
}

std::optional<SaveFile> FileIo::ReadOnce(const fs::path& path, ReadError* why) {
    return SaveFile::Read(path, why);
}

}  // namespace velmora
