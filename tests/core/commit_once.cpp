// One write-back of a built save, for the test that watches its system calls: writes king1.sav in
// the folder given, with the permission bits given in octal, loads it and commits one patch. Exit
// status 0 when the commit succeeded.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "core/save_session.h"
#include "tests/support/save_builder.h"

int main(int argc, char** argv) {
    using namespace velmora;
    if (argc != 3) return 2;
    const std::filesystem::path save = std::filesystem::path(argv[1]) / "king1.sav";
    testing::WriteBytes(save, testing::BuildSave(testing::DefaultSave()));
    if (::chmod(save.c_str(), static_cast<mode_t>(std::strtol(argv[2], nullptr, 8))) != 0) return 2;
    SaveSession session{save, LoadStage::kComplete, {}, testing::StampOnDisk(save)};
    SavePatch patch;
    patch.PutI16(head::kAttributes, 33);
    return CommitPatch(session, LoadStage::kHead, patch).ok() ? 0 : 1;
}
