#include "panels/consorts/consorts_view.h"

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

// Twips, relative to Frame4 for the rows inside it.
constexpr int kRowTop = 270, kRowStep = 360;
constexpr int kLabelLeft = 120, kLabelWidth = 615, kBoxLeft = 735, kBoxWidth = 735;
constexpr int kRowHeight = 300;

// Frame4 shows the name first, then the four numbers.
constexpr std::array<int, kConsortBoxes> kShowOrder = {kConsortNameBox, 0, 1, 2, 3};

}  // namespace

ConsortsView::ConsortsView(QWidget* form, EditorContext& context) : context_(context) {
    CreateControls(form);
    QObject::connect(List2, &QListWidget::currentRowChanged, &wiring_,
                     [this](int row) { ShowConsortAt(row); });
    for (int k = 0; k < kConsortBoxes; ++k) {
        QObject::connect(Text8[std::size_t(k)], &QLineEdit::textChanged, &wiring_,
                         [this, k](const QString& text) { EditField(k, text); });
    }
    QObject::connect(Command5, &QPushButton::clicked, &wiring_, [this] { WriteSelected(); });
}

void ConsortsView::CreateControls(QWidget* form) {
    Label3 = new QLabel(QStringLiteral("后宫佳丽："), form);
    Label3->setObjectName("Label3");
    Label3->setGeometry(TwipRect(4800, 360, 975, 255));
    List2 = new QListWidget(form);
    List2->setUniformItemSizes(true);  // every row is one line of text: sized once
    List2->setObjectName("List2");
    List2->setGeometry(TwipRect(4800, 615, 975, 4845));

    Frame4 = new QGroupBox(QStringLiteral("Frame4"), form);
    Frame4->setObjectName("Frame4");
    Frame4->setGeometry(TwipRect(7320, 2880, 1575, 2175));
    for (int k = 0; k < kConsortBoxes; ++k) {
        const int top = kRowTop + kRowStep * k;
        QLabel* label = new QLabel(FromUtf8(kConsortLabels[std::size_t(k)]), Frame4);
        label->setObjectName(ControlName("Label6", k));
        label->setGeometry(TwipRect(kLabelLeft, top + 30, kLabelWidth, kRowHeight - 45));
        QLineEdit* box = new QLineEdit(QStringLiteral("Text8"), Frame4);
        box->setObjectName(ControlName("Text8", k));
        box->setGeometry(TwipRect(kBoxLeft, top, kBoxWidth, kRowHeight));
        Label6[std::size_t(k)] = label;
        Text8[std::size_t(k)] = box;
    }

    Command5 = new QPushButton(QStringLiteral("修改"), form);
    Command5->setObjectName("Command5");
    Command5->setGeometry(TwipRect(7680, 5115, 855, 405));
}

void ConsortsView::ShowLoaded(const SaveDocument& document) {
    List2->clear();
    table_ = ReadConsorts(document);
    for (const ConsortEntry& entry : table_) List2->addItem(FromGb(entry.name));
    if (document.stage() >= LoadStage::kConsorts && !table_.empty()) List2->setCurrentRow(0);
}

void ConsortsView::ShowConsortAt(int row) {
    if (!IsEntryOf(table_, row)) return;
    const ConsortDisplay display = ShowConsort(table_[std::size_t(row)]);
    Frame4->setTitle(FromGb(display.caption));
    for (int k : kShowOrder)
        Text8[std::size_t(k)]->setText(FromGb(display.boxTexts[std::size_t(k)]));
}

bool ConsortsView::ShowsTableName(int row, const QString& text) const {
    return IsEntryOf(table_, row) && text == FromGb(table_[std::size_t(row)].name);
}

void ConsortsView::EditField(int box, const QString& text) {
    const int row = List2->currentRow();
    // The name box showing the table's name leaves its bytes alone: the round trip through the
    // window's text would turn bytes that are not GBK into "?".
    if (box == kConsortNameBox && ShowsTableName(row, text)) return;
    const ConsortEdit edit = EditConsortField(table_, row, box, ToGb(text));
    if (edit.listLine) List2->item(row)->setText(FromGb(*edit.listLine));
}

void ConsortsView::WriteSelected() {
    const int row = List2->currentRow();
    if (!IsEntryOf(table_, row)) return;
    const QString name = Text8[kConsortNameBox]->text();
    if (!ShowsTableName(row, name) && context_.RefusesUnencodable(name)) return;
    ConsortNumberTexts texts;
    for (int k = 0; k < kConsortNumberBoxes; ++k)
        texts[std::size_t(k)] = ToGb(Text8[std::size_t(k)]->text());
    const ConsortWrite write = WriteConsort(table_[std::size_t(row)], texts);
    if (write.name.problem != NameProblem::kNone) {
        context_.ShowNameRefusal(write.name, kConsortNameTooShort);
    } else if (!write.rangeMessage.empty()) {
        context_.showMessage(FromUtf8(write.rangeMessage));
    } else {
        context_.Commit(LoadStage::kConsorts, write.patch);
    }
}

}  // namespace velmora
