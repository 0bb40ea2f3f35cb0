// A write-back round trip on a fuzzed save: load it, type fuzzed texts into one panel's boxes
// through the panel's rules, build the patch and apply it to the bytes in memory. Only bytes of the
// fields the panel names for the edited record may change, and a reload shows the values written.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "core/number_text.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "fuzz/write_back_input.h"
#include "panels/children/child_roster.h"
#include "panels/consorts/consort_roster.h"
#include "panels/emperor/emperor_block.h"
#include "panels/officials/official_roster.h"
#include "panels/regions/region_record.h"

namespace {

using namespace velmora;
using fuzz::kTextCount;
using Bytes = std::vector<std::uint8_t>;
using Texts = std::vector<std::string>;

void Check(bool condition) {
    if (!condition) std::abort();
}

// What the player typed: the fuzzed text of a box, or the box's text as shown when that is empty.
std::string Typed(const Texts& texts, int box, const std::string& shown) {
    return texts[box].empty() ? shown : texts[box];
}
bool BestValues(const Texts& texts) {
    return !texts[kTextCount - 1].empty() && (texts[kTextCount - 1][0] & 1);
}
int Pick(const Texts& texts, int entries) {
    const std::string& control = texts[kTextCount - 1];
    return control.size() > 1 ? static_cast<unsigned char>(control[1]) % (entries + 1) - 1 : -1;
}

// The offsets `first` + each of `fields` (first byte, width).
std::set<int> FieldBytes(int first, std::initializer_list<std::pair<int, int>> fields) {
    std::set<int> offsets;
    for (const auto& [start, width] : fields) {
        for (int i = 0; i < width; ++i) offsets.insert(first + start + i);
    }
    return offsets;
}

// The bytes of every row of the field table `fields` in the record at file offset `record`.
template <typename Fields>
std::set<int> RowBytes(int record, const Fields& fields) {
    std::set<int> offsets;
    for (const auto& field : fields) {
        offsets.merge(FieldBytes(record, {{field.offset, velmora::FieldBytes(field.kind)}}));
    }
    return offsets;
}

// True when the name field of `kind` at file offset `at` holds the same bytes in `before` and
// `after`: an untouched name keeps its bytes.
bool KeepsName(const Bytes& before, const Bytes& after, int at, FieldKind kind) {
    const auto first = before.begin() + at;
    return std::equal(first, first + velmora::FieldBytes(kind), after.begin() + at);
}

// The patch applied to a copy of `bytes`, checked to touch only `allowed`; nullopt when the
// patch does not fit the file (the write-back refuses then and writes nothing).
std::optional<SaveFile> Apply(const Bytes& bytes, const SavePatch& patch,
                              const std::set<int>& allowed) {
    for (int offset : patch.Offsets()) Check(allowed.contains(offset));
    if (!patch.FitsFileOf(bytes.size())) return std::nullopt;
    Bytes after = bytes;
    patch.ApplyTo(after);
    return SaveFile(std::move(after));
}

// The text a load shows in `box`; empty when it shows none.
std::string Shown(const EmperorTexts& texts, EmperorBox box) {
    for (const auto& [b, text] : texts) {
        if (b == box) return text;
    }
    return {};
}

std::string ShownNumber(const std::string& text, IntWidth width) {
    return std::to_string(*ParseField(text, width));
}

void Emperor(const SaveDocument& loaded, const Texts& texts) {
    if (loaded.stage() < LoadStage::kTroops) return;
    SaveDocument document = loaded;
    EmperorInput input;
    for (const auto& shown : {ReadEmperorHead(document.Head()), TroopsTexts(*document.Troops())}) {
        for (const auto& [box, text] : shown) input[static_cast<std::size_t>(box)] = text;
    }
    if (BestValues(texts)) {
        for (const auto& [box, text] : EmperorBestValues(input))
            input[static_cast<std::size_t>(box)] = text;
    }
    for (int box = 0; box < kEmperorBoxCount; ++box) {
        input[box] = Typed(texts, box, input[box]);
        if (IsName(EmperorFieldOf(EmperorBox(box)).kind) && !texts[box].empty()) {
            EditEmperorName(document, EmperorBox(box), input[box]);
        }
    }
    const WriteAnswer answer = WriteEmperor(document, input);
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) return;

