/*
 * Builds a SaveDocument by placing a save's sections in file order, each offset computed from
 * counts read before it, and stops at the first section that does not fit. stage_ records how far
 * the load got. Panels read records as RecordViews over file_ and put edits through PutNumber,
 * PutNumberText and PutName. Numbers go straight into file_, while stored_ keeps the bytes as on
 * disk, so an edit is any byte where the two differ, or an entry in nameEdits_ or unstorable_.
 * Written puts a written patch into both copies, and DropEdits copies stored_ back over file_.
 */
#include "core/save_document.h"

#include <algorithm>
#include <utility>

#include "core/number_text.h"
#include "core/save_likeness.h"

namespace velmora {
namespace {

// How many of `count` records of `stride` bytes from `first` have their first `readSize` bytes
// inside the file and below the offset limit: records fit front to back, so this is where the
// first one that does not fit stands.
int RecordsThatFit(const SaveFile& file, int first, int stride, int readSize, int count) {
    const long long end = std::min<long long>(kOffsetLimit, file.bytes().size());
    // room is how far the first record's read span can slide before passing the end. With end 800,
    // first 758, readSize 22 and stride 47, room is 20 and 20/47+1 gives 1 record, whatever count
    // says.
    const long long room = end - first - readSize;
    if (room < 0) return 0;
    return static_cast<int>(std::min<long long>(count, room / stride + 1));
}

// The byte positions [first, last) of [begin, end) that lie in a file of `size` bytes and below the
// offset limit, where edits can be.
std::pair<std::size_t, std::size_t> EditableSpan(int begin, int end, std::size_t size) {
    const long long top = std::min<long long>(kOffsetLimit, static_cast<long long>(size));
    // Both ends are clamped into [0, top], so [30000, 40000) in a 20000-byte file becomes the
    // empty [20000, 20000).
    const auto clamp = [top](int at) {
        return static_cast<std::size_t>(std::clamp<long long>(at, 0, top));
    };
    return {clamp(begin), clamp(end)};
}

bool Within(int offset, int begin, int end) {
    return offset >= begin && offset < end;
}

}  // namespace

SaveDocument::SaveDocument()
    : file_(std::vector<std::uint8_t>{}), stored_(std::vector<std::uint8_t>{}) {}

SaveDocument::SaveDocument(SaveFile file, int currentRegion)
    : file_(std::move(file)), currentRegion_(currentRegion), stored_(file_) {
    Place();
}

void SaveDocument::Place() {
    // Each step needs offsets the one before found, so the order is fixed. stage_ rises only after
    // a step succeeds, so it names the last section wholly placed.
    if (!file_.Readable(0, head::kReadSize)) return;
    stage_ = LoadStage::kHead;
    if (!PlaceOfficials()) return;
    stage_ = LoadStage::kOfficials;
    if (!PlaceConsorts()) return;
    stage_ = LoadStage::kConsorts;
    if (!PlaceChildren()) return;
    stage_ = LoadStage::kChildren;
    // The regions follow the last child record: childBase 1600 with 3 children gives 1600 + 63 + 4
    // = 1667.
    layout_.regionBase = RegionBaseFor(layout_.childBase, layout_.childCount);
    layout_.troopsOffset = TroopsOffsetFor(layout_.regionBase);
    layout_.equipmentOffset = EquipmentOffsetFor(layout_.regionBase);
    if (!file_.Readable(layout_.troopsOffset, kTroopsReadSize)) return;
    stage_ = LoadStage::kTroops;
    if (!file_.Readable(RegionRecordOffset(layout_.regionBase, currentRegion_), kRegionReadSize)) {
        return;
    }
    stage_ = LoadStage::kComplete;
}

bool SaveDocument::PlaceOfficials() {
    const auto count = file_.I16(kOfficialCountOffset);
    if (!count || *count < 0) return false;
    layout_.officialCount = *count;
    // When not all records fit, officialCount keeps the file's count while officialsRead_ holds
    // how many lie inside the file.
    officialsRead_ =
        RecordsThatFit(file_, kOfficialBase, kOfficialRecordSize, kOfficialReadSize, *count);
    return officialsRead_ == *count;
}

bool SaveDocument::PlaceConsorts() {
    layout_.consortBase = ConsortBaseFor(layout_.officialCount);
    consortsRead_ = RecordsThatFit(file_, layout_.consortBase, kConsortRecordSize, kConsortReadSize,
                                   kConsortCount);
    return consortsRead_ == kConsortCount;
}

bool SaveDocument::PlaceChildren() {
    // The child count sits at a fixed distance from consortBase, so it moves with the official
    // count.
    const auto count = file_.I16(ChildCountOffset(layout_.consortBase));
    if (!count || *count < 0) return false;
    layout_.childCount = *count;
    layout_.childBase = ChildBaseFor(layout_.consortBase);
    childrenRead_ =
        RecordsThatFit(file_, layout_.childBase, kChildRecordSize, kChildReadSize, *count);
    return childrenRead_ == *count;
}

RecordView SaveDocument::Head() const {
    return RecordView(file_, 0, head::kReadSize, &nameEdits_);
}

RecordView SaveDocument::Official(int i) const {
    return RecordView(file_, OfficialRecordOffset(i), kOfficialReadSize, &nameEdits_);
}

RecordView SaveDocument::Consort(int k) const {
    return RecordView(file_, ConsortRecordOffset(layout_.consortBase, k), kConsortReadSize,
                      &nameEdits_);
}

RecordView SaveDocument::Child(int c) const {
    return RecordView(file_, ChildRecordOffset(layout_.childBase, c), kChildReadSize, &nameEdits_);
}

std::optional<RecordView> SaveDocument::Troops() const {
    // troopsOffset is computed only once the children are placed, so an earlier stage has no
    // offset to view.
    if (stage_ < LoadStage::kChildren) return std::nullopt;
    return RecordView(file_, layout_.troopsOffset, kTroopsReadSize, &nameEdits_);
}

std::optional<RecordView> SaveDocument::Region(int r) const {
    if (stage_ < LoadStage::kTroops) return std::nullopt;
    return RegionView(file_, layout_.regionBase, r);
}

bool SaveDocument::PutNumber(int offset, FieldKind kind, std::int32_t value) {
    SavePatch patch;
    velmora::PutNumber(patch, offset, kind, value);
    // Taken before the patch lands, because afterwards the bytes differ from stored_ either way.
    const bool unchanged = !EditedWithin(offset, offset + FieldBytes(kind));
    if (!file_.Apply(patch)) return false;
    // Under a Showing, a field with no edit takes the value into stored_ too, so a shown value is
    // no edit. A field already edited keeps its stored bytes and stays an edit.
    if (showing_ && unchanged) stored_.Apply(patch);
    // A number now fills the box, so a text refused there before is no longer an edit.
    unstorable_.erase(offset);
    return true;
}

void SaveDocument::PutNumberText(int offset, FieldKind kind, std::string_view gbText) {
    if (const auto value = ParseField(gbText, WidthOf(kind))) {
        PutNumber(offset, kind, *value);
    } else if (!showing_) {
        unstorable_.insert(offset);
    }
}

void SaveDocument::PutName(int offset, FieldKind kind, std::string gbText) {
    const auto stored = StoredNameText(offset, kind);
    // Typing the stored text back drops the edit. When the stored name cannot be read, the text is
    // always held.
    if (stored && *stored == gbText) {
        nameEdits_.erase(offset);
    } else {
        nameEdits_.insert_or_assign(offset, std::move(gbText));
    }
}

std::optional<std::string> SaveDocument::StoredNameText(int offset, FieldKind kind) const {
    // The view is given no nameEdits_, unlike the views Head and the rosters return.
    return ReadNameText(RecordView(file_, offset, FieldBytes(kind)), 0, kind);
}

const std::string* SaveDocument::EditedName(int offset) const {
    const auto edit = nameEdits_.find(offset);
    return edit == nameEdits_.end() ? nullptr : &edit->second;
}

void SaveDocument::Written(const SavePatch& patch) {
    // The file took the patch and held these bytes before, so they take it too.
    file_.Apply(patch);
    stored_.Apply(patch);
    // Held names and refused texts are cleared only where their offset is exactly a write's
    // starting offset.
    for (const auto& [offset, bytes] : patch.writes()) {
        nameEdits_.erase(offset);
        unstorable_.erase(offset);
    }
}

bool SaveDocument::EditedWithin(int begin, int end) const {
    const auto within = [begin, end](int offset) { return Within(offset, begin, end); };
    const std::vector<std::uint8_t>& now = file_.bytes();
    const auto [first, last] = EditableSpan(begin, end, now.size());
    // Names and refused texts count by their starting offset alone, not by the bytes they would
    // cover.
    if (!std::equal(now.begin() + first, now.begin() + last, stored_.bytes().begin() + first)) {
        return true;
    }
    return std::ranges::any_of(nameEdits_, [&](const auto& edit) { return within(edit.first); }) ||
           std::ranges::any_of(unstorable_, within);
}

bool SaveDocument::HasEdits() const {
    return EditedWithin(0, static_cast<int>(file_.bytes().size()));
}

void SaveDocument::DropEdits(int begin, int end) {
    const std::vector<std::uint8_t>& stored = stored_.bytes();
    const auto [first, last] = EditableSpan(begin, end, stored.size());
    if (first < last) {
        SavePatch patch;
        // One patch rewrites the whole clamped span from stored_, undoing every number edit in it
        // at once.
        patch.PutBytes(static_cast<int>(first),
                       std::string(stored.begin() + first, stored.begin() + last));
        file_.Apply(patch);
    }
    std::erase_if(nameEdits_, [&](const auto& edit) { return Within(edit.first, begin, end); });
    std::erase_if(unstorable_, [&](int offset) { return Within(offset, begin, end); });
}

RecordView RegionView(const SaveFile& file, int regionBase, int r) {
    return RecordView(file, RegionRecordOffset(regionBase, r), kRegionReadSize);
}

bool TakesEdits(const SaveDocument& document, LoadStage section) {
    // The shape test runs on file_, whose bytes include number edits.
    return document.stage() >= section && LooksLikeASave(document.file().bytes());
}

SaveDocument LoadDocument(SaveSession& session, std::optional<SaveFile> file, int currentRegion) {
    // The stamp is set before the shape test, so a file that is no save keeps its stamp and a file
    // that could not be read clears it.
    session.stamp = file ? std::optional(file->stamp()) : std::nullopt;
    const bool save = file && ShapeOf(file->bytes()) != SaveShape::kNotASave;
    // *file is moved only when save is true, which requires file to hold a value.
    SaveDocument document = save ? SaveDocument(std::move(*file), currentRegion) : SaveDocument();
    session.stage = document.stage();
    session.layout = document.layout();
    return document;
}

}  // namespace velmora
