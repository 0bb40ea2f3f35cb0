// The emperor panel's boxes as both windows work them: what a load shows in them and which take
// typing, a box's change run through its rule, "最佳值", and "修改" with the names checked and the
// answer committed. Written once over the window's text and boxes: `Edge` as in
// core/roster_boxes.h.
#pragma once

#include <array>
#include <cstddef>
#include <utility>

#include "core/panel_edits.h"
#include "core/save_document.h"
#include "core/window_text.h"
#include "panels/emperor/emperor_block.h"

namespace velmora {

template <typename Edge>
class EmperorBoxes {
  public:
    using BoxHandle = typename Edge::BoxHandle;

    // The boxes over `document`, the window's, which each load reassigns.
    explicit EmperorBoxes(SaveDocument& document, Edge edge = {})
        : document_(document), edge_(std::move(edge)) {}

    void Set(EmperorBox box, BoxHandle handle) { boxes_[At(box)] = handle; }
    BoxHandle box(EmperorBox box) const { return boxes_[At(box)]; }

    // Shows the head and the troops as far as the load read them, each box enabled; every other
    // box is emptied (before any load showed a value, it keeps its initial text) and disabled. A
    // save cut short shows its head, but the emperor's "修改" can never write it: its boxes are
    // read-only then, as a box the rules only show always is. True when "最佳值" and "修改" work:
    // the load placed the troops.
    bool ShowLoaded() {
        const SaveDocument::Showing showing(document_);
        const EmperorTexts texts = LoadedEmperorTexts(document_);
        std::array<bool, kEmperorBoxCount> shown{};
        for (const auto& [box, text] : texts) shown[At(box)] = true;
        const bool takesEdits = TakesEdits(document_, Panel::kEmperor);
        for (const EmperorField& field : kEmperorFields) {
            const BoxHandle handle = box(field.box);
            edge_.Enable(handle, shown[At(field.box)]);
            edge_.SetShowOnly(handle, IsShownOnly(field.rule) || !takesEdits);
            if (!shown[At(field.box)] && filled_) edge_.ClearQuietly(handle);
        }
        Show(texts);
        filled_ = filled_ || !texts.empty();
        return Placed(document_, Panel::kEmperor);
    }

    // The text of `box` changed: a number goes into the document as its rule takes it; a name as
    // typed, or as the file stores it when the box shows that (NameBoxText).
    void Edit(EmperorBox box) {
        const EmperorField& field = EmperorFieldOf(box);
        const auto text = edge_.TextOf(this->box(box));
        if (IsName(field.kind)) {
            EditEmperorName(document_, box,
                            NameBoxText<Edge>(document_, field.offset, field.kind, text));
        } else {
            EditEmperorNumber(document_, box, edge_.ToGb(text));
        }
    }

    void ApplyBestValues() { Show(EmperorBestValues(Input())); }

    // "修改": refused first after a load that stopped early (the emptied boxes are no values to
    // convert); then a name that holds a character code page 936 lacks, which reached the
    // document as "?", unless the box shows the name as stored (`context.RefusesUnencodable`
    // shows it); then the rules' answer goes to `context.CommitAnswer`. True when written.
    template <typename Context>
    bool Write(Context& context) {
        if (!context.LoadReached(LoadStage::kTroops)) return false;
        const EmperorInput input = Input();
        for (const EmperorBox name : {EmperorBox::kEraName, EmperorBox::kEmperorName}) {
            const EmperorField& field = EmperorFieldOf(name);
            if (!ShowsStoredName<Edge>(document_, field.offset, field.kind,
                                       edge_.TextOf(box(name))) &&
                context.RefusesUnencodable(box(name))) {
                return false;
            }
        }
        return context.CommitAnswer(LoadStage::kTroops, WriteEmperor(document_, input), document_,
                                    [this](int field) { FocusForTyping(field); });
    }

  private:
    // Gives the box of `field` (a box id; none for a row without a box) the focus to type over.
    void FocusForTyping(int field) {
        if (const BoxHandle handle = boxes_[std::size_t(field)]) edge_.FocusForTyping(handle);
    }
    static std::size_t At(EmperorBox box) { return static_cast<std::size_t>(box); }

    // The text of every box, GB2312.
    EmperorInput Input() const {
        EmperorInput input;
        for (std::size_t box = 0; box < input.size(); ++box) {
            input[box] = edge_.ToGb(edge_.TextOf(boxes_[box]));
        }
        return input;
    }

    void Show(const EmperorTexts& texts) {
        for (const auto& [box, text] : texts) edge_.SetText(this->box(box), edge_.FromGb(text));
    }

    SaveDocument& document_;
    Edge edge_;
    std::array<BoxHandle, kEmperorBoxCount> boxes_{};
    bool filled_ = false;  // whether a load has shown a value yet
};

}  // namespace velmora
