// The Windows window as a player's tools see it: velmora.exe started on built saves under wine,
// its controls found by control id or by caption and place, read through window messages only.
#include <doctest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/folder_choice.h"
#include "app/main_look.h"
#include "core/look.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "core/save_session.h"
#include "core/status_line.h"
#include "core/window_fit.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_block.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/started_game.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_text.h"
#include "tests/win32/window_driver.h"
#include "win32/game_folder_prompt.h"

namespace doctest {
template <>
struct StringMaker<std::wstring> {
    static String convert(const std::wstring& text) {
        const int size = int(text.size());
        std::string utf8(std::size_t(size) * 3, '\0');
        utf8.resize(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(),
                                                    int(utf8.size()), nullptr, nullptr)));
        return ("\"" + utf8 + "\"").c_str();
    }
};
template <>
struct StringMaker<velmora::testing::PixelBox> {
    static String convert(const velmora::testing::PixelBox& box) {
        return ("{" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " +
                std::to_string(box.width) + ", " + std::to_string(box.height) + "}")
            .c_str();
    }
};
template <>
struct StringMaker<velmora::Extent> {
    static String convert(const velmora::Extent& size) {
        return (std::to_string(size.width) + " x " + std::to_string(size.height)).c_str();
    }
};
}  // namespace doctest

using namespace velmora;
using namespace velmora::testing;

