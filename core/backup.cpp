#include "core/backup.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

#include "core/error_words.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// How many backups of one save may share one second before the editor gives up.
constexpr int kMaxSameSecond = 100;
constexpr std::string_view kExtension = ".sav";
constexpr std::string_view kStampPattern = "dddddddd-dddddd";

std::string LocalStamp(std::time_t time) {
    // std::localtime fills one buffer of the C library's: taken under a lock, copied at once.
    static std::mutex lock;
    std::tm local{};
    {
        const std::lock_guard<std::mutex> held(lock);
        if (const std::tm* now = std::localtime(&time)) local = *now;
    }
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

std::string BackupName(const std::string& stem, const std::string& stamp, int sequence) {
    std::string name = stem + "-" + stamp;
    if (sequence > 1) name += '-' + std::to_string(sequence);
    return name + std::string(kExtension);
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Backups sort by their time, then by their same-second sequence number.
using BackupKey = std::pair<std::string, int>;

// The key of `name` when it is a backup of the save named `stem`.
std::optional<BackupKey> KeyOf(std::string_view name, const std::string& stem) {
    const std::string prefix = stem + "-";
    if (!name.starts_with(prefix) || !name.ends_with(kExtension)) return std::nullopt;
    name = name.substr(prefix.size(), name.size() - prefix.size() - kExtension.size());
    if (name.size() < kStampPattern.size()) return std::nullopt;
    const std::string_view stamp = name.substr(0, kStampPattern.size());
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        const unsigned char c = stamp[i];
        const bool fits = kStampPattern[i] == 'd' ? std::isdigit(c) != 0 : c == kStampPattern[i];
        if (!fits) return std::nullopt;
    }
    const std::string_view rest = name.substr(stamp.size());
    if (rest.empty()) return BackupKey{std::string(stamp), 1};
    if (rest.front() != '-' || !AllDigits(rest.substr(1)) || rest.size() > 6) return std::nullopt;
    return BackupKey{std::string(stamp), std::stoi(std::string(rest.substr(1)))};
}

}  // namespace

Backups::Backups(FileIo& io, Clock clock) : io_(&io), clock_(std::move(clock)) {}

namespace {

// The one name of a save among the saves backed up.
fs::path SaveKey(const fs::path& savePath) {
    std::error_code ec;
    return fs::absolute(savePath, ec).lexically_normal();
}

}  // namespace

std::optional<int> Backups::BeforeWrite(const fs::path& savePath,
                                        std::span<const std::uint8_t> bytes) {
    const fs::path key = SaveKey(savePath);
    if (made_.contains(key)) return std::nullopt;

    fs::path made;
    if (const auto failure = Store(savePath, bytes, made)) return failure;
    made_.emplace(key, made);

    std::vector<fs::path> older = ListBackups(savePath);
    std::erase(older, made);  // kept even when the clock says it is not the newest
    const std::size_t keepOlder = kBackupsKept - 1;
    std::error_code ec;
    for (std::size_t i = 0; i + keepOlder < older.size(); ++i) fs::remove(older[i], ec);
    return std::nullopt;
}

const fs::path* Backups::MadeFor(const fs::path& savePath) const {
    const auto found = made_.find(SaveKey(savePath));
    return found == made_.end() ? nullptr : &found->second;
}

std::optional<int> Backups::Store(const fs::path& savePath, std::span<const std::uint8_t> bytes,
                                  fs::path& made) {
    const fs::path folder = BackupFolder(savePath);
    std::error_code ec;
    // A folder the editor makes belongs to the save's owner, so that a player whose save was
    // written by root (or another user) can still clear the backups.
    if (fs::create_directories(folder, ec)) GiveOwnerOf(folder, savePath);
    // A file, or a link to nothing, in the folder's place is named as such; otherwise the reason
    // the folder could not be made.
    if (std::error_code look; !fs::is_directory(folder, look)) {
        return fs::exists(fs::symlink_status(folder, look)) || !ec ? kNotAFolderError : ec.value();
    }

    const std::string stem = savePath.stem().string();
    RemoveLeftovers(folder,
                    [&stem](std::string_view owner) { return KeyOf(owner, stem).has_value(); });
    const std::string stamp = LocalStamp(clock_());
    for (int sequence = 1; sequence <= kMaxSameSecond; ++sequence) {
        const fs::path candidate = folder / BackupName(stem, stamp, sequence);
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        // Another editor may take the name between the look and the creation: the next one.
        const auto failure = io_->CreateNew(candidate, bytes, savePath);
        if (failure == kFileExistsError) continue;
        made = candidate;
        return failure;
    }
    return kFileExistsError;
}

fs::path BackupFolder(const fs::path& savePath) {
    return savePath.parent_path() / "backups";
}

std::vector<fs::path> ListBackups(const fs::path& savePath) {
    const std::string stem = savePath.stem().string();
    std::vector<std::pair<BackupKey, fs::path>> found;
    std::error_code ec;
    for (fs::directory_iterator it(BackupFolder(savePath), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        if (auto key = KeyOf(it->path().filename().string(), stem)) {
            found.emplace_back(std::move(*key), it->path());
        }
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> paths;
    for (auto& [key, path] : found) paths.push_back(std::move(path));
    return paths;
}

}  // namespace velmora
