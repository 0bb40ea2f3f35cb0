// The cost of the swap: the editor's replacement of a save with its files exchanged and the file
// swapped out checked, against the same replacement where the file system has no exchange (the
// check, then a plain rename). Both write the new file beside the save with its owner and mode,
// flush it, and flush the folder.
#include <benchmark/benchmark.h>

#include <cerrno>
#include <vector>

#include "bench/ratio.h"
#include "bench/temp_save.h"
#include "core/file_io.h"

namespace {

using namespace velmora;

// File access on a file system without an exchange of two names.
class RenameOnlyIo : public FileIo {
  protected:
    bool Exchange(const std::filesystem::path&, const std::filesystem::path&) override {
        errno = EINVAL;
        return false;
    }
};

void Replace(benchmark::State& state, FileIo& io) {
    const bench::TempSave save(200, 60);
    const auto file = SaveFile::Read(save.path());
    std::vector<std::uint8_t> bytes = file->bytes();
    FileStamp stamp = file->stamp();
    for (auto _ : state) {
        bytes[800] ^= 1;
        const WriteOutcome outcome = io.ReplaceAtomically(save.path(), bytes, stamp);
        if (!outcome.ok()) state.SkipWithError("replacement refused");
        stamp = outcome.stamp;
    }
}

void CheckThenRename(benchmark::State& state) {
    RenameOnlyIo io;
    Replace(state, io);
}
BENCHMARK(CheckThenRename)->ComputeStatistics("min", velmora::bench::Minimum);

void ExchangeThenCheck(benchmark::State& state) {
    Replace(state, DefaultFileIo());
}
BENCHMARK(ExchangeThenCheck)->ComputeStatistics("min", velmora::bench::Minimum);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunAndPrintRatio(argc, argv,
                                            {"swap", "ExchangeThenCheck", "CheckThenRename", 1.2});
}
