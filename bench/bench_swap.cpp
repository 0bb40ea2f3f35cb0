// The editor's replacement of a save (a new file beside it with the save's owner and mode, flushed,
// exchanged with the save, the file swapped out checked against the last stamp, the folder
// flushed) against a plain atomic rewrite of the same bytes (temporary file, flush, rename).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio.h"
#include "bench/temp_save.h"
#include "core/file_io.h"

namespace {

using namespace velmora;

void PlainRename(benchmark::State& state) {
    const bench::TempSave save(200, 60);
    const std::string path = save.path().string();
    std::vector<std::uint8_t> bytes = testing::ReadBytes(save.path());
    for (auto _ : state) {
        bytes[800] ^= 1;
        std::string temporary = path + ".tmp-XXXXXX";
        const int fd = ::mkstemp(temporary.data());
        const bool written = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
        const bool flushed = ::fsync(fd) == 0;
        ::close(fd);
        if (!written || !flushed || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("rewrite failed");
        }
    }
}
BENCHMARK(PlainRename)->ComputeStatistics("min", velmora::bench::Minimum);

void ExchangeAndCheck(benchmark::State& state) {
    const bench::TempSave save(200, 60);
    const auto file = SaveFile::Read(save.path());
    std::vector<std::uint8_t> bytes = file->bytes();
    FileStamp stamp = file->stamp();
    for (auto _ : state) {
        bytes[800] ^= 1;
        const WriteOutcome outcome = DefaultFileIo().ReplaceAtomically(save.path(), bytes, stamp);
        if (!outcome.ok()) state.SkipWithError("replacement refused");
        stamp = outcome.stamp;
    }
}
BENCHMARK(ExchangeAndCheck)->ComputeStatistics("min", velmora::bench::Minimum);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunAndPrintRatio(argc, argv,
                                            {"swap", "ExchangeAndCheck", "PlainRename", 1.5});
}