namespace {

// A game folder whose slots hold built saves: slot n + 1 holds saves[n].
struct GameFolder {
    explicit GameFolder(const std::vector<SaveContents>& saves) {
        for (std::size_t n = 0; n < saves.size(); ++n) {
            bytes.push_back(BuildSave(saves[n]));
            WriteBytes(folder.path() / ("king" + std::to_string(n + 1) + ".sav"), bytes.back());
        }
    }
    TempFolder folder;
    std::vector<std::vector<std::uint8_t>> bytes;
};

// The document a load of `bytes` makes, which the rules read the expected texts from.
SaveDocument Loaded(const std::vector<std::uint8_t>& bytes) {
    return SaveDocument(SaveFile(bytes), 0);
}

std::string NameOf(const FramePlace& place) {
    return ObjectName(place.control, place.index);
}

// Every box of the emperor panel shows what the rules read from `document`.
void CheckEmperor(const RunningEditor& editor, const SaveDocument& document) {
    std::map<EmperorBox, std::string> texts;
    for (const auto& [box, text] : LoadedEmperorTexts(document)) texts[box] = text;
    REQUIRE(texts.size() == kEmperorFields.size());
    for (const EmperorField& field : kEmperorFields) {
        CAPTURE(NameOf(field.place));
        CHECK(TextOf(editor.Control(NameOf(field.place))) == WideFromGb(texts.at(field.box)));
    }
}

// A roster shows its entries' list lines in file order, entry `entry` selected and in its frame:
// the frame's title and every text box as the roster's rules give them, each box's text after its
// rule ran on it (an official's stored 120 shows as 99).
template <typename Field, std::size_t N, typename Box>
void CheckRoster(const RunningEditor& editor, SaveDocument document,
                 const std::array<Field, N>& fields, const RosterRules<Box, N>& rules,
                 const RosterLook& look, int entry) {
    CAPTURE(look.list.name);
    std::vector<std::wstring> lines;
    for (int i = 0; i < rules.count(document); ++i) {
        lines.push_back(WideFromGb(rules.listLine(document, i)));
    }
    HWND list = editor.Control(ObjectName(look.list));
    CHECK(LinesOf(list) == lines);
    CHECK(SelectedIn(list) == entry);
    CHECK(TextOf(editor.Control(ObjectName(look.frame))) ==
          WideFromGb(FrameCaption(rules.listLine(document, entry))));
    for (const Field& field : fields) {
        HWND box = editor.Control(NameOf(field.place));
        if (!IsOfClass(box, L"Edit")) continue;
        CAPTURE(NameOf(field.place));
        std::string shown = rules.boxText(document, entry, field.box);
        if (const auto answer = rules.edit(document, entry, field.box, shown).boxText) {
            shown = *answer;
        }
        CHECK(TextOf(box) == WideFromGb(shown));
    }
}

// Where a parent of the looks lies on the form, in twips.
struct Origin {
    int left = 0, top = 0;
};

Origin In(const ControlLook& frame) {
    return {frame.left, frame.top};
}

PixelBox LookAt(int dpi, const ControlLook& look, Origin origin = {}) {
    return AtDpi(dpi, origin.left + look.left, origin.top + look.top, look.width, look.height);
}

// One of the captions showing `text` stands at `place`.
void CheckCaptionAt(RunningEditor& editor, std::string_view text, PixelBox place) {
    CAPTURE(std::string(text));
    std::vector<PixelBox> places;
    for (HWND caption : editor.ControlsShowing(L"Static", Wide(std::string(text)))) {
        places.push_back(PlaceOf(caption));
    }
    CHECK(std::find(places.begin(), places.end(), place) != places.end());
}

// The box of a field row and its caption stand at the row's place from `origin` at `dpi`.
void CheckRow(RunningEditor& editor, int dpi, std::string_view caption, const FramePlace& place,
              RowHeights heights, Origin origin) {
    CAPTURE(NameOf(place));
    HWND box = editor.Control(NameOf(place));
    REQUIRE(box);
    CHECK(PlaceOf(box) ==
          AtDpi(dpi, origin.left + place.left, origin.top + place.top, place.width, heights.box));
    if (place.label < 0) return;
    CheckCaptionAt(
        editor, caption,
        AtDpi(dpi, origin.left + place.labelLeft, origin.top + place.top + heights.labelDrop,
              place.labelWidth, heights.label));
}

// A control with a fixed place at `dpi`: found by its name, a caption by its text.
void CheckLook(RunningEditor& editor, int dpi, const ControlLook& look, Origin origin = {}) {
    CAPTURE(ObjectName(look));
    if (HWND control = editor.Control(ObjectName(look))) {
        CHECK(PlaceOf(control) == LookAt(dpi, look, origin));
    } else {
        CheckCaptionAt(editor, look.text, LookAt(dpi, look, origin));
    }
}

template <typename Field, std::size_t N>
void CheckRosterPlaces(RunningEditor& editor, int dpi, const RosterLook& look,
                       const std::array<Field, N>& fields, RowHeights (*heightsOf)(const Field&)) {
    for (const ControlLook* control : {&look.caption, &look.list, &look.frame}) {
        CheckLook(editor, dpi, *control);
    }
    const Origin buttons = look.buttonsInFrame ? In(look.frame) : Origin{};
    CheckLook(editor, dpi, look.modify, buttons);
    if (look.bestValues.name) CheckLook(editor, dpi, look.bestValues, buttons);
    for (const Field& field : fields) {
        CheckRow(editor, dpi, field.label, field.place, heightsOf(field), In(look.frame));
    }
}

// Every control of the form at its place at `dpi`, the form not scrolled.
void CheckEveryPlace(RunningEditor& editor, int dpi) {
    for (const ControlLook* look :
         {&kSlotCaption, &kSlotBox, &kStartGame, &kEmperorFrame, &kEmperorBestValues,
          &kEmperorModify, &kRegionFrame, &kRegionBestValues, &kRegionModify}) {
        CheckLook(editor, dpi, *look);
    }
    for (const EmperorField& field : kEmperorFields) {
        CheckRow(editor, dpi, field.label, field.place, kEmperorRows,
                 field.place.inFrame ? In(kEmperorFrame) : Origin{});
    }
    CheckRosterPlaces(
        editor, dpi, kOfficialsLook, kOfficialFields, +[](const OfficialField& field) {
            return field.rule == OfficialRule::kDropDown    ? kOfficialTitleRow
                   : field.rule == OfficialRule::kShownPost ? kOfficialPostRow
                                                            : kOfficialTextRow;
        });
    CheckRosterPlaces(
        editor, dpi, kConsortsLook, kConsortFields,
        +[](const ConsortField&) { return kConsortsLook.rows; });
    CheckRosterPlaces(
        editor, dpi, kChildrenLook, kChildFields,
        +[](const ChildField&) { return kChildrenLook.rows; });
    for (int index = 0; index < kRegionCount; ++index) CheckLook(editor, dpi, RegionButton(index));
    for (const RegionField& field : kRegionFields) {
        CheckRow(editor, dpi, field.label, field.place, kRegionRows, In(kRegionFrame));
    }
}

// The window that holds the form's controls (moved when the form scrolls) and the area it lies in.
HWND FormOf(const RunningEditor& editor) {
    return GetParent(editor.Control("Combo3"));
}
HWND FormAreaOf(const RunningEditor& editor) {
    return GetParent(FormOf(editor));
}

bool HasStyle(HWND window, LONG style) {
    return (GetWindowLongW(window, GWL_STYLE) & style) == style;
}

// The window holds the form at `dpi` and the status line under it as the Qt window does: whole
// where the monitor's area for windows holds them; else it fits that area and the form scrolls
// (`scrolls`). The status line is a row of its own under the form's area, kStatusMargin from
// either side.
void CheckWindowFit(const RunningEditor& editor, int dpi, bool scrolls) {
    RECT client{};
    GetClientRect(editor.window(), &client);
    const PixelBox form = AtDpi(dpi, 0, 0, kFormWidth, kFormHeight);
    const PixelBox line = PlaceOf(editor.Control("statusLine"));
    const int margin = AtDpi(dpi, kStatusMargin, 0, 0, 0).left;
    CHECK(line.height > 0);
    CHECK(line ==
          PixelBox{margin, client.bottom - line.height, client.right - 2 * margin, line.height});
    CHECK(PlaceOf(FormAreaOf(editor)) == PixelBox{0, 0, client.right, line.top});
    CHECK(PlaceOf(FormOf(editor)) == PixelBox{0, 0, form.width, form.height});

    RECT work{}, frame{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    AdjustWindowRectExForDpi(&frame, DWORD(GetWindowLongW(editor.window(), GWL_STYLE)), FALSE,
                             DWORD(GetWindowLongW(editor.window(), GWL_EXSTYLE)), UINT(dpi));
    const Extent available{(work.right - work.left) - (frame.right - frame.left),
                           (work.bottom - work.top) - (frame.bottom - frame.top)};
    const WindowFit fit = FitWindow({form.width, form.height + line.height}, available,
                                    GetSystemMetricsForDpi(SM_CXVSCROLL, UINT(dpi)));
    CHECK(fit.scrolls == scrolls);
    CHECK(Extent{client.right, client.bottom} == fit.size);
    // The player may make a scrolling window larger, up to the form whole; else not at all.
    CHECK(HasStyle(editor.window(), WS_THICKFRAME) == scrolls);
    CHECK(HasStyle(FormAreaOf(editor), WS_VSCROLL) == (form.height > line.top));
}

// The caption of `field` of the emperor's frame at `dpi`; null when none stands at its place.
HWND EmperorCaption(RunningEditor& editor, const EmperorField& field, int dpi) {
    const PixelBox place = AtDpi(dpi, kEmperorFrame.left + field.place.labelLeft,
                                 kEmperorFrame.top + field.place.top + kEmperorRows.labelDrop,
                                 field.place.labelWidth, kEmperorRows.label);
    for (HWND found : editor.ControlsShowing(L"Static", Wide(std::string(field.label)))) {
        if (PlaceOf(found) == place) return found;
    }
    return nullptr;
}

// The captions of the emperor's frame at `dpi` (not 96) are drawn from 宋体's outlines at the
// window's size in pixels: the same pictures as the driver draws in the face GB2312 names, and
// not the boxes a face named with the default character set draws.
void CheckSongCaptions(RunningEditor& editor, int dpi) {
    RedrawWindow(editor.window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const int pixels = int(kFontPointSize * dpi / 72 + 0.5);
    int checked = 0;
    for (const EmperorField& field : kEmperorFields) {
        if (field.place.label < 0 || !field.place.inFrame) continue;
        CAPTURE(std::string(field.label));
        HWND caption = EmperorCaption(editor, field, dpi);
        REQUIRE(caption);
        const Picture shown = ScreenPicture(caption);
        const std::wstring text = Wide(std::string(field.label));
        CHECK(shown.Ink() > 40);
        CHECK(shown == SongCaptionPicture(text, shown.width, shown.height, pixels));
        CHECK(shown !=
              SongCaptionPicture(text, shown.width, shown.height, pixels, DEFAULT_CHARSET));
        ++checked;
    }
    CHECK(checked > 5);
}

// The captions of the emperor's frame at 96 dpi are drawn from the built-in face's bitmaps: the
// same pictures as the driver draws in the face taken from velmora.exe.
void CheckBitmapCaptions(RunningEditor& editor) {
    RedrawWindow(editor.window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (const EmperorField& field : kEmperorFields) {
        if (field.place.label < 0 || !field.place.inFrame) continue;
        CAPTURE(std::string(field.label));
        HWND caption = EmperorCaption(editor, field, 96);
        REQUIRE(caption);
        const Picture shown = ScreenPicture(caption);
        CHECK(shown.Ink() > 20);
        CHECK(shown == CaptionPicture(Wide(std::string(field.label)), shown.width, shown.height));
    }
}

}  // namespace

TEST_CASE("every control stands at its place in twips at 96 dpi") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    CheckWindowFit(editor, 96, false);
    CHECK(!HasStyle(FormAreaOf(editor), WS_HSCROLL));
    CheckEveryPlace(editor, 96);
    // Written out: the slot box and the emperor's name, in pixels.
    CHECK(PlaceOf(editor.Control("Combo3")) == PixelBox{88, 8, 137, 22});
    CHECK(PlaceOf(editor.Control("Text3")) == PixelBox{112, 64, 81, 22});
}

TEST_CASE("the window shows the first slot's save, every panel from the rules") {
    SaveContents contents = DefaultSave(4, 3);
    contents.head.emperorName = "李渊";
    contents.head.eraName = "武德";
    contents.head.attributes[0] = 51;
    contents.head.treasuryCash = -25;
    contents.troops.equipment[6] = 77;
    contents.officials[0].name = "房玄龄";
    contents.officials[0].title = 2;
    contents.officials[0].post = 0;
    contents.officials[0].force = 120;  // shown as 99
    contents.consorts[0].name = "长孙氏";
    contents.consorts[0].appearance = 95;
    contents.children[0].name = "承道";
    contents.regions[0].wealthLevel = 4;
    contents.regions[0].population[0] = 654321;
    const GameFolder game({contents});
    const RunningEditor editor(game.folder.path());
    const SaveDocument document = Loaded(game.bytes[0]);

    // What a player reads, written out.
    CHECK(TextOf(editor.Control("Combo3")) == Wide("存档一"));
    CHECK(TextOf(editor.Control("Text3")) == Wide("李渊"));
    CHECK(TextOf(editor.Control("Text2")) == Wide("武德"));
    CHECK(TextOf(editor.Control("Text1_0")) == L"51");
    CHECK(TextOf(editor.Control("Text13")) == L"-25");
    CHECK(TextOf(editor.Control("Text16_6")) == L"77");
    CHECK(TextOf(editor.Control("Text10_2")) == Wide("上旬"));
    CHECK(LinesOf(editor.Control("List1")).at(0) == Wide("房玄龄"));
    CHECK(TextOf(editor.Control("Frame5")) == Wide("房玄龄属性:"));
    CHECK(TextOf(editor.Control("Text9_2")) == L"99");
    CHECK(SelectedIn(editor.Control("Combo2")) == 2);
    CHECK(TextOf(editor.Control("Label8")) == Wide("宰相"));
    CHECK(TextOf(editor.Control("Text8_1")) == L"95");
    CHECK(LinesOf(editor.Control("List3")).at(0) == Wide("承道"));
    CHECK(TextOf(editor.Control("Frame2")) == Wide("河北属性:"));
    CHECK(SelectedIn(editor.Control("Combo1")) == 4);
    CHECK(TextOf(editor.Control("Text4_0")) == L"654321");

    // Every control as the rules show the document.
    CheckEmperor(editor, document);
    CheckRoster(editor, document, kOfficialFields, kOfficialRoster, kOfficialsLook, 0);
    CheckRoster(editor, document, kConsortFields, kConsortRoster, kConsortsLook, 0);
    CheckRoster(editor, document, kChildFields, kChildRoster, kChildrenLook, 0);
}

TEST_CASE("picking a slot loads it; picking an entry shows it") {
    SaveContents first = DefaultSave(3, 2);
    first.head.emperorName = "世民";
    SaveContents second = DefaultSave(5, 4);
    second.head.emperorName = "李治";
    second.officials[3].name = "长孙忌";
    second.officials[3].loyalty = 66;
    second.consorts[2].name = "武媚娘";
    second.regions[0].population[4] = 4321;
    const GameFolder game({first, second});
    const RunningEditor editor(game.folder.path());
    REQUIRE(TextOf(editor.Control("Text3")) == Wide("世民"));
    // The status line: "12:03:05 已读取存档一 king1.sav".
    const std::wstring loaded = TextOf(editor.Control("statusLine"));
    CHECK(loaded.size() == 8 + Wide(" 已读取存档一 king1.sav").size());
    CHECK(loaded.ends_with(Wide(" 已读取存档一 king1.sav")));

    Pick(editor.Control("Combo3"), 1);
    CHECK(TextOf(editor.Control("Combo3")) == Wide("存档二"));
    CHECK(TextOf(editor.Control("Text3")) == Wide("李治"));
    CHECK(TextOf(editor.Control("Text4_4")) == L"4321");
    CHECK(TextOf(editor.Control("statusLine")).ends_with(Wide(" 已读取存档二 king2.sav")));
    const SaveDocument document = Loaded(game.bytes[1]);
    CheckEmperor(editor, document);
    CheckRoster(editor, document, kOfficialFields, kOfficialRoster, kOfficialsLook, 0);
    CheckRoster(editor, document, kChildFields, kChildRoster, kChildrenLook, 0);

    Pick(editor.Control("List1"), 3);
    CHECK(TextOf(editor.Control("Frame5")) == Wide("长孙忌属性:"));
    CHECK(TextOf(editor.Control("Text9_4")) == L"66");
    CheckRoster(editor, document, kOfficialFields, kOfficialRoster, kOfficialsLook, 3);
    Pick(editor.Control("List2"), 2);
    CHECK(TextOf(editor.Control("Frame4")) == Wide("武媚娘属性:"));
    CheckRoster(editor, document, kConsortFields, kConsortRoster, kConsortsLook, 2);

    // A slot without a save: the lists are empty, and nothing of the other slot is shown as its.
    Pick(editor.Control("Combo3"), 4);
    CHECK(TextOf(editor.Control("Combo3")) == Wide("存档五"));
    CHECK(LinesOf(editor.Control("List1")).empty());
    CHECK(LinesOf(editor.Control("List2")).empty());
    CHECK(LinesOf(editor.Control("List3")).empty());
    CHECK(TextOf(editor.Control("statusLine")) == Wide("存档五没有存档文件"));
}

TEST_CASE("Tab visits the controls in the window's Tab order") {
    const GameFolder game({DefaultSave()});
    const RunningEditor editor(game.folder.path());
    const TabOrder order = WindowTabOrder();
    REQUIRE(order.size() > 2);
    HWND first = editor.Control(order.front());
    REQUIRE(first);
    std::vector<int> visited{GetDlgCtrlID(first)};
    for (HWND at = first; visited.size() < order.size();) {
        at = GetNextDlgTabItem(editor.window(), at, FALSE);
        if (!at || at == first) break;
        visited.push_back(GetDlgCtrlID(at));
    }
    std::vector<int> expected;
    for (const std::string& name : order) expected.push_back(GetDlgCtrlID(editor.Control(name)));
    CHECK(visited == expected);
}

TEST_CASE("captions and boxes are drawn in the built-in face at 96 dpi") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    SetForegroundWindow(editor.window());
    CheckBitmapCaptions(editor);
    // The boxes' text has ink: the emperor's name against an empty box of the same size.
    HWND name = editor.Control("Text3");
    const int inkWithName = ScreenPicture(name).Ink();
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    UpdateWindow(name);
    CHECK(inkWithName > ScreenPicture(name).Ink() + 20);
}

TEST_CASE("最佳值 puts the best values into the boxes, and the caption says edits are unwritten") {
    SaveContents contents = DefaultSave();
    contents.head.attributes[3] = 1200;  // above 999: kept
    const GameFolder game({contents});
    const RunningEditor editor(game.folder.path());
    SaveDocument document = Loaded(game.bytes[0]);
    CHECK(TextOf(editor.window()) == L"Velmora");

    // The emperor: each box as EmperorBestValues answers for the texts shown.
    EmperorInput shown;
    for (const auto& texts : {ReadEmperorHead(document.Head()), TroopsTexts(*document.Troops())}) {
        for (const auto& [box, text] : texts) shown[std::size_t(box)] = text;
    }
    Click(editor.Control("Command9"));
    std::map<EmperorBox, std::string> best;
    for (const auto& [box, text] : EmperorBestValues(shown)) best[box] = text;
    REQUIRE(!best.empty());
    for (const EmperorField& field : kEmperorFields) {
        CAPTURE(NameOf(field.place));
        const auto found = best.find(field.box);
        const std::string expected =
            found != best.end() ? found->second : shown[std::size_t(field.box)];
        CHECK(TextOf(editor.Control(NameOf(field.place))) == WideFromGb(expected));
    }
    CHECK(TextOf(editor.Control("Text1_3")) == L"1200");
    CHECK(TextOf(editor.Control("Text1_5")) == L"500");
    CHECK(TextOf(editor.window()) == L"Velmora *");

    // The official shown: the rows with a best value.
    Click(editor.Control("Command10"));
    for (const auto& [box, text] : ApplyOfficialBestValues(document, 0)) {
        const OfficialField& field = OfficialFieldOf(box);
        CAPTURE(NameOf(field.place));
        CHECK(TextOf(editor.Control(NameOf(field.place))) == WideFromGb(text));
    }

    // The region shown: each building one level more, twice for two clicks.
    const RegionTexts before = RegionTextsOf(*ReadRegion(*document.Region(0)));
    RegionTexts twice = before;
    ApplyRegionBestValues(twice);
    ApplyRegionBestValues(twice);
    Click(editor.Control("Command8"));
    Click(editor.Control("Command8"));
    for (const RegionField& field : kRegionFields) {
        if (field.rule == RegionRule::kWealthLevel) continue;
        CAPTURE(NameOf(field.place));
        CHECK(TextOf(editor.Control(NameOf(field.place))) ==
              WideFromGb(twice[std::size_t(field.box)]));
    }
    CHECK(TextOf(editor.Control("Text5_0")) ==
          std::to_wstring(std::stoi(before[std::size_t(RegionBox::kTemples)]) + 2));
}

TEST_CASE("修改 writes the panel's fields at their offsets and nothing else") {
    const GameFolder game({DefaultSave(3, 2)});
    RunningEditor editor(game.folder.path());
    const std::filesystem::path save = game.folder.path() / "king1.sav";

    Type(editor.Control("Text1_0"), L"45");  // the emperor's age
    CHECK(TextOf(editor.window()) == L"Velmora *");
    CHECK(editor.ClickMayAsk(editor.Control("Command1")) == nullptr);
    std::vector<std::uint8_t> bytes = ReadBytes(save);
    // 28 became 45: the low byte of the age only.
    CHECK(Listed(ChangedOffsets(game.bytes[0], bytes)) == Listed({AttributeOffset(0)}));
    CHECK(bytes[std::size_t(AttributeOffset(0))] == 45);
    CHECK(bytes[std::size_t(AttributeOffset(0)) + 1] == 0);
    CHECK(TextOf(editor.window()) == L"Velmora");
    CHECK(TextOf(editor.Control("statusLine")).find(Wide("已写入 king1.sav")) !=
          std::wstring::npos);

    // The second official's intelligence.
    Pick(editor.Control("List1"), 1);
    Type(editor.Control("Text9_1"), L"88");
    CHECK(editor.ClickMayAsk(editor.Control("Command3")) == nullptr);
    const std::vector<std::uint8_t> before = bytes;
    bytes = ReadBytes(save);
    const OfficialField& intelligence = OfficialFieldOf(OfficialBox::kIntelligence);
    const int at = OfficialRecordOffset(1) + intelligence.offset;
    CHECK(Listed(ChangedOffsets(before, bytes)) == Listed({at}));
    CHECK(bytes[std::size_t(at)] == 88);

    // The region shown after a click on its button: its wealth level taken from the list.
    Click(editor.Control("Command2_3"));
    CHECK(TextOf(editor.Control("Frame2")) == Wide("江南属性:"));
    Pick(editor.Control("Combo1"), 4);
    CHECK(editor.ClickMayAsk(editor.Control("Command6")) == nullptr);
    const std::vector<std::uint8_t> third = ReadBytes(save);
    const SaveDocument document = Loaded(third);
    REQUIRE(ReadRegion(*document.Region(3)));
    CHECK((*ReadRegion(*document.Region(3)))[std::size_t(RegionBox::kWealth)] == 4);
    CHECK(ChangedOffsets(bytes, third).size() == 1);
}

TEST_CASE("a refusal says why in a message box and writes nothing") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    Type(editor.Control("Text1_0"), L"abc");
    HWND box = editor.ClickMayAsk(editor.Control("Command1"));
    REQUIRE(box);
    CHECK(TextOf(box) == Wide(std::string(kMessageTitle)));
    const std::wstring message = RunningEditor::ReadAndClose(box);
    CHECK(message.find(Wide("年龄")) != std::wstring::npos);
    CHECK(TextOf(editor.Control("statusLine")) == message);
    CHECK(ReadBytes(game.folder.path() / "king1.sav") == game.bytes[0]);
}

