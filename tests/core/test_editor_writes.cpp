// What both windows share of a "修改" (EditorWrites) and of a roster frame's boxes (RosterBoxes),
// driven through a window of text and boxes that are only strings: what is written, byte for byte,
// what is refused and told to the window, and which box is given the focus.
#include <doctest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/editor_writes.h"
#include "core/roster_boxes.h"
#include "core/save_document.h"
#include "core/save_session.h"
#include "panels/consorts/consort_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/gbk.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// A text box of the test's window: its text, UTF-8, and whether it takes typing.
struct TestBox {
    std::string text;
    bool enabled = true, showOnly = false, focused = false;
};

// The test window's text: UTF-8 strings, converted to GBK as the windows convert theirs.
struct TestText {
    using Text = std::string;
    using BoxHandle = TestBox*;
    using ControlHandle = TestBox*;
    static std::string FromGb(std::string_view gb) { return Utf8(gb); }
    static std::string ToGb(const std::string& text) { return Gb(text); }
    static std::string TextOf(TestBox* box) { return box->text; }
    static void SetText(TestBox* box, const std::string& text) { box->text = text; }
    static void ClearQuietly(TestBox* box) { box->text.clear(); }
    static void SetShowOnly(TestBox* box, bool showOnly) { box->showOnly = showOnly; }
    static void Enable(TestBox* box, bool enabled) { box->enabled = enabled; }
    static bool IsShownText(TestBox*) { return false; }
    static void FocusForTyping(TestBox* box) { box->focused = true; }
};

// A window that notes what it is told: the warnings, the status line, the reloads and the fields
// whose box was given the focus.
class TestWindow : public EditorWrites {
  public:
    std::vector<std::string> warnings, statuses;
    std::vector<std::optional<SaveFile>> reloads;
    std::vector<int> focused;

    // As a window's context does: a name whose text GBK cannot hold is refused, naming the first
    // such character.
    bool RefusesUnencodable(TestBox* box) {
        for (char32_t ch : Chars(box->text)) {
            const std::string character = Utf8Of(ch);
            if (Utf8(Gb(character)) != character) {
                RefuseUnencodable(character);
                return true;
            }
        }
        return false;
    }
    // Notes the fields a refusal gives the focus.
    FocusBox Focusing() {
        return [this](int field) { focused.push_back(field); };
    }

  private:
    void ShowWarning(const std::string& text) override { warnings.push_back(text); }
    void ShowStatusText(const std::string& text) override { statuses.push_back(text); }
    void Reload(const std::optional<SaveFile>& file, const ReadError&) override {
        reloads.push_back(file);
    }
    std::string Utf8OfGb(std::string_view gb) const override { return Utf8(gb); }
};

// A slot's save on disk, loaded by the window.
struct Slot {
    TempFolder folder;
    TestWindow window;
    SaveDocument document;
    std::vector<std::uint8_t> bytes = BuildSave(DefaultSave());

    Slot() {
        window.session.savePath = folder.path() / "king1.sav";
        WriteBytes(window.session.savePath, bytes);
        document = LoadDocument(window.session, 0);
        REQUIRE(document.stage() == LoadStage::kComplete);
    }
    std::vector<std::uint8_t> OnDisk() const { return ReadBytes(window.session.savePath); }
};

// One byte of consort `k`'s age set to `age`, as a patch.
SavePatch AgePatch(const SaveDocument& document, int k, int age) {
    SavePatch patch;
    patch.PutBytes(document.Consort(k).At(8), std::string(1, static_cast<char>(age)));
    return patch;
}

}  // namespace

TEST_CASE("a character named in a message") {
    struct Row {
        const char* message;
        const char* character;
        const char* named;
    };
    // clang-format off
    const Row rows[] = {
        {"名字中的“%1”无法存入存档", "😀", "名字中的“😀”无法存入存档"},
        {"%1",                       "丽", "丽"},
        {"%1与%1",                   "丽", "丽与丽"},
        {"没有字符",                 "丽", "没有字符"},
        {"%2 %",                     "丽", "%2 %"},
    };
    // clang-format on
    for (const Row& row : rows) {
        CAPTURE(row.message);
        CHECK(Naming(row.message, row.character) == row.named);
    }
}