    const SaveLayout& at = loaded.layout();
    std::set<int> allowed = FieldBytes(0, {{head::kEraNameCopy, 4},
                                           {head::kEraName, 4},
                                           {head::kEmperorName, 4},
                                           {head::kAttributes, 2 * head::kAttributeCount},
                                           {head::kTreasuryCash, 4},
                                           {head::kLabourers, 2},
                                           {at.troopsOffset, 2},
                                           {at.equipmentOffset, 2 * kEquipmentCount}});
    if (!document.EditedName(head::kEmperorName)) {  // an untouched name keeps its bytes
        for (int i = 0; i < 4; ++i) allowed.erase(head::kEmperorName + i);
    }
    const auto after = Apply(loaded.file().bytes(), *patch, allowed);
    if (!after) return;
    const SaveDocument reread(*after, loaded.currentRegion());
    Check(reread.stage() >= LoadStage::kTroops);
    const EmperorTexts headAfter = ReadEmperorHead(reread.Head());
    const EmperorTexts troopsAfter = TroopsTexts(*reread.Troops());
    Check(Shown(headAfter, EmperorBox::kAge) ==
          ShownNumber(input[int(EmperorBox::kAge)], IntWidth::kI16));
    Check(Shown(headAfter, EmperorBox::kTreasuryCash) ==
          ShownNumber(input[int(EmperorBox::kTreasuryCash)], IntWidth::kI32));
    Check(Shown(troopsAfter, EmperorBox::kTraining) ==
          ShownNumber(input[int(EmperorBox::kTraining)], IntWidth::kI16));
}

void Official(const SaveDocument& loaded, int index, const Texts& texts) {
    if (loaded.officialsRead() == 0) return;
    const int i = index % loaded.officialsRead();
    SaveDocument document = loaded;
    for (const OfficialField& field : kOfficialFields) {
        if (!HasTextBox(field)) continue;
        const OfficialBox box = field.box;
        const std::string typed =
            Typed(texts, static_cast<int>(box), OfficialBoxText(document, i, box));
        if (auto refill = EditOfficialField(document, i, box, typed).boxText) {
            EditOfficialField(document, i, box, *refill);  // the box shows it: the rule runs again
        }
    }
    if (BestValues(texts)) ApplyOfficialBestValues(document, i);
    SelectOfficialTitle(document, i, Pick(texts, kTitleCount));
    const auto answer = WriteOfficial(document, i);
    Check(answer.has_value());
    const int name = OfficialRecordOffset(i) + OfficialFieldOf(OfficialBox::kName).offset;
    const auto* patch = std::get_if<SavePatch>(&*answer);
    if (!patch) {
        Check(document.EditedName(name) != nullptr);  // only an edited name can be refused
        return;
    }

    std::set<int> allowed;  // every field's bytes but the post's, which is only shown
    for (const OfficialField& field : kOfficialFields) {
        if (field.rule == OfficialRule::kShownPost) continue;
        allowed.merge(
            FieldBytes(OfficialRecordOffset(i), {{field.offset, velmora::FieldBytes(field.kind)}}));
    }
    const auto after = Apply(loaded.file().bytes(), *patch, allowed);
    if (!after) return;
    const SaveDocument reread(*after, 0);
    Check(reread.officialsRead() > i);
    for (const OfficialField& field : kOfficialFields) {
        if (IsName(field.kind)) continue;
        const SaveDocument& held = field.rule == OfficialRule::kShownPost ? loaded : document;
        Check(OfficialNumber(reread, i, field.box) == OfficialNumber(held, i, field.box));
    }
    if (!document.EditedName(name)) {
        Check(KeepsName(loaded.file().bytes(), after->bytes(), name, FieldKind::kName3));
    }
    document.Written(*patch);  // the document then holds what the file holds
    Check(document.file().bytes() == after->bytes() && !document.EditedName(name));
}

void Consort(const SaveDocument& loaded, int index, const Texts& texts) {
    if (loaded.stage() < LoadStage::kConsorts) return;
    const int k = index % kConsortCount;
    SaveDocument document = loaded;
    ConsortBoxTexts boxes;
    for (int box = 0; box < kConsortBoxCount; ++box) {
        boxes[box] = Typed(texts, box, ConsortBoxText(document, k, ConsortBox(box)));
        EditConsortField(document, k, ConsortBox(box), boxes[box]);
    }
    const WriteAnswer write = WriteConsort(document, k, boxes);
    const auto* patch = std::get_if<SavePatch>(&write);
    if (!patch) return;

    const RecordView record = loaded.Consort(k);
    const ConsortField& name = ConsortFieldOf(ConsortBox::kName);
    if (!document.EditedName(record.At(name.offset))) {  // an untouched name is not written
        for (int offset : patch->Offsets()) {
            Check(offset < record.At(name.offset) ||
                  offset >= record.At(name.offset) + velmora::FieldBytes(name.kind));
        }
    }
    const auto after = Apply(loaded.file().bytes(), *patch, RowBytes(record.At(0), kConsortFields));
    if (!after) return;
    const SaveDocument reread(*after, 0);
    for (const ConsortField& field : kConsortFields) {  // the numbers as the document held them
        if (IsName(field.kind)) continue;
        Check(ReadNumber(reread.Consort(k), field.offset, field.kind) ==
              ReadNumber(document.Consort(k), field.offset, field.kind));
    }
    for (ConsortBox box : {ConsortBox::kAge, ConsortBox::kAbility}) {  // what the box shows
        Check(ConsortBoxText(reread, k, box) ==
              std::to_string(*ParseField(boxes[int(box)], WidthOf(ConsortFieldOf(box).kind))));
    }
}

