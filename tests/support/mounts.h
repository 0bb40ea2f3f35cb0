// File systems a test mounts, as root, in a folder of its own: a tmpfs (which can be made read-only
// afterwards) or a FAT image through FUSE, as on a USB stick. Where the machine cannot mount one,
// the mount says why, for the test to skip with; it is unmounted when it goes.
#pragma once

#include <filesystem>
#include <string>

namespace velmora::testing {

class Mount {
  public:
    // A 4 MiB tmpfs at `point` (made when missing).
    static Mount Tmpfs(const std::filesystem::path& point);
    // A 4 MiB FAT image, made in `image`, mounted read-write at `point` by fusefat (-o rw+).
    static Mount Fat(const std::filesystem::path& image, const std::filesystem::path& point);

    Mount(Mount&& other) noexcept;
    Mount& operator=(Mount&&) = delete;
    ~Mount();

    // Why the file system could not be mounted; empty when it is mounted.
    const std::string& failure() const { return failure_; }
    // Makes the mounted tmpfs read-only; false when it cannot.
    bool MakeReadOnly();

  private:
    explicit Mount(std::filesystem::path point) : point_(std::move(point)) {}

    std::filesystem::path point_;
    std::string failure_;
    bool fuse_ = false;
};

}  // namespace velmora::testing
