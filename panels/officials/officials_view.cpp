#include "panels/officials/officials_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/roster.h"
#include "panels/officials/official_roster.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// The heights of a row of Frame5 by its control, in twips: a text box or the title's drop-down,
// with its caption level with the box's text; the post's text, level with its caption.
constexpr RowHeights kTextRow{270, 210, 120};
constexpr RowHeights kTitleRow{330, 210, 120};
constexpr RowHeights kPostRow{210, 210, 0};

}  // namespace

OfficialsView::OfficialsView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), document_(document) {
    CreateControls(form);
    wiring_.On(List1, &QListWidget::currentRowChanged, [this](int row) { ShowOfficial(row); });
    wiring_.On(Command10, &QPushButton::clicked, [this] { ApplyBestValues(); });
    wiring_.On(Command3, &QPushButton::clicked, [this] { WriteSelected(); });
}

void OfficialsView::CreateControls(QWidget* form) {
    Label2 = new QLabel(QStringLiteral("官员表："), form);
    Label2->setObjectName("Label2");
    Label2->setGeometry(TwipRect(3720, 120, 855, 255));
    List1 = new QListWidget(form);
    List1->setUniformItemSizes(true);  // every row is one line of text: sized once
    List1->setObjectName("List1");
    List1->setGeometry(TwipRect(3720, 360, 975, 5100));

    Frame5 = new QGroupBox(QStringLiteral("Frame5"), form);
    Frame5->setObjectName("Frame5");
    Frame5->setGeometry(TwipRect(3720, 5640, 4095, 2535));
    for (const OfficialField& field : kOfficialFields) MakeControl(field);

    Command10 = new QPushButton(QStringLiteral("最佳值"), Frame5);
    Command10->setObjectName("Command10");
    Command10->setGeometry(TwipRect(2400, 1440, 1335, 495));
    Command3 = new QPushButton(QStringLiteral("修改"), Frame5);
    Command3->setObjectName("Command3");
    Command3->setGeometry(TwipRect(2400, 1920, 1335, 495));
}

void OfficialsView::MakeControl(const OfficialField& field) {
    const FramePlace& place = field.place;
    switch (field.rule) {
        case OfficialRule::kDropDown:
            MakeFieldCaption(Frame5, field.label, place, kTitleRow);
            Combo2 = new QComboBox(Frame5);
            MakeFixedDropDown(Combo2, NobleTitle, [this](int entry) { ChooseTitle(entry); });
            ShowEntry(Combo2, kTitleCount - 1);  // "无"
            PlaceFieldControl(Combo2, place, kTitleRow);
            return;
        case OfficialRule::kShownPost:
            MakeFieldCaption(Frame5, field.label, place, kPostRow);
            Label8 = new QLabel(QStringLiteral("Label8"), Frame5);
            PlaceFieldControl(Label8, place, kPostRow);
            return;
        case OfficialRule::kZeroTo99:
        case OfficialRule::kRefill:
            break;
    }
    QLineEdit* box = MakeFieldBox(Frame5, field.label, place, QStringLiteral("Text9"), kTextRow);
    boxes_[static_cast<std::size_t>(field.box)] = box;
    wiring_.On(box, &QLineEdit::textChanged,
               [this, id = field.box](const QString& text) { EditField(id, text); });
}

void OfficialsView::ShowLoaded() {
    List1->clear();
    for (int i = 0; i < document_.officialsRead(); ++i)
        List1->addItem(FromGb(OfficialName(document_, i)));
    if (document_.stage() >= LoadStage::kOfficials && List1->count() > 0) List1->setCurrentRow(0);
}

void OfficialsView::ShowOfficial(int row) {
    if (!IsOfficialOf(document_, row)) return;
    Frame5->setTitle(FromGb(FrameCaption(OfficialName(document_, row))));
    for (const auto& [box, text] : ShownOfficial(document_, row)) Box(box)->setText(FromGb(text));
    ShowTitle(OfficialNumber(document_, row, OfficialBox::kTitle));
    Label8->setText(FromUtf8(PostName(OfficialNumber(document_, row, OfficialBox::kPost))));
}

void OfficialsView::ShowTitle(int title) {
    // A title the game has no name for selects no entry and shows the stored number, which is
    // kept.
    const auto choice = TitleEntryOf(title);
    ShowEntry(Combo2, choice.value_or(-1));
    if (!choice) Combo2->setEditText(QString::number(title));
}

void OfficialsView::EditField(OfficialBox box, const QString& text) {
    const int row = List1->currentRow();
    if (ShowsHeldText(row, box, text)) return;
    const EditAnswer answer = EditOfficialField(document_, row, box, ToGb(text));
    if (answer.boxText) Box(box)->setText(FromGb(*answer.boxText));
    if (answer.listLineChanged) List1->item(row)->setText(text);
}

bool OfficialsView::ShowsHeldText(int row, OfficialBox box, const QString& text) const {
    return box == OfficialBox::kName && IsOfficialOf(document_, row) &&
           text == FromGb(OfficialName(document_, row));
}

void OfficialsView::ChooseTitle(int entry) {
    SelectOfficialTitle(document_, List1->currentRow(), entry);
}

void OfficialsView::ApplyBestValues() {
    for (const auto& [box, text] : ApplyOfficialBestValues(document_, List1->currentRow())) {
        Box(box)->setText(FromGb(text));
    }
}

void OfficialsView::WriteSelected() {
    const int row = List1->currentRow();
    if (OfficialNameEdited(document_, row) &&
        context_.RefusesUnencodable(Box(OfficialBox::kName)->text())) {
        return;
    }
    if (const auto answer = WriteOfficial(document_, row)) {
        context_.CommitAnswer(LoadStage::kOfficials, *answer, document_);
    }
}

QLineEdit* OfficialsView::Box(OfficialBox box) const {
    return boxes_[static_cast<std::size_t>(box)];
}

}  // namespace velmora
