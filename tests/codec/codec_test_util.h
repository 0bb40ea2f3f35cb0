// Helpers shared by the codec tests: byte strings from literals, synthetic table blocks and a fresh
// table state for every test.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "codec/code_tables.h"

namespace velmora::test {

inline std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out.push_back(static_cast<char>(b));
    return out;
}

// A block of `entries` little-endian entries, all 0 except the given (index, value) pairs, plus
// `extraBytes` bytes of 0xAB at the end.
inline std::vector<std::uint8_t> MakeBlock(int entries,
                                           std::initializer_list<std::pair<int, int>> values,
                                           int extraBytes = 0) {
    std::vector<std::uint8_t> block(static_cast<std::size_t>(2 * entries), 0);
    for (auto [index, value] : values) {
        block[static_cast<std::size_t>(2 * index)] = static_cast<std::uint8_t>(value & 0xFF);
        block[static_cast<std::size_t>(2 * index + 1)] = static_cast<std::uint8_t>(value >> 8);
    }
    block.insert(block.end(), static_cast<std::size_t>(extraBytes), 0xAB);
    return block;
}

inline TableBlock View(const std::vector<std::uint8_t>& block) {
    return std::span<const std::uint8_t>(block);
}

// The tables as at program start, before and after each test.
struct FreshTables {
    FreshTables() { ResetTablesForTest(); }
    ~FreshTables() { ResetTablesForTest(); }
    FreshTables(const FreshTables&) = delete;
    FreshTables& operator=(const FreshTables&) = delete;
};

}  // namespace velmora::test
