/*
 * Creates a randomly named, previously absent folder under the system temporary directory, and
 * removes it with all its contents when destroyed.
 */
#include "tests/support/temp_folder.h"

#include <random>
#include <string>
#include <system_error>

namespace velmora::testing {

TempFolder::TempFolder() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    // A name nobody holds yet: create_directory says false for one that exists.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto name = "velmora-test-" + std::to_string(random());
        const auto path = std::filesystem::temp_directory_path() / name;
        if (std::filesystem::create_directory(path)) {
            path_ = path;
            return;
        }
    }
    // This is thrown only after 100 random names all turned out to exist.
    throw std::system_error(std::make_error_code(std::errc::file_exists), "TempFolder");
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are swallowed, so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace velmora::testing