void Child(const SaveDocument& loaded, int index, const Texts& texts) {
    if (loaded.childrenRead() == 0) return;
    const int c = index % loaded.childrenRead();
    SaveDocument edited = loaded;
    ChildBoxTexts boxes;
    for (int box = 0; box < kChildBoxCount; ++box) {
        boxes[box] = Typed(texts, box, ChildBoxText(edited, c, ChildBox(box)));
        const EditAnswer edit = EditChildField(edited, c, ChildBox(box), boxes[box]);
        if (edit.boxText) {  // the box shows the refill, whose change runs the rule again
            boxes[box] = *edit.boxText;
            EditChildField(edited, c, ChildBox(box), boxes[box]);
        }
    }
    const WriteAnswer write = WriteChild(edited, c, boxes);
    const auto* patch = std::get_if<SavePatch>(&write);
    if (!patch) return;

    const int record = ChildRecordOffset(loaded.layout().childBase, c);
    const auto after = Apply(loaded.file().bytes(), *patch, RowBytes(record, kChildFields));
    if (!after) return;
    const SaveDocument reread(*after, 0);
    Check(reread.childrenRead() == loaded.childrenRead());
    for (const ChildField& field : kChildFields) {
        const int at = record + field.offset;
        if (!IsName(field.kind)) {  // the numbers as the document held them
            Check(ReadNumber(reread.Child(c), field.offset, field.kind) ==
                  ReadNumber(edited.Child(c), field.offset, field.kind));
        } else if (!edited.EditedName(at)) {
            Check(KeepsName(loaded.file().bytes(), after->bytes(), at, field.kind));
        }
    }
    Check(*ReadNumber(reread.Child(c), ChildFieldOf(ChildBox::kAge).offset, FieldKind::kU8) ==
          *ParseField(boxes[int(ChildBox::kAge)], IntWidth::kU8));
}

void Region(const SaveDocument& loaded, int index, const Texts& texts) {
    if (loaded.stage() < LoadStage::kTroops) return;
    const int r = index % kRegionCount;
    const int regionBase = loaded.layout().regionBase;
    const auto shown = ReadRegion(*loaded.Region(r));  // a click on the region's button
    if (!shown) return;
    RegionInput input{RegionTextsOf(*shown), Pick(texts, static_cast<int>(WealthLevel.size()))};
    for (int box = 0; box < kRegionBoxCount; ++box) {
        input.texts[box] = Typed(texts, box, input.texts[box]);
    }
    if (BestValues(texts)) ApplyRegionBestValues(input.texts);
    const WriteAnswer answer = WriteRegion(loaded, r, input);
    const auto* patch = std::get_if<SavePatch>(&answer);
    if (!patch) return;

    // A region's fields: the five populations (bytes 0-19), the wealth level and the 21 values
    // (bytes 94-137).
    const auto allowed = FieldBytes(RegionRecordOffset(regionBase, r), {{0, 20}, {94, 44}});
    const auto after = Apply(loaded.file().bytes(), *patch, allowed);
    if (!after) return;
    const auto reread = ReadRegion(RegionView(*after, regionBase, r));
    Check(reread.has_value());
    for (const RegionField& field : kRegionFields) {
        const auto box = static_cast<std::size_t>(field.box);
        const int entry = WealthEntryOf(input.wealthEntry);
        const std::int32_t written = field.rule != RegionRule::kWealthLevel
                                         ? *ParseField(input.texts[box], WidthOf(field.kind))
                                         : (entry >= 0 ? entry : (*shown)[box]);
        Check((*reread)[box] == written);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int panel = input.ConsumeIntegralInRange<int>(0, fuzz::kPanelCount - 1);
    const int index = input.ConsumeIntegral<std::uint8_t>();
    Texts texts;
    for (int i = 0; i < kTextCount; ++i) {
        texts.push_back(input.ConsumeRandomLengthString(fuzz::kMaxTextLength));
    }
    const SaveDocument loaded(SaveFile(input.ConsumeRemainingBytes<std::uint8_t>()),
                              index % kRegionCount);
    switch (panel) {
        case fuzz::kEmperor:
            Emperor(loaded, texts);
            break;
        case fuzz::kOfficial:
            Official(loaded, index, texts);
            break;
        case fuzz::kConsort:
            Consort(loaded, index, texts);
            break;
        case fuzz::kChild:
            Child(loaded, index, texts);
            break;
        case fuzz::kRegion:
            Region(loaded, index, texts);
            break;
    }
    return 0;
}
