/*
 * Mounts test file systems. Tmpfs and Fat both create the mount point and record in failure_ why
 * mounting did not happen; an empty failure_ means success. Shell tools run through std::system,
 * with each path single-quoted by Quoted. The destructor chooses how to unmount from fuse_ and
 * failure_.
 */
#include "tests/support/mounts.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <linux/magic.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// Each embedded quote becomes '\'' (close, escaped quote, reopen), so a'b becomes 'a'\''b'.
std::string Quoted(const fs::path& path) {
    std::string quoted = "'";
    for (const char c : path.string())
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Output is discarded, and the command counts as run only when it exits with status 0.
bool Runs(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace

Mount Mount::Tmpfs(const fs::path& point) {
    Mount mount(point);
    std::error_code ec;
    fs::create_directories(point, ec);
    if (::geteuid() != 0) {
        mount.failure_ = "mounting needs root";
    } else if (::mount("tmpfs", point.c_str(), "tmpfs", 0, "size=4m") != 0) {
        mount.failure_ = std::string("mount tmpfs: ") + std::strerror(errno);
    }
    return mount;
}

// The checks run in order and stop at the first that fails, leaving its message in failure_.
Mount Mount::Fat(const fs::path& image, const fs::path& point) {
    Mount mount(point);
    std::error_code ec;
    fs::create_directories(point, ec);
    if (::geteuid() != 0) {
        mount.failure_ = "mounting needs root";
    } else if (::access("/dev/fuse", R_OK | W_OK) != 0) {
        mount.failure_ = "no /dev/fuse: FUSE is not available here";
    } else if (!Runs("command -v fusefat") || !Runs("command -v mkfs.fat")) {
        mount.failure_ = "fusefat or mkfs.fat (dosfstools) is not installed";
    } else if (!Runs("truncate -s 4M " + Quoted(image) + " && mkfs.fat " + Quoted(image))) {
        mount.failure_ = "mkfs.fat could not make the image";
    } else if (!Runs("fusefat -o rw+ " + Quoted(image) + " " + Quoted(point))) {
        mount.failure_ = "fusefat could not mount the image";
    } else {
        struct statfs fs {};
        // fuse_ is set before the statfs check, so that the destructor still runs fusermount when
        // the check fails after fusefat has run.
        mount.fuse_ = true;
        if (::statfs(point.c_str(), &fs) != 0 || fs.f_type != FUSE_SUPER_MAGIC) {
            mount.failure_ = "fusefat did not mount the image";
        }
    }
    return mount;
}

Mount::Mount(Mount&& other) noexcept
    : point_(std::move(other.point_)),
      failure_(std::move(other.failure_)),
      fuse_(std::exchange(other.fuse_, false)) {
    // The moved-from object gets a non-empty failure_ and fuse_ false, so its destructor unmounts
    // nothing.
    other.failure_ = "moved";
}

Mount::~Mount() {
    if (fuse_) {
        // fusermount is tried first, and umount runs only if it fails. A tmpfs is detached lazily,
        // and only when its mount succeeded.
        Runs("fusermount -u " + Quoted(point_) + " || umount " + Quoted(point_));
    } else if (failure_.empty()) {
        ::umount2(point_.c_str(), MNT_DETACH);
    }
}

bool Mount::MakeReadOnly() {
    return ::mount(nullptr, point_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace velmora::testing