TEST_CASE("unwritten edits are dropped only when the player says 放弃") {
    SaveContents second = DefaultSave();
    second.head.emperorName = "李治";
    const GameFolder game({DefaultSave(), second});
    RunningEditor editor(game.folder.path());
    Type(editor.Control("Text1_0"), L"46");

    HWND question = editor.PickMayAsk(editor.Control("Combo3"), 1);
    REQUIRE(question);
    CHECK(RunningEditor::ReadAndClose(question, IDCANCEL) == Wide("有未写入的修改，放弃吗？"));
    CHECK(TextOf(editor.Control("Combo3")) == Wide("存档一"));
    CHECK(TextOf(editor.Control("Text1_0")) == L"46");
    CHECK(TextOf(editor.window()) == L"Velmora *");

    // A wheel notch toward the player over the slot box's field picks the next slot, asking
    // first too.
    question = editor.WheelMayAsk(GetWindow(editor.Control("Combo3"), GW_CHILD), -WHEEL_DELTA);
    REQUIRE(question);
    CHECK(RunningEditor::ReadAndClose(question, IDOK) == Wide("有未写入的修改，放弃吗？"));
    CHECK(TextOf(editor.Control("Combo3")) == Wide("存档二"));
    CHECK(TextOf(editor.Control("Text3")) == Wide("李治"));
    CHECK(TextOf(editor.window()) == L"Velmora");
}

