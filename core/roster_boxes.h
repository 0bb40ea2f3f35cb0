// The boxes of a roster panel's frame (officials, consorts, children) as both windows work them:
// the texts an entry shows, an edit run through the roster's rules, "最佳值", and "修改" with the
// boxes' texts gathered, a name checked and the answer committed. Written once over the window's
// text and box: `Edge` is the window's text type (see window_text.h) with, besides,
//     using BoxHandle = ...;                               // a box; a null one for none
//     static Text TextOf(BoxHandle box);
//     static void SetText(BoxHandle box, const Text& text);
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/roster.h"
#include "core/save_document.h"
#include "core/window_text.h"

namespace velmora {

template <typename Field, std::size_t BoxCount, typename Edge>
class RosterBoxes {
  public:
    using Box = decltype(Field::box);
    using Rules = RosterRules<Box, BoxCount>;
    using Text = typename Edge::Text;
    using BoxHandle = typename Edge::BoxHandle;

    // The boxes of `fields`' rows over `document`, the window's, which each load reassigns.
    RosterBoxes(const std::array<Field, BoxCount>& fields, const Rules& rules,
                SaveDocument& document)
        : fields_(fields), rules_(rules), document_(document) {}

    const std::array<Field, BoxCount>& fields() const { return fields_; }
    const Rules& rules() const { return rules_; }
    // How many entries the last load placed.
    int Count() const { return rules_.count(document_); }

    // The box of `box`'s row; null for a row without a text box.
    BoxHandle box(Box box) const { return boxes_[At(box)]; }
    BoxHandle box(int field) const { return boxes_[static_cast<std::size_t>(field)]; }
    void Set(Box box, BoxHandle handle) { boxes_[At(box)] = handle; }
    const std::array<BoxHandle, BoxCount>& all() const { return boxes_; }

    // The list line of entry `entry`, and the title of its frame.
    Text ListLine(int entry) const { return Edge::FromGb(rules_.listLine(document_, entry)); }
    Text FrameTitle(int entry) const {
        return Edge::FromGb(FrameCaption(rules_.listLine(document_, entry)));
    }

    // Fills every box with what the rules show for entry `entry`; what the rules put into the
    // document meanwhile is no edit.
    void ShowEntry(int entry) {
        const SaveDocument::Showing showing(document_);
        for (const Field& field : fields_) {
            if (BoxHandle handle = box(field.box)) {
                Edge::SetText(handle, Edge::FromGb(rules_.boxText(document_, entry, field.box)));
            }
        }
    }

    // Runs the rule of `field`'s row on its box's new text `text` while entry `entry` is selected
    // (-1: none), and shows the box's answer. When the entry's list line changed, returns what it
    // shows now: `text` as typed when `lineAsTyped` (a character code page 936 lacks included),
    // else the line the rules give.
    std::optional<Text> Edit(int entry, const Field& field, const Text& text, bool lineAsTyped) {
        if (ShowsDocumentName(entry, field, text)) return std::nullopt;
        const EditAnswer answer =
            rules_.edit(document_, entry, field.box, GbText(entry, field, text));
        if (answer.boxText) Edge::SetText(box(field.box), Edge::FromGb(*answer.boxText));
        if (!answer.listLineChanged || entry < 0) return std::nullopt;
        return lineAsTyped ? text : ListLine(entry);
    }

    // "最佳值" while entry `entry` is selected (-1: none).
    void ApplyBestValues(int entry) {
        for (const auto& [field, text] : rules_.bestValues(document_, entry)) {
            Edge::SetText(box(field), Edge::FromGb(text));
        }
    }

    // "修改" of entry `entry`: gathers the boxes' texts, refusing a changed name that holds a
    // character code page 936 lacks (`context.RefusesUnencodable(box)` shows it), and commits the
    // rules' answer through `context.CommitAnswer`, which shows a refusal at the box it names.
    // True when written.
    template <typename Context>
    bool Write(int entry, Context& context) {
        if (!IsEntryOf(Count(), entry)) return false;
        typename Rules::BoxTexts texts;
        for (const Field& field : fields_) {
            const BoxHandle handle = box(field.box);
            if (!handle) continue;
            const Text text = Edge::TextOf(handle);
            if (IsName(field.kind) && !ShowsDocumentName(entry, field, text) &&
                context.RefusesUnencodable(handle)) {
                return false;
            }
            texts[At(field.box)] = Edge::ToGb(text);
        }
        return context.CommitAnswer(rules_.section, rules_.write(document_, entry, texts),
                                    document_, [this](int field) { return box(field); });
    }

  private:
    static std::size_t At(Box box) { return static_cast<std::size_t>(box); }

    // True when `text` is how a name box shows the document's name for `entry`: such a text is
    // not an edit, since the round trip through the window's text would turn bytes that are not
    // GBK into "?".
    bool ShowsDocumentName(int entry, const Field& field, const Text& text) const {
        return entry >= 0 && IsName(field.kind) &&
               text == Edge::FromGb(rules_.boxText(document_, entry, field.box));
    }

    // The GB2312 text of `text` in the box of `field` while entry `entry` is shown (-1: none): a
    // name box showing the stored name gives its stored text (NameBoxText).
    std::string GbText(int entry, const Field& field, const Text& text) const {
        if (entry < 0 || !IsName(field.kind)) return Edge::ToGb(text);
        const int offset = rules_.record(document_, entry).At(field.offset);
        return NameBoxText<Edge>(document_, offset, field.kind, text);
    }

    const std::array<Field, BoxCount>& fields_;
    const Rules rules_;
    SaveDocument& document_;
    std::array<BoxHandle, BoxCount> boxes_{};  // by Box; null for a row without a text box
};

}  // namespace velmora
