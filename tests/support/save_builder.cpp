/*
 * Builds synthetic save bytes from SaveContents. DefaultSave fills in plausible values, and
 * BuildSave lays them out through Writer over a patterned buffer. The Built*Base functions compute
 * the section offsets that BuildSave itself uses; these shift with the numbers of officials and
 * children. Names pass from UTF-8 through Gb and EncodeName into Big5 bytes.
 */
#include "tests/support/save_builder.h"

#include <fstream>
#include <iterator>

#include "codec/name_codec.h"

namespace velmora::testing {
namespace {

// The game's layout, written down here on its own (see the header).
constexpr int kOfficialCount = 756, kOfficialBase = 758, kOfficialSize = 47;
constexpr int kConsortSize = 24, kChildSize = 21, kRegionSize = 370;

class Writer {
  public:
    // The fill is 0x11 + (i * 37) % 223, which stays within 0x11..0xEF. For example, i = 0 gives
    // 0x11, i = 1 gives 0x36, and i = 7 gives 0x35.
    explicit Writer(std::size_t size) : bytes_(size) {
        for (std::size_t i = 0; i < size; ++i) {
            bytes_[i] = static_cast<std::uint8_t>(0x11 + (i * 37) % 223);  // never zero
        }
    }
    // vector::at throws std::out_of_range for a write past the buffer, so a layout overrun fails
    // loudly.
    void U8(int at, int v) {
        bytes_.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(v);
    }
    // Values are stored little-endian. For example, 420 (0x01A4) is written as A4 then 01, and
    // negative values keep their two's-complement low bytes.
    void I16(int at, int v) {
        U8(at, v & 0xFF);
        U8(at + 1, (v >> 8) & 0xFF);
    }
    void I32(int at, std::int32_t v) {
        const auto bits = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(at + i, static_cast<int>((bits >> (8 * i)) & 0xFF));
    }
    void Raw(int at, const std::string& raw) {
        // Masking with 0xFF stops a signed char from producing a negative byte value.
        for (std::size_t i = 0; i < raw.size(); ++i) U8(at + static_cast<int>(i), raw[i] & 0xFF);
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// A name of `chars` characters: Big5 bytes, padded with blank slots.
std::string FieldBytes(const std::string& name, int chars) {
    std::string raw = Big5(name);
    // Two space bytes are added for each character the name lacks. A name longer than `chars` is
    // kept whole.
    for (auto n = static_cast<int>(Chars(name).size()); n < chars; ++n) raw += "  ";
    return raw;
}

// A three-character field: a two-character name gets the blank slot in the middle.
std::string BlankMiddleBytes(const std::string& name) {
    const std::u32string chars = Chars(name);
    // Each character is encoded separately, with the two-space slot between them.
    if (chars.size() == 2) return Big5(Utf8Of(chars[0])) + "  " + Big5(Utf8Of(chars[1]));
    return FieldBytes(name, 3);
}

const char* const kOfficialNames[] = {"房玄龄", "杜如晦", "魏征",   "李靖",   "秦琼",   "程咬金",
                                      "褚遂良", "马周",   "岑文本", "高士廉", "虞世南", "狄仁杰",
                                      "姚崇",   "张九龄", "郭子仪", "颜真卿", "李泌",   "裴度",
                                      "尉迟恭", "侯君集", "张亮",   "刘弘基", "殷开山", "屈突通"};
const char* const kConsortNames[] = {"长孙氏", "杨妃",   "韦珪",   "阴妃",   "燕妃",   "武媚",
                                     "徐惠",   "郑妃",   "王才人", "萧美人", "崔才人", "卢婕妤",
                                     "刘婕妤", "张宝林", "赵御女", "孙采女", "何美人", "周才人",
                                     "吴婕妤", "陈宝林", "林御女", "黄采女", "朱美人", "许才人",
                                     "沈婕妤", "韩宝林", "冯御女", "曹采女"};
const char* const kChildNames[] = {"承乾", "李泰", "李治", "李恪", "李愔", "高阳",
                                   "城阳", "晋阳", "新城", "襄城", "兰陵", "李明"};

}  // namespace

SaveContents DefaultSave(int officials, int children) {
    SaveContents contents;
    for (int i = 0; i < officials; ++i) {
        OfficialData o;
        // Names are reused cyclically, so official 24 repeats the first name.
        o.name = kOfficialNames[i % std::size(kOfficialNames)];
        // Each value is varied by index. For example, official 1 gets age 32 and intelligence 53.
        o.age = 25 + (i * 7) % 45;
        o.intelligence = 40 + (i * 13) % 60;
        o.force = 30 + (i * 17) % 70;
        o.integrity = 50 + (i * 11) % 50;
        o.loyalty = 60 + (i * 5) % 40;
        o.experience = (i * 9) % 100;
        o.title = i % 7;
        o.post = i % 73;
        contents.officials.push_back(o);
    }
    for (int k = 0; k < 28; ++k) {
        ConsortData& c = contents.consorts[static_cast<std::size_t>(k)];
        c.name = kConsortNames[k];
        c.age = 16 + k % 15;
        c.appearance = 60 + (k * 3) % 40;
        c.experience = (k * 7) % 50;
        c.ability = 20 + k * 2;
    }
    for (int c = 0; c < children; ++c) {
        ChildData child;
        child.name = kChildNames[c % std::size(kChildNames)];
        child.age = 1 + (c * 3) % 20;
        child.sex = c % 3 == 2 ? 1 : 0;
        // Mothers are taken from the first five consort names.
        child.motherName = kConsortNames[c % 5];
        contents.children.push_back(child);
    }
    for (int r = 0; r < 30; ++r) {
        RegionData& region = contents.regions[static_cast<std::size_t>(r)];
        // The offsets are added to the defaults. For example, region 2 gets population[0] = 100000
        // + 2000 = 102000.
        for (std::size_t k = 0; k < 5; ++k) region.population[k] += r * 1000 + static_cast<int>(k);
        region.wealthLevel = r % 5;
        for (std::size_t k = 0; k < 21; ++k) region.values[k] += r;
    }
    return contents;
}

RegionData DistinctRegion() {
    RegionData region;
    region.population = {150001, 42002, 13003, 7504, 3505};
    region.wealthLevel = 3;
    region.values = {6,  5,  4,  7,   9,   8,  2,   63,  58,  53, 48,
                     43, 38, 73, 203, 183, 93, 153, 123, 113, 68};
    return region;
}

int BuiltConsortBase(const SaveContents& contents) {
    // The section starts 1 byte after the last official record. With 3 officials that is 759 + 141
    // = 900.
    return kOfficialBase + 1 + kOfficialSize * static_cast<int>(contents.officials.size());
}
int BuiltChildBase(const SaveContents& contents) {
    // The 817 bytes after the consort base hold the 28 consort records (672 bytes) and, at +815,
    // the two-byte child count.
    return BuiltConsortBase(contents) + 817;
}
int BuiltRegionBase(const SaveContents& contents) {
    // With 3 officials and 2 children this is 1717 + 42 + 4 = 1763.
    return BuiltChildBase(contents) + kChildSize * static_cast<int>(contents.children.size()) + 4;
}

std::vector<std::uint8_t> BuildSave(const SaveContents& contents) {
    const int regionBase = BuiltRegionBase(contents);
    // The 11238 bytes cover the 30 regions (11100 bytes) and the troop fields, which end at the
    // last equipment slot (+11236..+11237). The default total is 1763 + 11238 + 300 = 13301.
    Writer w(static_cast<std::size_t>(regionBase + 11238 + contents.tailBytes));

    const HeadData& h = contents.head;
    // The era name is stored twice, at offset 0 and offset 10.
    w.Raw(0, FieldBytes(h.eraName, 2));
    w.U8(7, h.yearIndex);
    w.U8(8, h.monthIndex);
    w.U8(9, h.tenDayPeriod);
    w.Raw(10, FieldBytes(h.eraName, 2));
    w.Raw(17, FieldBytes(h.emperorName, 2));
    // The 11 attributes fill 24..45; prestige follows at 47.
    for (int i = 0; i < 11; ++i) w.I16(24 + 2 * i, h.attributes[static_cast<std::size_t>(i)]);
    w.I16(47, h.prestige);
    w.I32(72, h.treasuryCash);
    w.I32(76, h.taxRevenue);
    w.I32(88, h.officialSalaries);
    w.I32(92, h.soldierPay);
    w.I16(153, h.labourers);

    w.I16(kOfficialCount, static_cast<int>(contents.officials.size()));
    for (std::size_t i = 0; i < contents.officials.size(); ++i) {
        const OfficialData& o = contents.officials[i];
        const int r = kOfficialBase + kOfficialSize * static_cast<int>(i);
        // The three-character name field comes first, and age starts at +9.
        w.Raw(r, BlankMiddleBytes(o.name));
        w.U8(r + 9, o.age);
        w.I16(r + 10, o.intelligence);
        w.I16(r + 12, o.force);
        w.I16(r + 14, o.integrity);
        w.I16(r + 16, o.loyalty);
        w.I16(r + 18, o.experience);
        w.U8(r + 20, o.title);
        w.U8(r + 21, o.post);
    }
    const int consortBase = BuiltConsortBase(contents);
    for (int k = 0; k < 28; ++k) {
        const ConsortData& c = contents.consorts[static_cast<std::size_t>(k)];
        const int p = consortBase + kConsortSize * k;
        w.Raw(p, BlankMiddleBytes(c.name));
        w.U8(p + 8, c.age);
        w.U8(p + 9, c.appearance);
        w.U8(p + 10, c.experience);
        w.I16(p + 12, c.ability);
    }
    // The count sits in the two bytes just before BuiltChildBase.
    w.I16(consortBase + 815, static_cast<int>(contents.children.size()));
    for (std::size_t c = 0; c < contents.children.size(); ++c) {
        const ChildData& child = contents.children[c];
        const int p = BuiltChildBase(contents) + kChildSize * static_cast<int>(c);
        w.Raw(p, FieldBytes(child.name, 2));
        w.U8(p + 7, child.age);
        w.U8(p + 8, child.sex);
        w.Raw(p + 9, BlankMiddleBytes(child.motherName));
    }
    for (int r = 0; r < 30; ++r) {
        const RegionData& region = contents.regions[static_cast<std::size_t>(r)];
        // Each region record is 370 bytes: five 32-bit populations at +0..+19, wealth at +94 and
        // 21 values at +96..+137.
        const int p = regionBase + kRegionSize * r;
        for (int k = 0; k < 5; ++k)
            w.I32(p + 4 * k, region.population[static_cast<std::size_t>(k)]);
        w.I16(p + 94, region.wealthLevel);
        for (int k = 0; k < 21; ++k)
            w.I16(p + 96 + 2 * k, region.values[static_cast<std::size_t>(k)]);
    }
    w.I16(regionBase + 11132, contents.troops.centralSoldiers);
    for (int j = 0; j < 7; ++j) {
        w.I16(regionBase + 11224 + 2 * j, contents.troops.equipment[static_cast<std::size_t>(j)]);
    }
    return w.Take();
}

std::string Big5(std::string_view utf8) {
    // The text goes to GBK first, because the program's codec takes GBK bytes.
    return EncodeName(Gb(utf8));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Any existing contents are truncated, and write errors are not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace velmora::testing
