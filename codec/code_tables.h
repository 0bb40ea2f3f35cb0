// The two code-page tables of the name codec: GB2312 code -> Big5 code and Big5 code -> GB2312
// code, filled from the embedded blocks 101 and 102 at the first name conversion of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace velmora {

// Entry value of a character without counterpart; emitted as two blanks.
inline constexpr std::uint16_t kNoCounterpart = 0x2020;

inline constexpr int kGbToBig5Entries = 8178;   // 87 rows (lead 0xA1-0xF7) of 94 cells
inline constexpr int kBig5ToGbEntries = 14758;  // 94 rows (lead 0xA1-0xFE) of 157 cells

// A block: little-endian 16-bit entries, no header; nullopt when the block cannot be fetched.
using TableBlock = std::optional<std::span<const std::uint8_t>>;

struct TableBlocks {
    TableBlock gbToBig5;  // block 101
    TableBlock big5ToGb;  // block 102
};

// The blocks built into the program.
TableBlocks EmbeddedTableBlocks();

// Fills both tables from the current block source (the embedded blocks unless a test replaced
// them) and sets TablesLoaded(). A missing block, a block with more entries than its table or a
// block of odd size fails the load: the flag stays false and entries parsed before the failure
// stay in place unused. A block with fewer entries leaves the remaining entries 0.
void LoadTables();
void LoadTables(const TableBlocks& blocks);

// True while both tables are usable: after a successful load, until a failed one.
bool TablesLoaded();

// Table entries by index; an index outside the table gives kNoCounterpart.
std::uint16_t GbToBig5Entry(int index);
std::uint16_t Big5ToGbEntry(int index);

// Test seam: puts the tables back to their state at program start (all entries 0, flag false)
// and makes LoadTables() fetch the embedded blocks again.
void ResetTablesForTest();

// Test seam: makes LoadTables() fetch from `source` instead of the embedded blocks, without
// touching the tables or the flag. The spans must stay valid until the next reset or change.
void SetTableSourceForTest(const TableBlocks& source);

}  // namespace velmora
