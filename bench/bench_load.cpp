// The load of a save with 200 officials and 60 children (the file read once, every section placed
// from its counts; names are decoded later, when a panel shows them) against a plain read of the
// same file's bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "bench/ratio.h"
#include "bench/temp_save.h"
#include "core/save_document.h"

namespace {

using namespace velmora;

const bench::TempSave& Save() {
    static const bench::TempSave save(200, 60);
    return save;
}

void PlainRead(benchmark::State& state) {
    const std::filesystem::path& path = Save().path();
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (n != st.st_size) state.SkipWithError("short read");
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(PlainRead)->ComputeStatistics("min", velmora::bench::Minimum);

void Load(benchmark::State& state) {
    SaveSession session;
    session.savePath = Save().path();
    for (auto _ : state) {
        const SaveDocument loaded = LoadDocument(session, 0);
        if (loaded.stage() != LoadStage::kComplete) state.SkipWithError("load stopped");
        benchmark::DoNotOptimize(&loaded);
    }
}
BENCHMARK(Load)->ComputeStatistics("min", velmora::bench::Minimum);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunAndPrintRatio(argc, argv, {"load", "Load", "PlainRead", 2.0});
}