TEST_CASE("a commit writes its patch and says so, a commit after the game saved writes nothing") {
    Slot slot;
    SaveDocument& document = slot.document;
    const int age = document.Consort(2).At(8);

    SUBCASE("the file as loaded: exactly the patch is written, after a backup") {
        CHECK(slot.window.CommitAnswer(LoadStage::kComplete, AgePatch(document, 2, 33), document,
                                       slot.window.Focusing()));
        std::vector<std::uint8_t> expected = slot.bytes;
        expected[static_cast<std::size_t>(age)] = 33;
        CHECK(slot.OnDisk() == expected);
        CHECK(ChangedOffsets(slot.bytes, slot.OnDisk()) == std::set<int>{age});
        CHECK(slot.window.warnings.empty());
        REQUIRE(slot.window.statuses.size() == 1);
        CHECK(slot.window.statuses[0].find("已写入 king1.sav（备份") != std::string::npos);
        const std::filesystem::path* backup =
            slot.window.backups.MadeFor(ResolveLinks(slot.window.session.savePath));
        REQUIRE(backup);
        CHECK(ReadBytes(*backup) == slot.bytes);
        CHECK(document.file().bytes() == expected);  // the document holds what was written
    }
    SUBCASE("the game saved meanwhile: refused, its save stays byte for byte") {
        std::vector<std::uint8_t> saved = slot.bytes;
        saved[static_cast<std::size_t>(document.Consort(5).At(9))] ^= 0x11;  // a game's change
        WriteBytes(slot.window.session.savePath, saved);
        CHECK_FALSE(slot.window.CommitAnswer(LoadStage::kComplete, AgePatch(document, 2, 33),
                                             document, slot.window.Focusing()));
        CHECK(slot.OnDisk() == saved);
        const std::string why =
            CommitMessage({CommitStatus::kChangedOnDisk, 0}, slot.window.session.savePath);
        CHECK(slot.window.warnings == std::vector<std::string>{why});
        CHECK(slot.window.statuses == std::vector<std::string>{why});
        CHECK_FALSE(slot.window.backups.MadeFor(ResolveLinks(slot.window.session.savePath)));
        CHECK(slot.window.focused.empty());
    }
    SUBCASE("a refusal names its character, gives its box the focus and writes nothing") {
        const Refusal refusal{4, "名字中的“%1”无法存入存档", Gb("丽")};
        CHECK_FALSE(slot.window.CommitAnswer(LoadStage::kComplete, refusal, document,
                                             slot.window.Focusing()));
        CHECK(slot.window.warnings == std::vector<std::string>{"名字中的“丽”无法存入存档"});
        CHECK(slot.window.statuses == slot.window.warnings);
        CHECK(slot.window.focused == std::vector<int>{4});
        CHECK(slot.OnDisk() == slot.bytes);
    }
}

TEST_CASE("a write after a load that fell short is refused before anything is read into it") {
    Slot slot;
    slot.window.session.stage =
        LoadStage::kConsorts;  // as a load cut inside the children leaves it
    CHECK(slot.window.LoadReached(LoadStage::kConsorts));
    CHECK(slot.window.warnings.empty());
    CHECK_FALSE(slot.window.LoadReached(LoadStage::kComplete));
    const std::string why =
        CommitMessage({CommitStatus::kIncompleteLoad, 0}, slot.window.session.savePath);
    CHECK(slot.window.warnings == std::vector<std::string>{why});
    CHECK(slot.window.statuses == std::vector<std::string>{why});
    CHECK(slot.OnDisk() == slot.bytes);
}

