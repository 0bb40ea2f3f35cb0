// Reading a save from disk, on every platform through its own file access: what loads, what is
// refused and why, a folder named in Chinese, and the stamp of what was read.
#include <doctest.h>

#include <filesystem>
#include <string>

#include "core/save_file.h"
#include "core/save_layout.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::filesystem::path Utf8Path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace

TEST_CASE("what a read loads and what it refuses") {
    struct Row {
        const char* name;
        long long size;  // bytes of the file; -1: no file; -2: a folder
        ReadFailure failure;
    };
    // clang-format off
    const Row rows[] = {
        {"a save",               20000,            ReadFailure::kNone},
        {"empty",                0,                ReadFailure::kNone},
        {"the largest",          kMaxSaveSize,     ReadFailure::kNone},
        {"one byte too large",   kMaxSaveSize + 1, ReadFailure::kNotASave},
        {"missing",              -1,               ReadFailure::kMissing},
        {"a folder",             -2,               ReadFailure::kNotASave},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const TempFolder folder;
        const std::filesystem::path save = folder.path() / "king1.sav";
        std::vector<std::uint8_t> bytes;
        for (long long i = 0; i < row.size; ++i) bytes.push_back(std::uint8_t(i * 7 + 3));
        if (row.size >= 0) WriteBytes(save, bytes);
        if (row.size == -2) std::filesystem::create_directory(save);

        ReadError why;
        const auto file = SaveFile::Read(save, &why);
        CHECK(why.failure == row.failure);
        CHECK(file.has_value() == (row.failure == ReadFailure::kNone));
        if (file) {
            CHECK(file->bytes() == bytes);
            CHECK(file->stamp().size == bytes.size());
            CHECK(file->stamp().hash == HashBytes(bytes));
        }
        CHECK(std::filesystem::exists(save) == (row.size != -1));  // never created
    }
}

// A folder named in Chinese, as a player's game folder may be: the read takes the name whole.
TEST_CASE("a save in a folder named in Chinese") {
    const TempFolder folder;
    const std::filesystem::path game = folder.path() / Utf8Path("大唐皇帝 存档");
    std::filesystem::create_directory(game);
    const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
    WriteBytes(game / "king2.sav", bytes);
    const auto file = SaveFile::Read(game / "king2.sav");
    REQUIRE(file);
    CHECK(file->bytes() == bytes);
}

// The stamp names the state of the file: other bytes of the same size give another one.
TEST_CASE("the stamp changes with the bytes") {
    const TempFolder folder;
    const std::filesystem::path save = folder.path() / "king3.sav";
    std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(1, 1));
    WriteBytes(save, bytes);
    const auto first = SaveFile::Read(save);
    REQUIRE(first);
    CHECK(SaveFile::Read(save)->stamp() == first->stamp());
    bytes[100] ^= 0xFF;
    WriteBytes(save, bytes);
    const auto second = SaveFile::Read(save);
    REQUIRE(second);
    CHECK(second->stamp().size == first->stamp().size);
    CHECK(!(second->stamp() == first->stamp()));
}
