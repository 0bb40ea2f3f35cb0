#include "panels/consorts/consorts_view.h"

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

// The rows of Frame4, in twips: box height, caption height, caption below the box's top.
constexpr RowHeights kHeights{300, 255, 30};

std::size_t At(ConsortBox box) {
    return static_cast<std::size_t>(box);
}

}  // namespace

ConsortsView::ConsortsView(QWidget* form, EditorContext& context) : context_(context) {
    CreateControls(form);
    wiring_.On(List2, &QListWidget::currentRowChanged, [this](int row) { ShowConsortAt(row); });
    for (const ConsortField& field : kConsortFields) {
        wiring_.On(Text8[At(field.box)], &QLineEdit::textChanged,
                   [this, box = field.box](const QString& text) { EditField(box, text); });
    }
    wiring_.On(Command5, &QPushButton::clicked, [this] { WriteSelected(); });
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
    for (const ConsortField& field : kConsortFields) {
        const FramePlace& place = field.place;
        QLineEdit* box =
            MakeFieldBox(Frame4, field.label, place, QString::fromLatin1(place.control), kHeights);
        Text8[At(field.box)] = box;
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
    for (const ConsortField& field : kConsortFields)
        Text8[At(field.box)]->setText(FromGb(display.boxTexts[At(field.box)]));
}

bool ConsortsView::ShowsTableName(int row, const QString& text) const {
    return IsEntryOf(table_, row) && text == FromGb(table_[std::size_t(row)].name);
}

void ConsortsView::EditField(ConsortBox box, const QString& text) {
    const int row = List2->currentRow();
    // The name box showing the table's name leaves its bytes alone: the round trip through the
    // window's text would turn bytes that are not GBK into "?".
    if (box == ConsortBox::kName && ShowsTableName(row, text)) return;
    const EditAnswer answer = EditConsortField(table_, row, box, ToGb(text));
    if (answer.listLineChanged) List2->item(row)->setText(FromGb(table_[std::size_t(row)].name));
}

void ConsortsView::WriteSelected() {
    const int row = List2->currentRow();
    if (!IsEntryOf(table_, row)) return;
    const QString name = Text8[At(ConsortBox::kName)]->text();
    if (!ShowsTableName(row, name) && context_.RefusesUnencodable(name)) return;
    ConsortBoxTexts texts;
    for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = ToGb(Text8[k]->text());
    context_.CommitAnswer(LoadStage::kConsorts, WriteConsort(table_[std::size_t(row)], row, texts,
                                                             context_.session.layout));
}

}  // namespace velmora
