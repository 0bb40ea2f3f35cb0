// The map of a save file: every fixed offset, stride and count of the format, and the offsets that
// move with the two counts stored in the file. Nothing else in the program spells these numbers.
#pragma once

#include <cstdint>

namespace velmora {

// Offsets are 16-bit in the game: only bytes below this offset are ever read or written.
inline constexpr int kOffsetLimit = 32767;

// The largest file the editor loads as a save. Real saves are about 20 KB; anything larger than
// this is not a save, and nothing is read from it or copied.
inline constexpr long long kMaxSaveSize = 1024 * 1024;

// The head (EmperorBlock), offsets 0-755.
namespace head {
inline constexpr int kEraNameCopy = 0;   // 2-character name, written only
inline constexpr int kYearIndex = 7;     // u8, shown as value + 1
inline constexpr int kMonthIndex = 8;    // u8, shown as value + 1
inline constexpr int kTenDayPeriod = 9;  // u8, 0 = early in the month
inline constexpr int kEraName = 10;      // 2-character name
inline constexpr int kEmperorName = 17;  // 2-character name
inline constexpr int kAttributes = 24;   // 11 x i16: age, unlabelled, lifespan, ... happiness
inline constexpr int kAttributeCount = 11;
inline constexpr int kPrestige = 47;          // i16; byte 46 is unused
inline constexpr int kTreasuryCash = 72;      // i32
inline constexpr int kTaxRevenue = 76;        // i32
inline constexpr int kOfficialSalaries = 88;  // i32
inline constexpr int kSoldierPay = 92;        // i32
inline constexpr int kLabourers = 153;        // i16
inline constexpr int kSize = 756;
inline constexpr int kNameChars = 2;
// The bytes of the head the editor reads: every field it shows ends by the labourers' last byte.
inline constexpr int kReadSize = kLabourers + 2;
}  // namespace head

// A three-character name field: three two-byte slots. A two-character name leaves the middle slot
// blank (two ASCII spaces) and has its second character in the last slot.
inline constexpr int kRosterNameChars = 3;
inline constexpr int kMiddleNameSlot = 2;
inline constexpr int kLastNameSlot = 4;

inline constexpr int kOfficialCountOffset = 756;  // i16
inline constexpr int kOfficialBase = 758;
inline constexpr int kOfficialRecordSize = 47;
inline constexpr int kOfficialReadSize = 22;  // bytes 0-21 hold every field the editor reads
inline constexpr int kConsortBaseAfterOfficials =
    759;  // one uninterpreted byte after the officials
inline constexpr int kConsortRecordSize = 24;
inline constexpr int kConsortReadSize = 14;  // bytes 0-13 hold every field the editor reads
inline constexpr int kConsortCount = 28;
inline constexpr int kChildCountAfterConsortBase = 815;  // i16 at consortBase + 815
inline constexpr int kChildBaseAfterConsortBase = 817;
inline constexpr int kChildRecordSize = 21;
inline constexpr int kChildReadSize = 15;           // bytes 0-14 hold every field the editor reads
inline constexpr int kRegionBaseAfterChildren = 4;  // 4 uninterpreted bytes after the children
inline constexpr int kRegionRecordSize = 370;
inline constexpr int kRegionReadSize = 138;  // bytes 0-137 hold every field the editor reads
inline constexpr int kRegionCount = 30;
inline constexpr int kTroopsAfterRegionBase = 11132;     // i16 central soldiers
inline constexpr int kEquipmentAfterRegionBase = 11224;  // 7 x i16: swords ... training
inline constexpr int kEquipmentCount = 7;
// The troops block as one slice from troopsOffset: the soldiers first, the equipment at its end.
inline constexpr int kEquipmentAfterTroops = kEquipmentAfterRegionBase - kTroopsAfterRegionBase;
inline constexpr int kTroopsReadSize = kEquipmentAfterTroops + 2 * kEquipmentCount;

// How far a load got, in file order. A write-back needs the section it writes to have been placed.
enum class LoadStage {
    kNothing,    // the file could not be read, or it ends inside the head
    kHead,       // the head was read
    kOfficials,  // officialCount and the official records were read
    kConsorts,   // consortBase is known and the 28 consorts were read
    kChildren,   // childCount, childBase and the child records were read
    kTroops,     // regionBase, troopsOffset and equipmentOffset are known and the troops were read
    kComplete,   // the current region was read too
};

// The offsets of one save file that depend on its counts, as found by a load.
struct SaveLayout {
    int officialCount = 0;
    int consortBase = 0;
    int childCount = 0;
    int childBase = 0;
    int regionBase = 0;
    int troopsOffset = 0;
    int equipmentOffset = 0;
};

// The i-th of the head's eleven 16-bit attributes.
inline constexpr int AttributeOffset(int i) {
    return head::kAttributes + 2 * i;
}

inline constexpr int OfficialRecordOffset(int i) {
    return kOfficialBase + kOfficialRecordSize * i;
}
inline constexpr int ConsortBaseFor(int officialCount) {
    return kConsortBaseAfterOfficials + kOfficialRecordSize * officialCount;
}
inline constexpr int ConsortRecordOffset(int consortBase, int k) {
    return consortBase + kConsortRecordSize * k;
}
inline constexpr int ChildCountOffset(int consortBase) {
    return consortBase + kChildCountAfterConsortBase;
}
inline constexpr int ChildBaseFor(int consortBase) {
    return consortBase + kChildBaseAfterConsortBase;
}
inline constexpr int ChildRecordOffset(int childBase, int c) {
    return childBase + kChildRecordSize * c;
}
inline constexpr int RegionBaseFor(int childBase, int childCount) {
    return childBase + kChildRecordSize * childCount + kRegionBaseAfterChildren;
}
inline constexpr int RegionRecordOffset(int regionBase, int r) {
    return regionBase + kRegionRecordSize * r;
}
inline constexpr int TroopsOffsetFor(int regionBase) {
    return regionBase + kTroopsAfterRegionBase;
}
inline constexpr int EquipmentOffsetFor(int regionBase) {
    return regionBase + kEquipmentAfterRegionBase;
}

}  // namespace velmora
