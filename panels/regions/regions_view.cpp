#include "panels/regions/regions_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/panel_edits.h"
#include "panels/regions/regions_look.h"
#include "qt/button_caption.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"

namespace velmora {

RegionsView::RegionsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), document_(document) {
    QFont buttonFont;
    buttonFont.setPointSizeF(kRegionButtonPointSize);  // the family follows the window's font
    for (int i = 0; i < kRegionCount; ++i) {
        const ControlLook look = RegionButton(i);
        auto* button = Placed(new QPushButton(form), look);
        button->setFont(buttonFont);
        SetWrappedCaption(button, FromUtf8(look.text));
        wiring_.On(button, &QPushButton::clicked, [this, i] { SelectRegion(i); });
    }
    CreateFrame(form);
    bestValues_ = MakeButton(form, kRegionBestValues);
    modify_ = MakeButton(form, kRegionModify);
    wiring_.On(bestValues_, &QPushButton::clicked, [this] { ShowBestValues(); });
    wiring_.On(modify_, &QPushButton::clicked, [this] { WriteShownRegion(); });
    ApplyTabOrder(form, RegionsTabOrder());
}

void RegionsView::CreateFrame(QWidget* form) {
    Frame2 = Placed(new QGroupBox(FromUtf8(kRegionFrame.text), form), kRegionFrame);
    for (const RegionField& field : kRegionFields) {
        const FramePlace& place = field.place;
        if (field.rule != RegionRule::kWealthLevel) {
            QLineEdit* box =
                MakeFieldBox(Frame2, field.label, place, InitialBoxText(place), kRegionRows);
            boxes_[static_cast<std::size_t>(field.box)] = box;
            wiring_.On(box, &QLineEdit::textChanged, [this, b = field.box](const QString& text) {
                EditRegionField(document_, currentRegion_, b, ToGb(text));
            });
            continue;
        }
        MakeFieldCaption(Frame2, field.label, place, kRegionRows);
        Combo1 = new QComboBox(Frame2);
        MakeFixedDropDown(Combo1, WealthLevel, [this](int entry) {
            SelectWealthLevel(document_, currentRegion_, entry);
        });
        ShowEntry(Combo1, kWealthEntryBeforeLoad);
        PlaceFieldControl(Combo1, place, kRegionRows);
    }
}

void RegionsView::ShowLoaded() {
    const bool placed = Placed(document_, Panel::kRegions);
    bestValues_->setEnabled(placed);
    modify_->setEnabled(placed);
    const auto view = document_.Region(document_.currentRegion());
    const auto record = view ? ReadRegion(*view) : std::nullopt;
    if (record) {
        ShowRegion(document_.currentRegion(), *record);
    } else {
        ClearRegion();
    }
}

void RegionsView::ClearRegion() {
    for (QLineEdit* box : boxes_) {
        if (!box) continue;
        box->setEnabled(false);
        if (filled_) ClearQuietly(box);
    }
    Combo1->setEnabled(false);
    if (filled_) ShowEntry(Combo1, -1);
}

void RegionsView::ShowRegion(int index, const RegionValues& values) {
    const SaveDocument::Showing showing(document_);
    currentRegion_ = index;
    Frame2->setTitle(FromUtf8(RegionFrameTitle(index)));
    const RegionTexts texts = RegionTextsOf(values);
    for (const RegionField& field : kRegionFields) {
        const auto box = static_cast<std::size_t>(field.box);
        if (field.rule == RegionRule::kWealthLevel) {
            Combo1->setEnabled(true);
            ShowEntry(Combo1, WealthEntryOf(values[box]));
        } else {
            boxes_[box]->setEnabled(true);
            boxes_[box]->setText(FromGb(texts[box]));
        }
    }
    filled_ = true;
}

void RegionsView::SelectRegion(int index) {
    const bool edited = HoldsEdits(document_, Panel::kRegions);
    if (edited && index == currentRegion_) {
        // The region's edits stay shown; only a save the game made meanwhile is read.
        context_.ReadCurrentFile();
        return;
    }
    if (edited && !context_.DropsEdits()) return;
    if (!context_.ReadCurrentFile()) return;  // the document is not the file's: nothing is shown
    const auto view = document_.Region(index);
    const auto record = view ? ReadRegion(*view) : std::nullopt;
    if (!record) return;  // the region shown stays, with its edits
    DropEdits(document_, Panel::kRegions);
    ShowRegion(index, *record);
}

RegionTexts RegionsView::PanelTexts() const {
    RegionTexts texts;
    for (std::size_t box = 0; box < texts.size(); ++box) {
        if (boxes_[box]) texts[box] = ToGb(boxes_[box]->text());
    }
    return texts;
}

void RegionsView::WriteShownRegion() {
    // After a load that stopped early the emptied boxes are no region to convert: refuse first.
    if (!context_.LoadReached(LoadStage::kComplete)) return;
    const RegionInput input{PanelTexts(), SelectedEntry(Combo1)};
    context_.CommitAnswer(LoadStage::kComplete, WriteRegion(document_, currentRegion_, input),
                          document_,
                          [this](int field) { return boxes_[static_cast<std::size_t>(field)]; });
}

// Only the boxes whose text changes are set, so a text the rule leaves alone keeps every character,
// even one the code page cannot hold.
void RegionsView::ShowBestValues() {
    const RegionTexts shown = PanelTexts();
    RegionTexts texts = shown;
    ApplyRegionBestValues(texts);
    for (std::size_t box = 0; box < texts.size(); ++box) {
        if (texts[box] != shown[box]) boxes_[box]->setText(FromGb(texts[box]));
    }
}

}  // namespace velmora
