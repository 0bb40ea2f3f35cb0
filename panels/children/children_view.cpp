#include "panels/children/children_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/roster.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// Twips, relative to Frame3 for the rows inside it.
constexpr int kRowTop = 270, kRowStep = 360;
constexpr int kLabelLeft = 120, kLabelWidth = 615, kBoxLeft = 735, kBoxWidth = 735;
constexpr int kRowHeight = 300;

// Frame3's rows from top to bottom: age, sex, mother, name, each box with its label.
constexpr std::array<const char*, kChildBoxCount> kRowLabels = {"年龄：", "性别：", "生母：",
                                                                "名字："};
// Before the first load the boxes show these.
constexpr std::array<const char*, kChildBoxCount> kInitialTexts = {"1", "", "1", "1"};

std::size_t At(ChildBox box) {
    return static_cast<std::size_t>(box);
}

}  // namespace

ChildrenView::ChildrenView(QWidget* form, EditorContext& context) : context_(context) {
    CreateControls(form);
    QObject::connect(List3, &QListWidget::currentRowChanged, List3,
                     [this](int row) { ShowChildAt(row); });
    for (int k = 0; k < kChildBoxCount; ++k) {
        QLineEdit* box = Text6[std::size_t(k)];
        QObject::connect(box, &QLineEdit::textChanged, box,
                         [this, k](const QString& text) { EditField(ChildBox(k), text); });
    }
    QObject::connect(Command4, &QPushButton::clicked, Command4, [this] { WriteSelected(); });
}

void ChildrenView::CreateControls(QWidget* form) {
    Label4[0] = new QLabel(QStringLiteral("儿女："), form);
    Label4[0]->setObjectName("Label4_0");
    Label4[0]->setGeometry(TwipRect(6000, 360, 1095, 255));
    List3 = new QListWidget(form);
    List3->setUniformItemSizes(true);  // every row is one line of text: sized once
    List3->setObjectName("List3");
    List3->setGeometry(TwipRect(6000, 615, 1095, 4845));

    Frame3 = new QGroupBox(QStringLiteral("Frame3"), form);
    Frame3->setObjectName("Frame3");
    Frame3->setGeometry(TwipRect(7320, 360, 1575, 1695));
    for (int k = 0; k < kChildBoxCount; ++k) {
        const int top = kRowTop + kRowStep * k;
        QLabel* label = new QLabel(QString::fromUtf8(kRowLabels[std::size_t(k)]), Frame3);
        label->setObjectName(ControlName("Label4", k + 1));
        label->setGeometry(TwipRect(kLabelLeft, top + 30, kLabelWidth, kRowHeight - 45));
        QLineEdit* box = new QLineEdit(QString::fromUtf8(kInitialTexts[std::size_t(k)]), Frame3);
        box->setObjectName(ControlName("Text6", k));
        box->setGeometry(TwipRect(kBoxLeft, top, kBoxWidth, kRowHeight));
        Label4[std::size_t(k + 1)] = label;
        Text6[std::size_t(k)] = box;
    }

    Command4 = new QPushButton(QStringLiteral("修改"), form);
    Command4->setObjectName("Command4");
    Command4->setGeometry(TwipRect(7680, 2115, 855, 405));
}

void ChildrenView::ShowLoaded(const SaveDocument& document) {
    List3->clear();
    table_ = ReadChildren(document);
    for (const ChildEntry& entry : table_) List3->addItem(FromGb(entry.name));
    if (document.stage() >= LoadStage::kChildren && !table_.empty()) List3->setCurrentRow(0);
}

int ChildrenView::SelectedRow() const {
    const int row = List3->currentRow();
    return IsEntryOf(table_, row) ? row : -1;
}

void ChildrenView::ShowChildAt(int row) {
    if (row < 0 || row >= static_cast<int>(table_.size())) return;
    const ChildDisplay display = ShowChild(table_[std::size_t(row)]);
    Frame3->setTitle(FromGb(display.caption));
    for (int k = 0; k < kChildBoxCount; ++k) {
        Text6[std::size_t(k)]->setText(FromGb(display.boxes[std::size_t(k)]));
    }
}

bool ChildrenView::ShowsHeldName(int row, ChildBox box, const QString& text) const {
    if (row < 0 || (box != ChildBox::kName && box != ChildBox::kMother)) return false;
    const ChildEntry& entry = table_[std::size_t(row)];
    return text == FromGb(box == ChildBox::kName ? entry.name : entry.motherName);
}

void ChildrenView::EditField(ChildBox box, const QString& text) {
    const int row = SelectedRow();
    if (ShowsHeldName(row, box, text)) return;
    const ChildFieldEdit edit = EditChildField(table_, row, box, ToGb(text));
    if (edit.refill) {
        Text6[At(box)]->setText(FromGb(*edit.refill));
    } else if (edit.listLineRenamed) {
        List3->item(row)->setText(text);
    }
}

void ChildrenView::WriteSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    for (ChildBox box : {ChildBox::kName, ChildBox::kMother}) {
        const QString text = Text6[At(box)]->text();
        if (ShowsHeldName(row, box, text)) continue;
        if (context_.RefusesUnencodable(text)) return;
    }
    const ChildWrite write = WriteChild(table_, row, ToGb(Text6[At(ChildBox::kAge)]->text()));
    if (!write.refusal.empty()) {
        QString message = FromUtf8(write.refusal);
        if (!write.badChar.empty()) message = message.arg(FromGb(write.badChar));
        context_.showMessage(message);
        return;
    }
    context_.Commit(LoadStage::kChildren, write.patch);
}

}  // namespace velmora
