/*
 * Keeps both tables, the loaded flag and an optional test source in one function-local static.
 * LoadTables clears both tables, then parses the blocks from the test source if one is set, or
 * else from the embedded blocks. Lookups go through Entry, which checks the index against the
 * table's size.
 */
#include "codec/code_tables.h"

#include <array>
#include <cstddef>

#include "codec/embedded_blocks.h"

namespace velmora {
namespace {

struct Tables {
    std::array<std::uint16_t, kGbToBig5Entries> gbToBig5{};
    std::array<std::uint16_t, kBig5ToGbEntries> big5ToGb{};
    bool loaded = false;
    std::optional<TableBlocks> testSource;
};

Tables& State() {
    static Tables tables;
    return tables;
}

// Parses one block into `table` entry by entry; false at the first entry the table cannot take
// or at an incomplete last entry.
template <std::size_t N>
bool ParseBlock(const TableBlock& block, std::array<std::uint16_t, N>& table) {
    // A block that could not be fetched fails the load.
    if (!block) return false;
    const std::span<const std::uint8_t> bytes = *block;
    // Entries are little-endian: the bytes 0x34, 0x12 give 0x1234. An odd size fails at its last
    // byte; for 5 bytes, i = 2 finds no byte at index 5.
    for (std::size_t i = 0; 2 * i < bytes.size(); ++i) {
        if (i >= N || 2 * i + 1 >= bytes.size()) return false;
        table[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    }
    return true;
}

template <std::size_t N>
std::uint16_t Entry(const std::array<std::uint16_t, N>& table, int index) {
    // Negative and too-large indexes alike give kNoCounterpart instead of reading outside the
    // array.
    if (index < 0 || static_cast<std::size_t>(index) >= N) return kNoCounterpart;
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

TableBlocks EmbeddedTableBlocks() {
    return {std::span<const std::uint8_t>(embedded::kGbToBig5Block, embedded::kGbToBig5BlockSize),
            std::span<const std::uint8_t>(embedded::kBig5ToGbBlock, embedded::kBig5ToGbBlockSize)};
}

void LoadTables() {
    const Tables& tables = State();
    LoadTables(tables.testSource ? *tables.testSource : EmbeddedTableBlocks());
}

void LoadTables(const TableBlocks& blocks) {
    Tables& tables = State();
    // Clearing first means a shorter block leaves zeros, not entries left over from an earlier
    // load.
    tables.gbToBig5.fill(0);
    tables.big5ToGb.fill(0);
    // The Big5 block is parsed only if the GB block succeeded, because && stops at the first
    // failure.
    tables.loaded = ParseBlock(blocks.gbToBig5, tables.gbToBig5) &&
                    ParseBlock(blocks.big5ToGb, tables.big5ToGb);
}

bool TablesLoaded() {
    return State().loaded;
}

std::uint16_t GbToBig5Entry(int index) {
    return Entry(State().gbToBig5, index);
}

std::uint16_t Big5ToGbEntry(int index) {
    return Entry(State().big5ToGb, index);
}

void ResetTablesForTest() {
    Tables& tables = State();
    tables.gbToBig5.fill(0);
    tables.big5ToGb.fill(0);
    tables.loaded = false;
    // With the test source gone, the next LoadTables reads the embedded blocks again.
    tables.testSource.reset();
}

void SetTableSourceForTest(const TableBlocks& source) {
    State().testSource = source;
}

}  // namespace velmora
