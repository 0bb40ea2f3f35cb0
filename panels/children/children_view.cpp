#include "panels/children/children_view.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/roster.h"
#include "qt/editor_context.h"
#include "qt/field_box.h"
#include "qt/twips.h"

namespace velmora {
namespace {

// The rows of Frame3, in twips: box height, caption height, caption below the box's top.
constexpr RowHeights kHeights{300, 255, 30};

// Before the first load the boxes show these, by ChildBox.
constexpr std::array<const char*, kChildBoxCount> kInitialTexts = {"1", "", "1", "1"};

std::size_t At(ChildBox box) {
    return static_cast<std::size_t>(box);
}

}  // namespace

ChildrenView::ChildrenView(QWidget* form, EditorContext& context, SaveDocument& document)
    : context_(context), document_(document) {
    CreateControls(form);
    wiring_.On(List3, &QListWidget::currentRowChanged, [this](int row) { ShowChildAt(row); });
    for (const ChildField& field : kChildFields) {
        QLineEdit* box = Text6[At(field.box)];
        wiring_.On(box, &QLineEdit::textChanged,
                   [this, b = field.box](const QString& text) { EditField(b, text); });
    }
    wiring_.On(Command4, &QPushButton::clicked, [this] { WriteSelected(); });
}

void ChildrenView::CreateControls(QWidget* form) {
    Label4_0 = new QLabel(QStringLiteral("儿女："), form);
    Label4_0->setObjectName("Label4_0");
    Label4_0->setGeometry(TwipRect(6000, 360, 1095, 255));
    List3 = new QListWidget(form);
    List3->setUniformItemSizes(true);  // every row is one line of text: sized once
    List3->setObjectName("List3");
    List3->setGeometry(TwipRect(6000, 615, 1095, 4845));

    Frame3 = new QGroupBox(QStringLiteral("Frame3"), form);
    Frame3->setObjectName("Frame3");
    Frame3->setGeometry(TwipRect(7320, 360, 1575, 1695));
    for (const ChildField& field : kChildFields) {
        Text6[At(field.box)] =
            MakeFieldBox(Frame3, field.label, field.place,
                         QString::fromUtf8(kInitialTexts[At(field.box)]), kHeights);
    }

    Command4 = new QPushButton(QStringLiteral("修改"), form);
    Command4->setObjectName("Command4");
    Command4->setGeometry(TwipRect(7680, 2115, 855, 405));
}

void ChildrenView::ShowLoaded() {
    List3->clear();
    const int count = document_.childrenRead();
    for (int c = 0; c < count; ++c) List3->addItem(FromGb(ChildListLine(document_, c)));
    if (document_.stage() >= LoadStage::kChildren && count > 0) List3->setCurrentRow(0);
}

int ChildrenView::SelectedRow() const {
    const int row = List3->currentRow();
    return IsChildOf(document_, row) ? row : -1;
}

void ChildrenView::ShowChildAt(int row) {
    if (!IsChildOf(document_, row)) return;
    const ChildDisplay display = ShowChild(document_, row);
    Frame3->setTitle(FromGb(display.caption));
    for (const ChildField& field : kChildFields) {
        Text6[At(field.box)]->setText(FromGb(display.boxTexts[At(field.box)]));
    }
}

bool ChildrenView::ShowsHeldName(int row, ChildBox box, const QString& text) const {
    if (row < 0 || !IsName(ChildFieldOf(box).kind)) return false;
    return text == FromGb(ChildBoxText(document_, row, box));
}

void ChildrenView::EditField(ChildBox box, const QString& text) {
    const int row = SelectedRow();
    if (ShowsHeldName(row, box, text)) return;
    const EditAnswer answer = EditChildField(document_, row, box, ToGb(text));
    if (answer.boxText) {
        Text6[At(box)]->setText(FromGb(*answer.boxText));
    } else if (answer.listLineChanged) {
        List3->item(row)->setText(text);
    }
}

void ChildrenView::WriteSelected() {
    const int row = SelectedRow();
    if (row < 0) return;
    for (const ChildField& field : kChildFields) {
        if (!IsName(field.kind)) continue;
        const QString text = Text6[At(field.box)]->text();
        if (ShowsHeldName(row, field.box, text)) continue;
        if (context_.RefusesUnencodable(text)) return;
    }
    ChildBoxTexts texts;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = ToGb(Text6[k]->text());
    context_.CommitAnswer(LoadStage::kChildren, WriteChild(document_, row, texts), document_);
}

}  // namespace velmora
