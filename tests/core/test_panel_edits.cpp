// Which panels hold the player's unwritten edits, the caption that says so, dropping one panel's,
// and which panels a load that stopped early placed.
#include <doctest.h>

#include <string>

#include "core/panel_edits.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A field of each panel's records, as a number of two bytes: its file offset.
int FieldOf(const SaveDocument& save, const std::string& where) {
    if (where == "head") return 24;  // the age
    if (where == "troops") return save.layout().troopsOffset;
    if (where == "equipment") return save.layout().equipmentOffset + 12;  // the training
    if (where == "official") return save.Official(2).At(10);
    if (where == "consort") return save.Consort(27).At(12);
    if (where == "child") return save.Child(1).At(2);
    return save.Region(29)->At(96);  // "region"
}

// The names of the panels `take` picks, in the window's order, joined by commas.
template <typename Take>
std::string Names(Take take) {
    std::string names;
    for (Panel panel : kPanels) {
        if (take(panel)) names += (names.empty() ? "" : ",") + std::string(PanelName(panel));
    }
    return names;
}

}  // namespace

TEST_CASE("names the panel of each edit") {
    struct Row {
        const char* name;
        const char* where;
        Panel panel;
    };
    const Row rows[] = {{"the head", "head", Panel::kEmperor},
                        {"the troops", "troops", Panel::kEmperor},
                        {"the equipment", "equipment", Panel::kEmperor},
                        {"the last official", "official", Panel::kOfficials},
                        {"the last consort", "consort", Panel::kConsorts},
                        {"the last child", "child", Panel::kChildren},
                        {"the last region", "region", Panel::kRegions}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save(SaveFile(bytes), 0);
        CHECK(WindowCaption(save) == std::string("Velmora"));
        CHECK(PanelsWithEdits(save).empty());

        const int at = FieldOf(save, row.where);
        REQUIRE(save.PutNumber(at + 1, FieldKind::kU8, 0x5A));  // the field's second byte only
        CHECK(WindowCaption(save) == std::string("Velmora *"));
        CHECK(PanelsWithEdits(save) == std::vector<Panel>{row.panel});

        // Another panel's edit stays when this one's are dropped.
        const Panel other = row.panel == Panel::kEmperor ? Panel::kChildren : Panel::kEmperor;
        const int kept = FieldOf(save, other == Panel::kEmperor ? "head" : "child");
        REQUIRE(save.PutNumber(kept, FieldKind::kI16, -5));
        DropEdits(save, row.panel);
        CHECK(PanelsWithEdits(save) == std::vector<Panel>{other});
        DropEdits(save, other);
        CHECK(save.file().bytes() == bytes);
        CHECK(WindowCaption(save) == std::string("Velmora"));
    }
}

TEST_CASE("names every panel in the window's order") {
    SaveDocument save(SaveFile(BuildSave(DefaultSave(3, 2))), 0);
    for (const char* where : {"region", "child", "official", "troops", "consort"}) {
        REQUIRE(save.PutNumber(FieldOf(save, where), FieldKind::kI16, -7));
    }
    CHECK(PanelsWithEdits(save) == std::vector<Panel>(kPanels.begin(), kPanels.end()));
    CHECK(Names([](Panel) { return true; }) == "皇帝,官员,后妃,儿女,地区");
}

// A panel is placed, its buttons work, when the load reached what its "修改" writes; its boxes
// take edits only when that came from a whole save, since a save cut short is never written.
TEST_CASE("places the panels the load reached") {
    struct Row {
        const char* name;
        int size;  // bytes kept of the save; 0: all
        const char* placed;
        const char* takingEdits;
    };
    const int regionBase = BuiltRegionBase(DefaultSave(3, 2));
    const Row rows[] = {{"whole", 0, "皇帝,官员,后妃,儿女,地区", "皇帝,官员,后妃,儿女,地区"},
                        {"inside the head", 100, "", ""},
                        {"inside the consorts", 758 + 47 * 3 + 100, "官员", ""},
                        {"inside the regions", regionBase + 370 * 2, "官员,后妃,儿女", ""},
                        {"inside the troops", regionBase + 11132 + 50, "官员,后妃,儿女", ""}};
    for (const Row& row : rows) {
        CAPTURE(row.name);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        if (row.size > 0) bytes.resize(std::size_t(row.size));
        const SaveDocument save(SaveFile(bytes), 0);
        CHECK(Names([&save](Panel panel) { return Placed(save, panel); }) == row.placed);
        CHECK(Names([&save](Panel panel) { return TakesEdits(save, panel); }) == row.takingEdits);
    }
}