namespace {

// The text boxes of the window's form (the drop-downs' own fields are theirs, not the form's).
std::vector<HWND> BoxesOf(const RunningEditor& editor) {
    std::vector<HWND> boxes;
    for (HWND child = GetWindow(FormOf(editor), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (IsOfClass(child, L"Edit")) boxes.push_back(child);
    }
    return boxes;
}

// Every "修改" and "最佳值" of the window, by name.
std::vector<std::string> WriteButtons() {
    return {ObjectName(kEmperorBestValues),        ObjectName(kEmperorModify),
            ObjectName(kOfficialsLook.bestValues), ObjectName(kOfficialsLook.modify),
            ObjectName(kConsortsLook.modify),      ObjectName(kChildrenLook.modify),
            ObjectName(kRegionBestValues),         ObjectName(kRegionModify)};
}

std::string NameOf(HWND control) {
    return std::to_string(GetDlgCtrlID(control));
}

// Nothing of a save is shown and nothing can be edited or written: every box, list, frame title
// and drop-down empty, every box and drop-down and every "修改" and "最佳值" disabled.
void CheckShowsNothing(const RunningEditor& editor) {
    const std::vector<HWND> boxes = BoxesOf(editor);
    CHECK(boxes.size() > 40);
    for (HWND box : boxes) {
        CAPTURE(NameOf(box));
        CHECK(TextOf(box).empty());
        CHECK(!IsWindowEnabled(box));
    }
    for (const char* list : {"List1", "List2", "List3"}) {
        CHECK(LinesOf(editor.Control(list)).empty());
    }
    for (const char* frame : {"Frame5", "Frame4", "Frame3"}) {
        CHECK(TextOf(editor.Control(frame)).empty());
    }
    for (const char* dropDown : {"Combo1", "Combo2"}) {
        CAPTURE(dropDown);
        CHECK(TextOf(editor.Control(dropDown)).empty());
        CHECK(!IsWindowEnabled(editor.Control(dropDown)));
    }
    CHECK(TextOf(editor.Control("Label8")).empty());
    for (const std::string& button : WriteButtons()) {
        CAPTURE(button);
        CHECK(!IsWindowEnabled(editor.Control(button)));
    }
    CHECK(TextOf(editor.window()) == L"Velmora");
}

// A whole save shown: every box, drop-down and button enabled, the boxes taking typing.
void CheckTakesEverything(const RunningEditor& editor) {
    for (HWND box : BoxesOf(editor)) {
        CAPTURE(NameOf(box));
        CHECK(IsWindowEnabled(box));
    }
    for (const char* box : {"Text1_0", "Text3", "Text7", "Text9_1", "Text8_0", "Text6_0"}) {
        CAPTURE(box);
        CHECK(!IsReadOnly(editor.Control(box)));
    }
    CHECK(IsWindowEnabled(editor.Control("Combo1")));
    CHECK(IsWindowEnabled(editor.Control("Combo2")));
    for (const std::string& button : WriteButtons()) {
        CAPTURE(button);
        CHECK(IsWindowEnabled(editor.Control(button)));
    }
}

}  // namespace

TEST_CASE("a slot without a save, a file that is no save, a save cut short, then a whole one") {
    SaveContents whole = DefaultSave(5, 3);
    whole.head.emperorName = "世民";
    whole.troops.centralSoldiers = 30000;
    SaveContents cut = DefaultSave(5, 3);
    cut.head.emperorName = "隆基";
    cut.head.attributes[0] = 45;
    const GameFolder game({whole});
    const std::filesystem::path dir = game.folder.path();
    const std::string script = "#!/bin/sh\nexec wine sking.exe\n";
    const std::vector<std::uint8_t> notASave(script.begin(), script.end());
    WriteBytes(dir / "king3.sav", notASave);
    std::vector<std::uint8_t> cutBytes = BuildSave(cut);
    cutBytes.resize(std::size_t(BuiltChildBase(cut)) + 21 + 10);  // inside the second child
    WriteBytes(dir / "king4.sav", cutBytes);
    RunningEditor editor(dir);
    REQUIRE(TextOf(editor.Control("Text3")) == Wide("世民"));
    CheckTakesEverything(editor);

    // No save file, then a file that is no save: nothing shown, nothing to edit or write.
    {
        CHECK(editor.PickMayAsk(editor.Control("Combo3"), 1) == nullptr);
        CHECK(TextOf(editor.Control("statusLine")) == Wide("存档二没有存档文件"));
        CheckShowsNothing(editor);
        CHECK(!std::filesystem::exists(dir / "king2.sav"));

        CHECK(editor.PickMayAsk(editor.Control("Combo3"), 2) == nullptr);
        CHECK(TextOf(editor.Control("statusLine")) == Wide("king3.sav 不像是存档文件"));
        CheckShowsNothing(editor);
        CHECK(ReadBytes(dir / "king3.sav") == notASave);
    }
    // A save cut inside the children: shown as far as it was read, nothing of it taking edits.
    {
        CHECK(editor.PickMayAsk(editor.Control("Combo3"), 3) == nullptr);
        CHECK(TextOf(editor.Control("statusLine")).substr(9) ==
              Wide("已读取存档四 king4.sav，存档未完整读取，只显示读到的部分"));
        // The head is shown, and takes no typing: nothing of this file is ever written.
        HWND age = editor.Control("Text1_0");
        CHECK(TextOf(editor.Control("Text3")) == Wide("隆基"));
        CHECK(TextOf(age) == L"45");
        CHECK(IsWindowEnabled(age));
        CHECK(IsReadOnly(age));
        TypeKeys(age, L"7");
        CHECK(TextOf(age) == L"45");
        CHECK(TextOf(editor.window()) == L"Velmora");
        // The troops lie after the children: not read, emptied and disabled.
        for (const char* box : {"Text7", "Text16_0", "Text16_6"}) {
            CAPTURE(box);
            CHECK(TextOf(editor.Control(box)).empty());
            CHECK(!IsWindowEnabled(editor.Control(box)));
        }
        // The officials and consorts, read whole, show their first entry read-only; the children
        // list the one read, their frame emptied and disabled.
        const SaveDocument document = Loaded(cutBytes);
        CheckRoster(editor, document, kOfficialFields, kOfficialRoster, kOfficialsLook, 0);
        CheckRoster(editor, document, kConsortFields, kConsortRoster, kConsortsLook, 0);
        CHECK(LinesOf(editor.Control("List3")).size() == 1);
        CHECK(TextOf(editor.Control("Frame3")).empty());
        for (const auto* look : {&kOfficialsLook, &kConsortsLook, &kChildrenLook}) {
            const bool read = look != &kChildrenLook;
            for (HWND box : BoxesOf(editor)) {
                const PixelBox at = PlaceOf(box);
                const PixelBox frame = PlaceOf(editor.Control(ObjectName(look->frame)));
                if (at.left < frame.left || at.top < frame.top ||
                    at.left >= frame.left + frame.width || at.top >= frame.top + frame.height) {
                    continue;
                }
                CAPTURE(NameOf(box));
                CHECK(IsWindowEnabled(box) == read);
                CHECK(IsReadOnly(box));
                CHECK(TextOf(box).empty() == !read);
            }
        }
        HWND force = editor.Control("Text9_2");
        const std::wstring before = TextOf(force);
        TypeKeys(force, L"1");
        CHECK(TextOf(force) == before);
        CHECK(!IsWindowEnabled(editor.Control("Combo2")));
        CHECK(!IsWindowEnabled(editor.Control("Combo1")));
        CHECK(TextOf(editor.Control("Text4_0")).empty());
        // Only the rosters read whole have a "修改", which says why it writes nothing.
        const std::vector<std::string> enabled{ObjectName(kOfficialsLook.modify),
                                               ObjectName(kConsortsLook.modify)};
        for (const std::string& button : WriteButtons()) {
            CAPTURE(button);
            CHECK(bool(IsWindowEnabled(editor.Control(button))) ==
                  (std::find(enabled.begin(), enabled.end(), button) != enabled.end()));
        }
        for (const std::string& button : enabled) {
            HWND box = editor.ClickMayAsk(editor.Control(button));
            REQUIRE(box);
            CHECK(RunningEditor::ReadAndClose(box) == Wide("king4.sav 不像是存档文件，未作修改"));
        }
        CHECK(ReadBytes(dir / "king4.sav") == cutBytes);
    }
    CHECK(!std::filesystem::exists(dir / "backups"));

    // A whole save picked next takes everything again.
    CHECK(editor.PickMayAsk(editor.Control("Combo3"), 0) == nullptr);
    CHECK(TextOf(editor.Control("Text3")) == Wide("世民"));
    CHECK(TextOf(editor.Control("Text7")) == L"30000");
    CHECK(LinesOf(editor.Control("List1")).size() == 5);
    CHECK(!TextOf(editor.Control("Frame5")).empty());
    CHECK(!TextOf(editor.Control("Combo2")).empty());
    CheckTakesEverything(editor);
    HWND age = editor.Control("Text1_0");
    TypeKeys(age, L"33");
    CHECK(TextOf(age) == L"33");
    CHECK(TextOf(editor.window()) == L"Velmora *");
}

TEST_CASE("at the start without king1.sav the initial texts stay and nothing can be written") {
    TempFolder folder;
    WriteBytes(folder.path() / "king2.sav", BuildSave(DefaultSave()));
    const RunningEditor editor(folder.path());
    for (const auto& [box, initial] :
         std::vector<std::pair<const char*, const wchar_t*>>{{"Text3", L"Text3"},
                                                             {"Text1_0", L"Text1"},
                                                             {"Text7", L"Text7"},
                                                             {"Text9_0", L"Text9"},
                                                             {"Text4_0", L"Text4"}}) {
        CAPTURE(box);
        CHECK(TextOf(editor.Control(box)) == initial);
        CHECK(!IsWindowEnabled(editor.Control(box)));
    }
    CHECK(TextOf(editor.Control("statusLine")) == Wide("存档一没有存档文件"));
    for (const std::string& button : WriteButtons()) {
        CAPTURE(button);
        CHECK(!IsWindowEnabled(editor.Control(button)));
    }
}

TEST_CASE("修改 after the game saved the slot writes nothing and says why") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    const std::filesystem::path save = game.folder.path() / "king1.sav";
    std::vector<std::uint8_t> saved = game.bytes[0];
    saved[std::size_t(AttributeOffset(1))] ^= 0x01;  // the game's own change, while the editor runs
    WriteBytes(save, saved);