TEST_CASE("the file read again is reloaded only when the game saved meanwhile") {
    Slot slot;
    const auto unchanged = slot.window.ReadCurrentFile();
    REQUIRE(unchanged);
    CHECK(unchanged->bytes() == slot.bytes);
    CHECK(slot.window.reloads.empty());

    std::vector<std::uint8_t> saved = slot.bytes;
    saved[30] ^= 0x01;
    WriteBytes(slot.window.session.savePath, saved);
    // The test's window reloads nothing, so the session does not describe the new file.
    CHECK_FALSE(slot.window.ReadCurrentFile());
    REQUIRE(slot.window.reloads.size() == 1);
    REQUIRE(slot.window.reloads[0]);
    CHECK(slot.window.reloads[0]->bytes() == saved);
}

TEST_CASE("a roster's boxes: shown, edited and written through the same rules in every window") {
    Slot slot;
    SaveDocument& document = slot.document;
    RosterBoxes<ConsortField, kConsortBoxCount, TestText> boxes(kConsortFields, kConsortRoster,
                                                                document);
    std::array<TestBox, kConsortBoxCount> controls;
    for (std::size_t box = 0; box < controls.size(); ++box) {
        boxes.Set(static_cast<ConsortBox>(box), &controls[box]);
    }
    TestBox& name = controls[static_cast<std::size_t>(ConsortBox::kName)];
    TestBox& age = controls[static_cast<std::size_t>(ConsortBox::kAge)];
    const int entry = 1;
    const int nameAt = document.Consort(entry).At(0), ageAt = document.Consort(entry).At(8);
    // The window runs the rule on every change of a box's text, as the edges do.
    const auto type = [&](ConsortBox box, const std::string& text) {
        controls[static_cast<std::size_t>(box)].text = text;
        return boxes.Edit(entry, ConsortFieldOf(box), text, false);
    };

    boxes.ShowEntry(entry);
    CHECK(name.text == "杨 妃");  // the blank middle slot of a two-character name
    CHECK(age.text == std::to_string(DefaultSave().consorts[entry].age));
    CHECK(boxes.ListLine(entry) == "杨 妃");
    CHECK(boxes.FrameTitle(entry) == "杨 妃属性:");
    CHECK_FALSE(document.HasEdits());

    SUBCASE("a number typed is written, no other byte") {
        CHECK_FALSE(type(ConsortBox::kAge, "33"));
        CHECK(boxes.Write(entry, slot.window));
        CHECK(ChangedOffsets(slot.bytes, slot.OnDisk()) == std::set<int>{ageAt});
        CHECK(slot.OnDisk()[static_cast<std::size_t>(ageAt)] == 33);
    }
    SUBCASE("a name renamed: its list line read again, the whole name written") {
        CHECK(type(ConsortBox::kName, "杨玉环") == std::optional<std::string>("杨玉环"));
        CHECK(boxes.Write(entry, slot.window));
        std::vector<std::uint8_t> expected = slot.bytes;
        const std::string big5 = Big5("杨玉环");
        for (std::size_t i = 0; i < big5.size(); ++i) {
            expected[static_cast<std::size_t>(nameAt) + i] = static_cast<std::uint8_t>(big5[i]);
        }
        CHECK(slot.OnDisk() == expected);
        CHECK(ChangedOffsets(slot.bytes, slot.OnDisk()) == Span(nameAt + 2, 4));  // 杨 stays
    }
    SUBCASE("a name with a character GBK lacks is refused at its box, nothing written") {
        type(ConsortBox::kName, "杨😀");
        type(ConsortBox::kAge, "33");
        CHECK_FALSE(boxes.Write(entry, slot.window));
        CHECK(slot.window.warnings == std::vector<std::string>{Naming(
                                          NameRefusalMessage(NameProblem::kUnencodable, {}), "😀")});
        CHECK(slot.OnDisk() == slot.bytes);
    }
    SUBCASE("a number out of range is refused at its box, nothing written") {
        type(ConsortBox::kAge, "300");
        CHECK_FALSE(boxes.Write(entry, slot.window));
        for (const TestBox& box : controls) CHECK(box.focused == (&box == &age));
        CHECK(slot.window.warnings.size() == 1);
        CHECK(slot.OnDisk() == slot.bytes);
    }
}

