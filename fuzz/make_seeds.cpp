// Writes the committed seed corpus of the fuzz targets into corpus/<target>/: saves made by the
// synthetic save builder, names and number texts. Run from the fuzz build: make_seeds <corpus>.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/write_back_input.h"
#include "tests/support/save_builder.h"

namespace {

namespace fs = std::filesystem;
using velmora::testing::BuildSave;
using velmora::testing::DefaultSave;

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string AsString(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Texts a player might type into the boxes of `panel`, in the order the target uses them; an
// empty text keeps what the load showed.
std::vector<std::string> BoxTexts(int panel) {
    using velmora::testing::Gb;
    std::vector<std::string> texts;
    switch (panel) {
        case velmora::fuzz::kEmperor:  // age ... happiness, treasury, labourers, troops, names
            texts = {"33", "", "80", "", "", "", "", "", "", "", "",        "2500000.5",
                     "",   "", "",   "", "", "", "", "", "", "", Gb("天宝")};
            break;
        case velmora::fuzz::kOfficial:  // age, five numbers, name
            texts = {"52", "99", "", "77.5", "", "", Gb("王 明")};
            break;
        case velmora::fuzz::kConsort:  // age, appearance, experience, ability, name
            texts = {"18", "95.5", "3", "-120", Gb("王 明")};
            break;
        case velmora::fuzz::kChild:  // age, sex, mother, name
            texts = {"12", Gb("女"), Gb("长孙氏"), Gb("李治")};
            break;
        default:  // five populations, 21 values
            for (int i = 0; i < 26; ++i) texts.push_back(i % 3 ? "" : std::to_string(i * 1000 + 7));
    }
    texts.resize(velmora::fuzz::kTextCount - 1);
    texts.push_back("\x01\x03");  // best values, the second title or wealth level
    return texts;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora::testing;
    if (argc != 2) return 2;
    const fs::path corpus = argv[1];

    const std::vector<std::pair<int, int>> counts{{0, 0}, {3, 2}, {40, 12}};
    for (const auto& [officials, children] : counts) {
        const std::string name = std::to_string(officials) + "-" + std::to_string(children);
        const std::string save = AsString(BuildSave(DefaultSave(officials, children)));
        Write(corpus / "fuzz_load" / (name + ".sav"), save);
        for (int panel = 0; panel < velmora::fuzz::kPanelCount; ++panel) {
            Write(corpus / "fuzz_write_back" / (name + "-" + std::to_string(panel)),
                  velmora::fuzz::WriteBackInput(BoxTexts(panel), save, 1, panel));
        }
    }
    const char* const names[] = {"贞观", "房玄龄", "王 明", "长孙氏"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i) {
        Write(corpus / "fuzz_name_codec" / ("gb-" + std::to_string(i)), Gb(names[i]));
        Write(corpus / "fuzz_name_codec" / ("big5-" + std::to_string(i)), Big5(names[i]));
    }
    const char* const numbers[] = {"42",       " -7 ", "2.5",  "+255.5000",
                                   "32767.49", "1e5",  "0x10", "999999999999999999.5"};
    int n = 0;
    for (const char* text : numbers) Write(corpus / "fuzz_number_text" / std::to_string(n++), text);
    return 0;
}
