#include "panels/emperor/emperor_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "core/panel_edits.h"
#include "qt/control_names.h"
#include "qt/field_box.h"

namespace velmora {

EmperorView::EmperorView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), document_(document) {
    auto* frame = Placed(new QGroupBox(FromUtf8(kEmperorFrame.text), form), kEmperorFrame);

    for (const EmperorField& field : kEmperorFields) {
        const EmperorPlace& place = field.place;
        auto* box = MakeFieldBox(place.inFrame ? frame : form, field.label, place,
                                 InitialBoxText(place), kEmperorRows);
        boxes_[static_cast<std::size_t>(field.box)] = box;
        if (IsShownOnly(field.rule)) SetShowOnly(box, true);
        if (IsName(field.kind)) {
            wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box] { EditName(b); });
        } else {
            wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box](const QString& text) {
                EditEmperorNumber(document_, b, ToGb(text));
            });
        }
    }
    Box(EmperorBox::kUnlabelled)->raise();

    bestValues_ = MakeButton(form, kEmperorBestValues);
    modify_ = MakeButton(form, kEmperorModify);
    wiring_.On(bestValues_, &QPushButton::clicked, [this] { ApplyEmperorBestValues(); });
    wiring_.On(modify_, &QPushButton::clicked, [this] { WriteEmperor(); });
    // The boxes are made in the table's order, which is the order a load reads them; Tab follows
    // the screen instead.
    ApplyTabOrder(form, EmperorTabOrder());
}

void EmperorView::ShowLoaded() {
    const SaveDocument::Showing showing(document_);
    const EmperorTexts texts = LoadedEmperorTexts(document_);
    std::array<bool, kEmperorBoxCount> shown{};
    for (const auto& [box, text] : texts) shown[static_cast<std::size_t>(box)] = true;
    // A save cut short shows its head, but the emperor's "修改" can never write it.
    const bool takesEdits = TakesEdits(document_, Panel::kEmperor);
    for (const EmperorField& field : kEmperorFields) {
        const auto box = static_cast<std::size_t>(field.box);
        boxes_[box]->setEnabled(shown[box]);
        SetShowOnly(boxes_[box], IsShownOnly(field.rule) || !takesEdits);
        if (!shown[box] && filled_) ClearQuietly(boxes_[box]);
    }
    Show(texts);
    filled_ = filled_ || !texts.empty();
    const bool placed = Placed(document_, Panel::kEmperor);
    bestValues_->setEnabled(placed);
    modify_->setEnabled(placed);
}

void EmperorView::ApplyEmperorBestValues() {
    Show(EmperorBestValues(Input()));
}

void EmperorView::EditName(EmperorBox box) {
    const EmperorField& field = EmperorFieldOf(box);
    EditEmperorName(document_, box,
                    NameBoxText(document_, field.offset, field.kind, Box(box)->text()));
}

bool EmperorView::ShowsStoredName(EmperorBox box) const {
    const EmperorField& field = EmperorFieldOf(box);
    return velmora::ShowsStoredName(document_, field.offset, field.kind, Box(box)->text());
}

void EmperorView::WriteEmperor() {
    // After a load that stopped early the emptied boxes are no values to convert: refuse first.
    if (!context_.LoadReached(LoadStage::kTroops)) return;
    const EmperorInput input = Input();
    // A character the code page lacks reached the document as "?": refuse the name that holds one.
    for (const EmperorBox box : {EmperorBox::kEraName, EmperorBox::kEmperorName}) {
        if (!ShowsStoredName(box) && context_.RefusesUnencodable(Box(box))) return;
    }
    context_.CommitAnswer(LoadStage::kTroops, velmora::WriteEmperor(document_, input), document_,
                          [this](int field) { return Box(static_cast<EmperorBox>(field)); });
}

EmperorInput EmperorView::Input() const {
    EmperorInput input;
    for (int i = 0; i < kEmperorBoxCount; ++i) {
        input[static_cast<std::size_t>(i)] = ToGb(boxes_[static_cast<std::size_t>(i)]->text());
    }
    return input;
}

void EmperorView::Show(const EmperorTexts& texts) {
    for (const auto& [box, text] : texts) Box(box)->setText(FromGb(text));
}

QLineEdit* EmperorView::Box(EmperorBox box) const {
    return boxes_[static_cast<std::size_t>(box)];
}

}  // namespace velmora
