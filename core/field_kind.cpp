/*
 * Dispatches on FieldKind. Number kinds go to the record's U8, I16 or I32 readers, or to the
 * patch's matching Put calls. Name kinds go to the record's name readers. A function given a kind
 * of the other family yields nothing.
 */
#include "core/field_kind.h"

namespace velmora {

IntWidth WidthOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::kU8:
            return IntWidth::kU8;
        case FieldKind::kI32:
            return IntWidth::kI32;
        // Name kinds also fall here and get kI16, so callers pass only number kinds.
        default:
            return IntWidth::kI16;
    }
}

std::optional<std::int32_t> ReadNumber(const RecordView& record, int field, FieldKind kind) {
    switch (kind) {
        case FieldKind::kU8:
            return record.U8(field);
        case FieldKind::kI16:
            return record.I16(field);
        case FieldKind::kI32:
            return record.I32(field);
        case FieldKind::kName2:
        case FieldKind::kName3:
            break;
    }
    return std::nullopt;
}

std::optional<std::string> ReadNameText(const RecordView& record, int field, FieldKind kind) {
    switch (kind) {
        case FieldKind::kName2:
            // FieldBytes counts two bytes per character, so halving it gives head::kNameChars
            // characters.
            return record.NameText(field, FieldBytes(kind) / 2);
        case FieldKind::kName3:
            return record.BlankMiddleNameText(field);
        case FieldKind::kU8:
        case FieldKind::kI16:
        case FieldKind::kI32:
            break;
    }
    return std::nullopt;
}

void PutNumber(SavePatch& patch, int offset, FieldKind kind, std::int32_t value) {
    switch (kind) {
        case FieldKind::kU8:
            // These narrowing casts keep the value unchanged only while it lies in the kind's
            // range, which the caller must ensure.
            patch.PutU8(offset, static_cast<std::uint8_t>(value));
            break;
        case FieldKind::kI16:
            patch.PutI16(offset, static_cast<std::int16_t>(value));
            break;
        case FieldKind::kI32:
            patch.PutI32(offset, value);
            break;
        case FieldKind::kName2:
        case FieldKind::kName3:
            break;
    }
}

}  // namespace velmora
