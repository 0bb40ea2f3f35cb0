// The boxes of a roster panel's frame (officials, consorts, children) as both windows work them:
// the texts an entry shows, which boxes and controls take edits, an edit run through the roster's
// rules, "最佳值", and "修改" with the boxes' texts gathered, a name checked and the answer
// committed. Written once over the window's text and controls: `Edge` is the window's text type
// (see window_text.h) with, besides,
//     using BoxHandle = ...;                      // a text box; a null one for none
//     using ControlHandle = ...;                  // any control of the frame (a box is one)
//     Text TextOf(BoxHandle box);
//     void SetText(BoxHandle box, const Text& text);          // raises the box's change
//     void ClearQuietly(BoxHandle box);                       // empties it, raising nothing
//     void SetShowOnly(BoxHandle box, bool showOnly);         // read-only, or takes typing
//     void Enable(ControlHandle control, bool enabled);
//     bool IsShownText(ControlHandle control);                // a text shown only, no input
//     void FocusForTyping(BoxHandle box);     // the focus, its text selected to type over
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    using ControlHandle = typename Edge::ControlHandle;

    // The boxes of `fields`' rows over `document`, the window's, which each load reassigns.
    RosterBoxes(const std::array<Field, BoxCount>& fields, const Rules& rules,
                SaveDocument& document, Edge edge = {})
        : fields_(fields), rules_(rules), document_(document), edge_(std::move(edge)) {}

    const std::array<Field, BoxCount>& fields() const { return fields_; }
    const Rules& rules() const { return rules_; }
    // How many entries the last load placed.
    int Count() const { return rules_.count(document_); }

    // The box of `box`'s row; null for a row without a text box.
    BoxHandle box(Box box) const { return boxes_[At(box)]; }
    BoxHandle box(int field) const { return boxes_[static_cast<std::size_t>(field)]; }
    void Set(Box box, BoxHandle handle) { boxes_[At(box)] = handle; }
    // A control of a row that is no text box (a drop-down, a text shown only).
    void AddMade(ControlHandle control) { made_.push_back(control); }

    // Whether the last load placed the roster's section, and whether its boxes take edits (a
    // save cut short: never, since nothing of it is ever written).
    bool Placed() const { return document_.stage() >= rules_.section; }
    bool TakesEdits() const { return velmora::TakesEdits(document_, rules_.section); }

    // The list line of entry `entry`, and the title of its frame.
    Text ListLine(int entry) const { return Edge::FromGb(rules_.listLine(document_, entry)); }
    Text FrameTitle(int entry) const {
        return Edge::FromGb(FrameCaption(rules_.listLine(document_, entry)));
    }

    // Fills every box with what the rules show for entry `entry`, enabled, read-only unless the
    // boxes take edits; a drop-down cannot be read-only: of a save cut short it shows its choice
    // disabled, while a text shown only takes nothing and stays as it is. What the rules put into
    // the document meanwhile is no edit.
    void ShowEntry(int entry) {
        const SaveDocument::Showing showing(document_);
        const bool takesEdits = TakesEdits();
        for (const Field& field : fields_) {
            if (BoxHandle handle = box(field.box)) {
                edge_.Enable(handle, true);
                edge_.SetShowOnly(handle, !takesEdits);
                edge_.SetText(handle, edge_.FromGb(rules_.boxText(document_, entry, field.box)));
            }
        }
        for (ControlHandle control : made_) {
            edge_.Enable(control, takesEdits || edge_.IsShownText(control));
        }
        filled_ = true;
    }

    // No entry shown: the boxes `enabled` or not, read-only unless they take edits, emptied once an
    // entry was shown (before, the initial texts stay). True when they were emptied, so that the
    // frame's title and the made controls are emptied too.
    bool Clear(bool enabled) {
        const bool takesEdits = TakesEdits();
        for (BoxHandle handle : boxes_) {
            if (!handle) continue;
            edge_.Enable(handle, enabled);
            edge_.SetShowOnly(handle, !takesEdits);
            if (filled_) edge_.ClearQuietly(handle);
        }
        for (ControlHandle control : made_) edge_.Enable(control, enabled);
        return filled_;
    }

    // Runs the rule of `field`'s row on its box's new text `text` while entry `entry` is selected
    // (-1: none), and shows the box's answer. When the entry's list line changed, returns what it
    // shows now: `text` as typed when `lineAsTyped` (a character code page 936 lacks included),
    // else the line the rules give.
    std::optional<Text> Edit(int entry, const Field& field, const Text& text, bool lineAsTyped) {
        if (ShowsDocumentName(entry, field, text)) return std::nullopt;
        const EditAnswer answer =
            rules_.edit(document_, entry, field.box, GbText(entry, field, text));
        if (answer.boxText) edge_.SetText(box(field.box), edge_.FromGb(*answer.boxText));
        if (!answer.listLineChanged || entry < 0) return std::nullopt;
        return lineAsTyped ? text : ListLine(entry);
    }

    // "最佳值" while entry `entry` is selected (-1: none).
    void ApplyBestValues(int entry) {
        for (const auto& [field, text] : rules_.bestValues(document_, entry)) {
            edge_.SetText(box(field), edge_.FromGb(text));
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
            const Text text = edge_.TextOf(handle);
            if (IsName(field.kind) && !ShowsDocumentName(entry, field, text) &&
                context.RefusesUnencodable(handle)) {
                return false;
            }
            texts[At(field.box)] = Edge::ToGb(text);
        }
        return context.CommitAnswer(rules_.section, rules_.write(document_, entry, texts),
                                    document_, [this](int field) { FocusForTyping(field); });
    }

  private:
    // Gives the box of `field` (a box id; none for a row without a box) the focus to type over.
    void FocusForTyping(int field) {
        if (const BoxHandle handle = boxes_[std::size_t(field)]) edge_.FocusForTyping(handle);
    }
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
    Edge edge_;
    std::array<BoxHandle, BoxCount> boxes_{};  // by Box; null for a row without a text box
    std::vector<ControlHandle> made_;          // the controls of rows that are no text box
    bool filled_ = false;                      // an entry was shown since the boxes were made
};

}  // namespace velmora
