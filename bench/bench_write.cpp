// A write-back (the guarded CommitPatch of an official's patch, as "修改" makes it) against a plain
// atomic rewrite of the same file: read it, change the bytes, write a temporary file, flush it and
// rename it over the save. For information, also against the same rewrite made durable: the
// folder flushed after the rename, as the write-back does, so that a write reported done
// survives a power loss.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "bench/ratio.h"
#include "bench/temp_save.h"
#include "core/save_document.h"
#include "core/save_session.h"
#include "panels/officials/official_roster.h"

namespace {

using namespace velmora;

// One rewrite of the file at `path`; with `flushFolder`, its folder is flushed after the rename.
void AtomicRewrite(benchmark::State& state, bool flushFolder) {
    const bench::TempSave save(200, 60);
    const std::string path = save.path().string();
    const std::string folder = save.path().parent_path().string();
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        ::fstat(fd, &st);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
        const bool read = ::read(fd, bytes.data(), bytes.size()) == st.st_size;
        ::close(fd);
        bytes[800] ^= 1;
        std::string temporary = path + ".tmp-XXXXXX";
        fd = ::mkstemp(temporary.data());
        const bool written = ::write(fd, bytes.data(), bytes.size()) == st.st_size;
        const bool flushed = ::fsync(fd) == 0;
        ::close(fd);
        if (!read || !written || !flushed || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("rewrite failed");
        }
        if (flushFolder) {
            fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (::fsync(fd) != 0) state.SkipWithError("folder flush failed");
            ::close(fd);
        }
    }
}
void PlainAtomicRewrite(benchmark::State& state) {
    AtomicRewrite(state, false);
}
BENCHMARK(PlainAtomicRewrite)->ComputeStatistics("min", velmora::bench::Minimum);
void DurableAtomicRewrite(benchmark::State& state) {
    AtomicRewrite(state, true);
}
BENCHMARK(DurableAtomicRewrite)->ComputeStatistics("min", velmora::bench::Minimum);

void CommitOfficial(benchmark::State& state) {
    const bench::TempSave save(200, 60);
    SaveSession session;
    session.savePath = save.path();
    const SaveDocument loaded = LoadDocument(session, 0);
    // Two patches that set the intelligence of the first official to 77 and to 78 in turn, so
    // that each write changes the file as the plain rewrite does.
    std::vector<SavePatch> patches;
    for (const char* value : {"77", "78"}) {
        SaveDocument document = loaded;
        EditOfficialField(document, 0, OfficialBox::kIntelligence, value);
        patches.push_back(std::get<SavePatch>(*WriteOfficial(document, 0)));
    }
    Backups backups;  // the first write of the run makes the backup, as in the editor
    std::size_t turn = 0;
    for (auto _ : state) {
        const SavePatch& patch = patches[turn++ % patches.size()];
        if (!CommitPatch(session, LoadStage::kOfficials, patch, DefaultFileIo(), &backups).ok()) {
            state.SkipWithError("write refused");
        }
    }
}
BENCHMARK(CommitOfficial)->ComputeStatistics("min", velmora::bench::Minimum);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::RunAndPrintRatio(
        argc, argv, {"write_back", "CommitOfficial", "PlainAtomicRewrite", 1.2},
        {{"write_back_durable", "CommitOfficial", "DurableAtomicRewrite", 0}});
}
