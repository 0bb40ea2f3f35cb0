/*
 * Reads fixed-width fields and names from a slice of a save file, each read first checked by Holds
 * against both the record's size and the readable file. Name reads go through Shown, which prefers
 * an unwritten edit keyed by the field's file offset over the stored text.
 */
#include "core/record_view.h"

#include <utility>

namespace velmora {

RecordView::RecordView(const SaveFile& file, int offset, int size, const NameEdits* edits)
    : file_(&file), offset_(offset), size_(size), edits_(edits) {}

bool RecordView::Holds(int field, std::size_t width) const {
    // Summed in long long so a field plus its width cannot overflow before the comparison with
    // size_.
    const auto end = static_cast<long long>(field) + static_cast<long long>(width);
    return field >= 0 && end <= size_ && file_->Readable(At(field), static_cast<int>(width));
}

std::optional<std::string> RecordView::Shown(int field, std::optional<StoredName> read) const {
    if (!read || !Holds(field, read->stored.size())) return std::nullopt;
    if (edits_) {
        if (const auto edit = edits_->find(At(field)); edit != edits_->end()) return edit->second;
    }
    return std::move(read->text);
}

std::optional<std::uint8_t> RecordView::U8(int field) const {
    if (!Holds(field, 1)) return std::nullopt;
    return file_->U8(At(field));
}

std::optional<std::int16_t> RecordView::I16(int field) const {
    if (!Holds(field, 2)) return std::nullopt;
    return file_->I16(At(field));
}

std::optional<std::int32_t> RecordView::I32(int field) const {
    if (!Holds(field, 4)) return std::nullopt;
    return file_->I32(At(field));
}

std::optional<std::string> RecordView::NameText(int field, int chars) const {
    // Width 0 checks only that the name starts inside the record; Shown checks its stored width
    // once read.
    if (!Holds(field, 0)) return std::nullopt;
    return Shown(field, ReadName(*file_, At(field), chars));
}

std::optional<std::string> RecordView::BlankMiddleNameText(int field) const {
    if (!Holds(field, 0)) return std::nullopt;
    return Shown(field, ReadBlankMiddleName(*file_, At(field)));
}

}  // namespace velmora
