#include "panels/officials/officials_view.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/roster.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/fixed_drop_down.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// Twips, relative to Frame5 for the controls inside it. Row k of the numbers' column.
constexpr int kRowStep = 360;
constexpr int kNumberLabelLeft = 480, kNumberLabelTop = 360;
constexpr int kNumberBoxLeft = 1080, kNumberBoxTop = 240, kBoxWidth = 975, kBoxHeight = 270;
constexpr int kLabelWidth = 630, kLabelHeight = 210;
constexpr int kRightLabelLeft = 2280, kRightControlLeft = 2880, kPostWidth = 1095;

constexpr std::array<const char*, 9> kLabelCaptions = {
    "年龄：", "智力：", "武力：", "清廉：", "忠诚：", "经验：", "爵位：", "职位：", "姓名："};
constexpr int kTitleLabel = 6, kPostLabel = 7, kNameLabel = 8;

}  // namespace

OfficialsView::OfficialsView(QWidget* form, EditorContext& context) : context_(context) {
    CreateControls(form);
    QObject::connect(List1, &QListWidget::currentRowChanged, List1,
                     [this](int row) { ShowOfficial(row); });
    for (int k = 0; k < kOfficialBoxCount; ++k) {
        QObject::connect(Text9[std::size_t(k)], &QLineEdit::textChanged, Text9[std::size_t(k)],
                         [this, k](const QString& text) { EditField(k, text); });
    }
    QObject::connect(Command10, &QPushButton::clicked, Command10, [this] { ApplyBestValues(); });
    QObject::connect(Command3, &QPushButton::clicked, Command3, [this] { WriteSelected(); });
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
    CreateFrameControls();
}

void OfficialsView::CreateFrameControls() {
    for (int k = 0; k < kLabelCount; ++k) {
        QLabel* label = new QLabel(FromUtf8(kLabelCaptions[std::size_t(k)]), Frame5);
        label->setObjectName(ControlName("Label7", k));
        Label7[std::size_t(k)] = label;
    }
    for (int k = 0; k < kOfficialBoxCount; ++k) {
        QLineEdit* box = new QLineEdit(QStringLiteral("Text9"), Frame5);
        box->setObjectName(ControlName("Text9", k));
        Text9[std::size_t(k)] = box;
    }
    for (int k = 0; k < kNameBox; ++k) {
        Label7[std::size_t(k)]->setGeometry(
            TwipRect(kNumberLabelLeft, kNumberLabelTop + kRowStep * k, kLabelWidth, kLabelHeight));
        Text9[std::size_t(k)]->setGeometry(
            TwipRect(kNumberBoxLeft, kNumberBoxTop + kRowStep * k, kBoxWidth, kBoxHeight));
    }

    Label7[kTitleLabel]->setGeometry(TwipRect(kRightLabelLeft, 360, kLabelWidth, kLabelHeight));
    Combo2 = new QComboBox(Frame5);
    Combo2->setObjectName("Combo2");
    MakeFixedDropDown(Combo2, NobleTitle, [this](int entry) { ChooseTitle(entry); });
    ShowEntry(Combo2, kTitleCount - 1);  // "无"
    Combo2->setGeometry(TwipRect(kRightControlLeft, 240, kPostWidth, 330));

    Label7[kPostLabel]->setGeometry(TwipRect(kRightLabelLeft, 720, kLabelWidth, kLabelHeight));
    Label8 = new QLabel(QStringLiteral("Label8"), Frame5);
    Label8->setObjectName("Label8");
    // As wide as the title box above it: the longest post names have five characters, which the
    // label's width of 630 twips would cut after three.
    Label8->setGeometry(TwipRect(kRightControlLeft, 720, kPostWidth, kLabelHeight));

    Label7[kNameLabel]->setGeometry(TwipRect(kRightLabelLeft, 1080, kLabelWidth, kLabelHeight));
    Text9[kNameBox]->setGeometry(TwipRect(kRightControlLeft, 960, kBoxWidth, kBoxHeight));

    Command10 = new QPushButton(QStringLiteral("最佳值"), Frame5);
    Command10->setObjectName("Command10");
    Command10->setGeometry(TwipRect(2400, 1440, 1335, 495));
    Command3 = new QPushButton(QStringLiteral("修改"), Frame5);
    Command3->setObjectName("Command3");
    Command3->setGeometry(TwipRect(2400, 1920, 1335, 495));
}

void OfficialsView::ShowLoaded(const SaveDocument& document) {
    List1->clear();
    table_ = ReadOfficials(document);
    for (const OfficialEntry& entry : table_) List1->addItem(FromGb(entry.name));
    if (document.stage() >= LoadStage::kOfficials && !table_.empty()) List1->setCurrentRow(0);
}

void OfficialsView::ShowOfficial(int row) {
    if (!IsEntryOf(table_, row)) return;
    const OfficialEntry& entry = table_[std::size_t(row)];
    const OfficialBoxTexts texts = OfficialTexts(entry);
    Frame5->setTitle(List1->item(row)->text() + QStringLiteral("属性:"));
    for (int k = 0; k < kNameBox; ++k)
        Text9[std::size_t(k)]->setText(FromGb(texts[std::size_t(k)]));
    // A title the game has no name for selects no entry and shows the stored number, which is
    // kept.
    const auto choice = TitleEntryOf(entry.title);
    ShowEntry(Combo2, choice.value_or(-1));
    if (!choice) Combo2->setEditText(QString::number(entry.title));
    Label8->setText(FromUtf8(PostName(entry.post)));
    Text9[kNameBox]->setText(FromGb(texts[kNameBox]));
}

void OfficialsView::EditField(int box, const QString& text) {
    const int row = List1->currentRow();
    // A name shown as it is held keeps its bytes: the round trip through the window's text could
    // change bytes that are not valid GBK.
    if (box == kNameBox && IsEntryOf(table_, row) && text == FromGb(table_[std::size_t(row)].name))
        return;
    if (const auto replacement = EditOfficialField(table_, row, box, ToGb(text))) {
        Text9[std::size_t(box)]->setText(FromGb(*replacement));
    } else if (box == kNameBox && IsEntryOf(table_, row)) {
        List1->item(row)->setText(text);
    }
}

void OfficialsView::ChooseTitle(int entry) {
    SelectOfficialTitle(table_, List1->currentRow(), entry);
}

void OfficialsView::ApplyBestValues() {
    for (const BoxText& best : ApplyOfficialBestValues(table_, List1->currentRow())) {
        Text9[std::size_t(best.box)]->setText(FromGb(best.text));
    }
}

void OfficialsView::WriteSelected() {
    const int row = List1->currentRow();
    if (!IsEntryOf(table_, row)) return;
    const OfficialEntry& entry = table_[std::size_t(row)];
    if (entry.name != entry.loadedName.text &&
        context_.RefusesUnencodable(Text9[kNameBox]->text())) {
        return;
    }
    const auto write = WriteOfficial(table_, row);
    if (!write) return;
    if (write->name.problem != NameProblem::kNone) {
        context_.ShowNameRefusal(write->name, kOfficialNameTooShort);
        return;
    }
    context_.Commit(LoadStage::kOfficials, write->patch);
}

}  // namespace velmora