TEST_CASE("a stored name GBK cannot show is no edit and no refusal: the rest is written") {
    Slot slot;
    const int entry = 3;
    const std::size_t nameAt = static_cast<std::size_t>(slot.document.Consort(entry).At(0));
    // Bytes no code page turns into characters: the window shows them as U+FFFD.
    for (std::size_t i = 0; i < 6; ++i) slot.bytes[nameAt + i] = i % 2 ? 0x20 : 0x81;
    WriteBytes(slot.window.session.savePath, slot.bytes);
    SaveDocument document = LoadDocument(slot.window.session, 0);
    RosterBoxes<ConsortField, kConsortBoxCount, TestText> boxes(kConsortFields, kConsortRoster,
                                                                document);
    std::array<TestBox, kConsortBoxCount> controls;
    for (std::size_t box = 0; box < controls.size(); ++box) {
        boxes.Set(static_cast<ConsortBox>(box), &controls[box]);
    }
    boxes.ShowEntry(entry);
    const TestBox& name = controls[static_cast<std::size_t>(ConsortBox::kName)];
    REQUIRE(name.text.find("\uFFFD") != std::string::npos);
    // The name box's text reaches its rule unchanged, as a window's change event passes it on.
    CHECK_FALSE(boxes.Edit(entry, ConsortFieldOf(ConsortBox::kName), name.text, false));
    CHECK_FALSE(document.HasEdits());

    TestBox& age = controls[static_cast<std::size_t>(ConsortBox::kAge)];
    age.text = "41";
    boxes.Edit(entry, ConsortFieldOf(ConsortBox::kAge), age.text, false);
    CHECK(boxes.Write(entry, slot.window));
    CHECK(slot.window.warnings.empty());
    CHECK(ChangedOffsets(slot.bytes, slot.OnDisk()) == std::set<int>{static_cast<int>(nameAt) + 8});
}

TEST_CASE("a roster's boxes take typing only where a write can follow") {
    Slot slot;
    std::vector<std::uint8_t> cut = slot.bytes;
    cut.resize(std::size_t(slot.document.Child(1).At(0) + 3));  // a save cut inside the children
    WriteBytes(slot.window.session.savePath, cut);
    SaveDocument document = LoadDocument(slot.window.session, 0);
    REQUIRE(document.stage() >= LoadStage::kConsorts);
    RosterBoxes<ConsortField, kConsortBoxCount, TestText> boxes(kConsortFields, kConsortRoster,
                                                                document);
    std::array<TestBox, kConsortBoxCount> controls;
    for (std::size_t box = 0; box < controls.size(); ++box) {
        controls[box].text = "Text8";
        boxes.Set(static_cast<ConsortBox>(box), &controls[box]);
    }
    CHECK(boxes.Placed());
    CHECK_FALSE(boxes.TakesEdits());

    // Before any entry was shown, the initial texts stay.
    CHECK_FALSE(boxes.Clear(true));
    for (const TestBox& box : controls) {
        CHECK(box.text == "Text8");
        CHECK(box.enabled);
        CHECK(box.showOnly);
    }
    boxes.ShowEntry(2);
    for (const TestBox& box : controls) {
        CHECK(box.enabled);
        CHECK(box.showOnly);  // nothing of a save cut short is ever written
    }
    CHECK(controls[static_cast<std::size_t>(ConsortBox::kName)].text == "韦 珪");
    CHECK(boxes.Clear(false));
    for (const TestBox& box : controls) {
        CHECK(box.text.empty());
        CHECK_FALSE(box.enabled);
    }

    // The whole save again: the boxes take typing.
    WriteBytes(slot.window.session.savePath, slot.bytes);
    document = LoadDocument(slot.window.session, 0);
    CHECK(boxes.TakesEdits());
    boxes.ShowEntry(2);
    for (const TestBox& box : controls) {
        CHECK(box.enabled);
        CHECK_FALSE(box.showOnly);
    }
}