    Type(editor.Control("Text1_0"), L"45");
    HWND box = editor.ClickMayAsk(editor.Control("Command1"));
    REQUIRE(box);
    const std::wstring message = Wide(CommitMessage({CommitStatus::kChangedOnDisk, 0}, save));
    CHECK(RunningEditor::ReadAndClose(box) == message);
    CHECK(ReadBytes(save) == saved);
}

TEST_CASE("velmora.exe's manifest makes it aware of each monitor's dpi") {
    // Read as the loader reads it: the activation context of the program's first manifest.
    const std::wstring program = EditorProgram().wstring();
    ACTCTXW description{};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.lpSource = program.c_str();
    description.lpResourceName = MAKEINTRESOURCEW(1);
    HANDLE context = CreateActCtxW(&description);
    REQUIRE(context != INVALID_HANDLE_VALUE);
    const auto setting = [context](const wchar_t* space, const wchar_t* name) {
        wchar_t value[64] = {};
        SIZE_T written = 0;
        if (!QueryActCtxSettingsW(0, context, space, name, value, 64, &written)) {
            return std::wstring(L"(none)");
        }
        return std::wstring(value);
    };
    // Windows 10 1703 and later: per monitor, version 2, else version 1; before: per monitor.
    CHECK(setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness") ==
          L"PerMonitorV2, PerMonitor");
    CHECK(setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware") ==
          L"true/pm");
    ReleaseActCtx(context);
}

TEST_CASE("on WM_DPICHANGED every control, font and the window's size follow the new dpi") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    // The window is moved where the system suggests, on the monitor's area for windows.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT suggested{work.left + 8, work.top + 4, work.left + 1000, work.top + 900};
    editor.SendWithData(editor.window(), WM_DPICHANGED, MAKEWPARAM(192, 192), suggested);
    RECT moved{};
    GetWindowRect(editor.window(), &moved);
    CHECK(moved.left == suggested.left);
    CHECK(moved.top == suggested.top);
    CheckWindowFit(editor, 192, true);
    CheckEveryPlace(editor, 192);
    CheckSongCaptions(editor, 192);

    // Back at 96 dpi: whole again, the frame fixed, the text drawn from the bitmaps again.
    editor.SendWithData(editor.window(), WM_DPICHANGED, MAKEWPARAM(96, 96), suggested);
    CheckWindowFit(editor, 96, false);
    CheckEveryPlace(editor, 96);
    CheckBitmapCaptions(editor);
}

TEST_CASE("at 192 dpi the wheel scrolls the form, and a narrower window scrolls it sideways") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    editor.SendWithData(editor.window(), WM_DPICHANGED, MAKEWPARAM(192, 192), work);
    HWND form = FormOf(editor);
    HWND area = FormAreaOf(editor);
    // As many lines a notch as the system says, a line 20 pixels at 96 dpi.
    UINT lines = 0, columns = 0;
    REQUIRE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    REQUIRE(SystemParametersInfoW(SPI_GETWHEELSCROLLCHARS, 0, &columns, 0));
    const int down = static_cast<int>(lines) * 40, across = static_cast<int>(columns) * 40;
    REQUIRE(down > 0);
    // The wheel's message is posted to the control under the mouse, as the system does; the
    // form is watched until it moves.
    const auto turn = [form](HWND control, UINT message, int delta) {
        const PixelBox before = PlaceOf(form);
        PostMessageW(control, message, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        for (int waited = 0; PlaceOf(form) == before && waited < 5000; waited += 5) Sleep(5);
    };

    // Over a box: a notch toward the player, a touchpad's thirds of a notch, a notch back.
    HWND name = editor.Control("Text3");
    turn(name, WM_MOUSEWHEEL, -WHEEL_DELTA);
    CHECK(PlaceOf(form).top == -down);
    for (int third = 0; third < 3; ++third) turn(name, WM_MOUSEWHEEL, -WHEEL_DELTA / 3);
    CHECK(PlaceOf(form).top == -2 * down);
    // A list keeps the notch turned over it: only the box's notch back that follows moves the
    // form.
    HWND officials = editor.Control("List1");
    PostMessageW(officials, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    turn(name, WM_MOUSEWHEEL, WHEEL_DELTA);
    CHECK(PlaceOf(form).top == -down);

    // Half as wide, the form scrolls sideways too; as wide again, no longer.
    RECT outer{};
    GetWindowRect(editor.window(), &outer);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const auto resize = [&](int newWidth) {
        SetWindowPos(editor.window(), nullptr, 0, 0, newWidth, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const bool scrollsSideways = HasStyle(area, WS_HSCROLL);
    resize(width / 2);
    REQUIRE(HasStyle(area, WS_HSCROLL));
    CHECK(HasStyle(area, WS_VSCROLL));
    CHECK(PlaceOf(form).top == -down);
    turn(name, WM_MOUSEHWHEEL, WHEEL_DELTA);
    CHECK(PlaceOf(form).left == -across);
    resize(width);
    CHECK(HasStyle(area, WS_HSCROLL) == scrollsSideways);
    if (!scrollsSideways) CHECK(PlaceOf(form).left == 0);
}

TEST_SUITE("192 dpi") {
    // Runs alone (its own CTest entry), as it sets wine's dpi for the editor it starts.
    TEST_CASE(
        "at 192 dpi the controls stand at their twips, text is drawn in outlines, the form "
        "scrolls" *
        doctest::skip()) {
        const ScreenDpi highDpi(192);
        const GameFolder game({DefaultSave()});
        RunningEditor editor(game.folder.path());
        // 1080 pixels do not hold the form at 192 dpi, 1284 pixels high.
        CheckWindowFit(editor, 192, true);
        CheckEveryPlace(editor, 192);
        // Written out: the slot box and the emperor's name, in pixels.
        CHECK(PlaceOf(editor.Control("Combo3")) == PixelBox{176, 16, 274, 44});
        CHECK(PlaceOf(editor.Control("Text3")) == PixelBox{224, 128, 162, 44});
        SetForegroundWindow(editor.window());
        CheckSongCaptions(editor, 192);
        // The boxes' text has ink: the emperor's name against an empty box of the same size.
        HWND name = editor.Control("Text3");
        const int inkWithName = ScreenPicture(name).Ink();
        Type(name, L"");
        CHECK(inkWithName > ScreenPicture(name).Ink() + 40);

        // Scrolled to the bottom: the form's lowest edge at the area's, the status line in its
        // place.
        HWND area = FormAreaOf(editor);
        const PixelBox line = PlaceOf(editor.Control("statusLine"));
        const PixelBox form = AtDpi(192, 0, 0, kFormWidth, kFormHeight);
        RECT shown{};
        GetClientRect(area, &shown);
        REQUIRE(shown.bottom < form.height);
        SendMessageW(area, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
        CHECK(PlaceOf(FormOf(editor)).top == shown.bottom - form.height);
        CHECK(PlaceOf(editor.Control("Combo3")).top ==
              shown.bottom - form.height + LookAt(192, kSlotBox).top);
        CHECK(PlaceOf(editor.Control("statusLine")) == line);
        SendMessageW(area, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        CHECK(PlaceOf(FormOf(editor)).top == 0);

        // Tab reaches each stop in turn, scrolled into view whole, as in the Qt window.
        const PixelBox view = PlaceOf(area);
        bool scrolled = false;
        for (std::size_t stop = 0; stop < WindowTabOrder().size(); ++stop) {
            HWND focus = editor.PressTab();
            REQUIRE(focus);
            CAPTURE(GetDlgCtrlID(focus));
            const PixelBox place = PlaceOf(focus);
            CHECK(place.top >= view.top);
            CHECK(place.top + place.height <= view.top + shown.bottom);
            CHECK(place.left + place.width <= view.left + shown.right);
            scrolled = scrolled || PlaceOf(FormOf(editor)).top < 0;
        }
        CHECK(scrolled);
    }
}

namespace {

// The window loses and regains the activation, as when the player went to the game and came back.
void LeaveAndReturn(const RunningEditor& editor) {
    SendMessageW(editor.window(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    SendMessageW(editor.window(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
}

}  // namespace

TEST_CASE("back in the window, the slot is read again only when the game saved meanwhile") {
    SaveContents first = DefaultSave(3, 2);
    first.head.attributes[0] = 28;
    const GameFolder game({first});
    const std::filesystem::path save = game.folder.path() / "king1.sav";
    RunningEditor editor(game.folder.path());
    REQUIRE(LinesOf(editor.Control("List1")).at(0) == Wide("房玄龄"));
    HWND age = editor.Control("Text1_0");
    Type(age, L"55");
    Type(editor.Control("Text9_1"), L"77");  // the first official's intelligence

    // Back without a save of the game's: the edits stay.
    const std::wstring loaded = TextOf(editor.Control("statusLine"));
    LeaveAndReturn(editor);
    CHECK(TextOf(age) == L"55");
    CHECK(TextOf(editor.Control("statusLine")) == loaded);

    // The game saved while the window stayed active (a repaint, no return): nothing is read.
    SaveContents saved = first;
    saved.head.attributes[0] = 61;
    saved.officials[0].name = "杜如晦";
    WriteBytes(save, BuildSave(saved));
    SendMessageW(editor.window(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    CHECK(TextOf(age) == L"55");
    CHECK(TextOf(editor.window()) == L"Velmora *");

    // Back after the game saved: the new values, and the panels whose edits were dropped named.
    LeaveAndReturn(editor);
    CHECK(TextOf(age) == L"61");
    CHECK(LinesOf(editor.Control("List1")).at(0) == Wide("杜如晦"));
    CHECK(TextOf(editor.Control("Text9_1")) != L"77");
    const std::wstring status = TextOf(editor.Control("statusLine"));
    CHECK(status.ends_with(Wide(" 已读取存档一 king1.sav；皇帝、官员未写入的修改已放弃")));
    CHECK(TextOf(editor.window()) == L"Velmora");
    CHECK(ReadBytes(save) == BuildSave(saved));
}

TEST_CASE("启动游戏 starts sking.exe minimized in the game folder, or says it is missing") {
    const GameFolder game({DefaultSave()});
    RunningEditor editor(game.folder.path());
    HWND start = editor.Control(ObjectName(kStartGame));
    REQUIRE(TextOf(start) == Wide("启动游戏"));

    HWND box = editor.ClickMayAsk(start);
    REQUIRE(box);
    CHECK(TextOf(box) == Wide(std::string(kMessageTitle)));
    CHECK(RunningEditor::ReadAndClose(box) == Wide("找不到 sking.exe"));
    CHECK(!std::filesystem::exists(game.folder.path() / "started.txt"));

    std::filesystem::copy_file(FAKE_GAME, game.folder.path() / "sking.exe");
    CHECK(editor.ClickMayAsk(start) == nullptr);
    const std::optional<Started> started = WaitForStart(game.folder.path());
    REQUIRE(started);
    CHECK(started->show == SW_SHOWMINIMIZED);
    const std::u8string folder = std::filesystem::canonical(game.folder.path()).u8string();
    CHECK(started->folder == std::string(folder.begin(), folder.end()));
}

namespace {

// APPDATA, where the editor keeps velmora.ini, is `folder` for the editors started meanwhile.
class AppDataIn {
  public:
    explicit AppDataIn(const std::filesystem::path& folder) {
        wchar_t old[MAX_PATH] = {};
        if (GetEnvironmentVariableW(L"APPDATA", old, MAX_PATH) > 0) old_ = old;
        SetEnvironmentVariableW(L"APPDATA", folder.c_str());
    }
    ~AppDataIn() { SetEnvironmentVariableW(L"APPDATA", old_ ? old_->c_str() : nullptr); }
    AppDataIn(const AppDataIn&) = delete;
    AppDataIn& operator=(const AppDataIn&) = delete;

  private:
    std::optional<std::wstring> old_;
};

// A copy of velmora.exe in `folder`.
std::filesystem::path EditorIn(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(EditorProgram(), folder / "velmora.exe",
                               std::filesystem::copy_options::overwrite_existing);
    return folder / "velmora.exe";
}

// `text` as UTF-16LE bytes.
std::vector<std::uint8_t> Utf16Bytes(const std::wstring& text) {
    std::vector<std::uint8_t> bytes;
    for (wchar_t unit : text) {
        bytes.push_back(std::uint8_t(unit & 0xFF));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

}  // namespace

TEST_CASE("velmora.ini keeps the game folder in UTF-16, in a folder named in Chinese") {
    const TempFolder root;
    const std::filesystem::path ini = root.path() / Wide("应用 数据") / L"Velmora" / L"velmora.ini";
    const std::filesystem::path game = root.path() / Wide("大唐 游戏");
    CHECK(!win32::RememberedFolder(ini));
    REQUIRE(win32::RememberFolder(ini, game));
    CHECK(ReadBytes(ini) ==
          Utf16Bytes(L"\xFEFF[Velmora]\r\ngameFolder=" + game.wstring() + L"\r\n"));
    CHECK(win32::RememberedFolder(ini) == game);
    // Another pick replaces it.
    REQUIRE(win32::RememberFolder(ini, root.path()));
    CHECK(win32::RememberedFolder(ini) == root.path());
}

TEST_CASE("without a folder named: the editor's own when the game is there, else the remembered") {
    const TempFolder root;
    const std::filesystem::path appData = root.path() / Wide("应用 数据");
    const AppDataIn settings(appData);
    SaveContents own = DefaultSave();
    own.head.emperorName = "李渊";
    SaveContents remembered = DefaultSave();
    remembered.head.emperorName = "李治";
    const std::filesystem::path ownFolder = root.path() / Wide("游戏 一");
    const std::filesystem::path rememberedFolder = root.path() / Wide("大唐 游戏");
    const std::filesystem::path elsewhere = root.path() / Wide("编辑器");
    std::filesystem::create_directories(rememberedFolder);
    std::filesystem::create_directories(ownFolder);
    WriteBytes(ownFolder / "king1.sav", BuildSave(own));
    WriteBytes(rememberedFolder / "king1.sav", BuildSave(remembered));
    REQUIRE(win32::RememberFolder(appData / L"Velmora" / L"velmora.ini", rememberedFolder));

    // The game lies beside the editor: that folder, whatever is remembered.
    {
        const RunningEditor editor(EditorIn(ownFolder), std::nullopt);
        REQUIRE(editor.window());
        CHECK(TextOf(editor.Control("Text3")) == Wide("李渊"));
    }
    // Elsewhere: the folder velmora.ini remembers.
    {
        const RunningEditor editor(EditorIn(elsewhere), std::nullopt);
        REQUIRE(editor.window());
        CHECK(TextOf(editor.Control("Text3")) == Wide("李治"));
    }
    // The remembered folder holds the game no more: the folder dialog asks, opened there, and
    // its Cancel ends the editor without a window.
    std::filesystem::remove(rememberedFolder / "king1.sav");
    {
        RunningEditor editor(elsewhere / "velmora.exe", std::nullopt);
        CHECK(!editor.window());
        HWND dialog = editor.OpenBox();
        REQUIRE(dialog);
        CHECK(TextOf(dialog) == Wide(std::string(kPickGameFolder)));
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        CHECK(editor.ExitCode(30000) == DWORD(1));
    }
}

TEST_CASE("a folder named that holds no game: a message box says so and the editor ends") {
    const TempFolder root;
    const std::filesystem::path empty = root.path() / Wide("空 文件夹");
    std::filesystem::create_directories(empty);
    RunningEditor editor(EditorProgram(), empty);
    CHECK(!editor.window());
    HWND box = editor.OpenBox();
    REQUIRE(box);
    CHECK(TextOf(box) == Wide(std::string(kMessageTitle)));
    CHECK(RunningEditor::ReadAndClose(box) == empty.wstring() + Wide(std::string(kNoGameIn)));
    CHECK(editor.ExitCode(30000) == DWORD(2));
}
