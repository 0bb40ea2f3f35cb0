// The roster view with what a roster may add to it: initial box texts, a row that is not a text box
// (made and shown by the roster), a refill answered by an edit, "最佳值" and the buttons inside the
// frame. The roster here is a small one of this test's own over the consorts' records of a built
// save, so that the view is checked apart from any panel.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/number_text.h"
#include "core/roster.h"
#include "core/save_layout.h"
#include "qt/editor_context.h"
#include "qt/roster_view.h"
#include "qt/twips.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

enum class TestBox { kAge, kAbility, kName, kExperience };
constexpr std::size_t kTestBoxCount = 4;

enum class TestRule {
    kRefillOne,  // a number; an emptied box shows "1"
    kNumber,     // a number
    kName,       // a three-character name, renaming the list line
    kShown,      // shown in a label, never edited
};

using TestField = FieldRow<TestBox, TestRule>;

// Rows of a consort's record in an order of their own, in Frame9 from its top.
constexpr auto Row = [](int index, int row) {
    return FrameRow("Text7", index, "Label5", index, row);
};
constexpr std::array<TestField, kTestBoxCount> kTestFields{{
    {TestBox::kAge, "年龄：", 8, FieldKind::kU8, TestRule::kRefillOne, "30", Row(0, 0)},
    {TestBox::kAbility, "能力：", 12, FieldKind::kI16, TestRule::kNumber, "500", Row(1, 1)},
    {TestBox::kName, "姓名：", 0, FieldKind::kName3, TestRule::kName, "", Row(2, 2)},
    {TestBox::kExperience, "经验：", 10, FieldKind::kU8, TestRule::kShown, "", Row(3, 3)},
}};

const TestField& FieldOf(TestBox box) {
    return RowOf(kTestFields, box);
}

std::string Text(const SaveDocument& document, int k, TestBox box) {
    return FieldText(document.Consort(k), FieldOf(box));
}

EditAnswer Edit(SaveDocument& document, int selected, TestBox box, std::string_view text) {
    const TestField& field = FieldOf(box);
    if (field.rule == TestRule::kRefillOne && text.empty()) return {"1"};
    if (!IsEntryOf(document.consortsRead(), selected)) return {};
    const int offset = document.Consort(selected).At(field.offset);
    if (field.rule == TestRule::kName) {
        document.PutName(offset, field.kind, std::string(text));
        return {std::nullopt, true};
    }
    if (const auto value = ParseField(text, WidthOf(field.kind))) {
        document.PutNumber(offset, field.kind, *value);
    }
    return {};
}

WriteAnswer Write(const SaveDocument& document, int k,
                  const RosterRules<TestBox, kTestBoxCount>::BoxTexts&) {
    const RecordView record = document.Consort(k);
    SavePatch patch;
    for (const TestField& field : kTestFields) {
        if (field.rule == TestRule::kShown) continue;
        if (!IsName(field.kind)) {
            PutNumberRow(patch, record, field);
        } else if (const auto name = PlanEditedName(document, record, field)) {
            if (name->problem != NameProblem::kNone) return NameRefusal(int(field.box), *name, "");
            for (const auto& [offset, bytes] : name->pieces) patch.PutBytes(offset, bytes);
        }
    }
    return patch;
}

RosterTexts<TestBox> BestValues(SaveDocument&, int) {
    RosterTexts<TestBox> texts;
    for (const TestField& field : kTestFields) {
        if (!field.best.empty()) texts.emplace_back(field.box, std::string(field.best));
    }
    return texts;
}

constexpr RosterRules<TestBox, kTestBoxCount> kTestRules{
    LoadStage::kConsorts,
    [](const SaveDocument& document) { return document.consortsRead(); },
    [](const SaveDocument& document, int entry) { return document.Consort(entry); },
    [](const SaveDocument& document, int k) { return Text(document, k, TestBox::kName); },
    &Text,
    &Edit,
    &Write,
    &BestValues,
};

constexpr RosterLook kTestLook{
    .caption = {"Label1", "测试：", 120, 120, 975, 255},
    .list = {"List9", "", 120, 375, 975, 3000},
    .frame = {"Frame9", "Frame9", 1320, 120, 3000, 2400},
    .modify = {"Command2", "修改", 1500, 1920, 1335, 405},
    .bestValues = {"Command1", "最佳值", 120, 1920, 1335, 405},
    .buttonsInFrame = true,
    .rows = {300, 255, 30},
};

// A built king1.sav loaded into a form holding the test roster; `shownControl` is the label the
// roster made for its shown-only row.
struct Panel {
    QTemporaryDir dir;
    SaveContents contents = DefaultSave(5, 2);
    std::vector<std::uint8_t> before = BuildSave(contents);
    QWidget form;
    EditorContext context{&form};
    SaveDocument document;
    QLabel* shownControl = nullptr;
    std::unique_ptr<RosterView<TestField, kTestBoxCount>> view;
    QStringList messages;

    explicit Panel(bool load = true) {
        context.session.savePath = dir.filePath("king1.sav").toStdString();
        WriteBytes(context.session.savePath, before);
        context.showMessage = [this](const QString& text) { messages << text; };
        RosterSetup<TestField, kTestBoxCount> setup{
            .fields = kTestFields,
            .rules = kTestRules,
            .look = kTestLook,
            .initialTexts = {"1", nullptr, ""},
            .makeControl = [this](QGroupBox* frame, const TestField& field) -> QWidget* {
                if (field.rule != TestRule::kShown) return nullptr;
                MakeFieldCaption(frame, field.label, field.place, kTestLook.rows);
                shownControl = new QLabel(QStringLiteral("Label9"), frame);
                PlaceFieldControl(shownControl, field.place, kTestLook.rows);
                return shownControl;
            },
            .showControls =
                [this](int k) {
                    shownControl->setText(FromGb(Text(document, k, TestBox::kExperience)));
                },
        };
        view = std::make_unique<RosterView<TestField, kTestBoxCount>>(&form, context, document,
                                                                      std::move(setup));
        if (!load) return;
        document = LoadDocument(context.session, 0);
        view->ShowLoaded();
    }
    template <typename T>
    T* Find(const QString& name) {
        return form.findChild<T*>(name);
    }
    QLineEdit* Box(int index) { return Find<QLineEdit>("Text7_" + QString::number(index)); }
    QListWidget* List() { return Find<QListWidget>("List9"); }
    void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
    std::set<int> Changed() { return ChangedOffsets(before, ReadBytes(context.session.savePath)); }
    int RecordStart(int k) const { return BuiltConsortBase(contents) + 24 * k; }
};

}  // namespace

class RosterViewTest : public QObject {
    Q_OBJECT

  private slots:
    void controlsBeforeTheFirstLoad() {
        Panel panel(false);
        auto* caption = panel.Find<QLabel>("Label1");
        QCOMPARE(caption->text(), QString("测试："));
        QCOMPARE(caption->geometry(), TwipRect(120, 120, 975, 255));
        QCOMPARE(panel.List()->geometry(), TwipRect(120, 375, 975, 3000));
        auto* frame = panel.Find<QGroupBox>("Frame9");
        QCOMPARE(frame->title(), QString("Frame9"));
        QCOMPARE(frame->geometry(), TwipRect(1320, 120, 3000, 2400));
        for (QWidget* control :
             {static_cast<QWidget*>(caption), static_cast<QWidget*>(panel.List()),
              static_cast<QWidget*>(frame)}) {
            QCOMPARE(control->parentWidget(), &panel.form);
        }
        // The text rows' boxes with their initial texts; the shown row is the roster's label.
        QCOMPARE(panel.form.findChildren<QLineEdit*>().size(), 3);
        const QStringList initial = {"1", "Text7", ""};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(panel.Box(k)->text(), initial[k]);
            QCOMPARE(panel.Box(k)->parentWidget(), frame);
            QCOMPARE(panel.Box(k)->geometry(), TwipRect(735, 270 + 360 * k, 735, 300));
            QCOMPARE(panel.Find<QLabel>("Label5_" + QString::number(k))->parentWidget(), frame);
        }
        QVERIFY(!panel.Box(3));
        QCOMPARE(panel.Find<QLabel>("Text7_3"), panel.shownControl);
        QCOMPARE(panel.shownControl->geometry(), TwipRect(735, 270 + 360 * 3, 735, 300));
        QCOMPARE(panel.Find<QLabel>("Label5_3")->text(), QString("经验："));
        // Both buttons in the frame, "最佳值" made first so that Tab reaches it first.
        auto* best = panel.Find<QPushButton>("Command1");
        auto* modify = panel.Find<QPushButton>("Command2");
        QCOMPARE(best->text(), QString("最佳值"));
        QCOMPARE(modify->text(), QString("修改"));
        QCOMPARE(best->parentWidget(), frame);
        QCOMPARE(modify->parentWidget(), frame);
        QCOMPARE(modify->geometry(), TwipRect(1500, 1920, 1335, 405));
        QVERIFY(frame->children().indexOf(best) < frame->children().indexOf(modify));
    }

    void loadShowsTheFirstEntryInEveryControl() {
        Panel panel;
        QCOMPARE(panel.List()->count(), 28);
        QCOMPARE(panel.List()->currentRow(), 0);
        QCOMPARE(panel.List()->item(27)->text(), QString("曹采女"));
        QCOMPARE(panel.Find<QGroupBox>("Frame9")->title(), QString("长孙氏属性:"));
        const ConsortData& first = panel.contents.consorts[0];
        QCOMPARE(panel.Box(0)->text(), QString::number(first.age));
        QCOMPARE(panel.Box(1)->text(), QString::number(first.ability));
        QCOMPARE(panel.Box(2)->text(), QString("长孙氏"));
        QCOMPARE(panel.shownControl->text(), QString::number(first.experience));
        panel.List()->setCurrentRow(6);
        QCOMPARE(panel.shownControl->text(),
                 QString::number(panel.contents.consorts[6].experience));
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    // An answer's box text goes into the box, whose change runs the rule again.
    void anEmptiedBoxShowsTheRefill() {
        Panel panel;
        panel.List()->setCurrentRow(3);
        panel.Box(0)->clear();
        QCOMPARE(panel.Box(0)->text(), QString("1"));
        panel.Click("Command2");
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(3);
        QCOMPARE(Listed(panel.Changed()), Listed({p + 8}));
        QCOMPARE(ReadBytes(panel.context.session.savePath)[std::size_t(p + 8)], std::uint8_t(1));
    }

    // "最佳值" puts its texts into the boxes, whose changes store them; "修改" writes them.
    void bestValuesGoIntoTheBoxes() {
        Panel panel;
        panel.List()->setCurrentRow(2);
        panel.Click("Command1");
        QCOMPARE(panel.Box(0)->text(), QString("30"));
        QCOMPARE(panel.Box(1)->text(), QString("500"));
        panel.List()->setCurrentRow(1);
        panel.List()->setCurrentRow(2);
        QCOMPARE(panel.Box(1)->text(), QString("500"));
        panel.Click("Command2");
        QCOMPARE(panel.messages, QStringList());
        const int p = panel.RecordStart(2);
        QCOMPARE(Listed(panel.Changed()), Listed({p + 8, p + 12, p + 13}));
        QCOMPARE(Hex(ReadBytes(panel.context.session.savePath), p + 12, 2), std::string("f4 01"));
    }

    // Without a selection the boxes still get the best values, and nothing is stored or written.
    void bestValuesWithoutASelectionStoreNothing() {
        Panel panel;
        panel.List()->setCurrentRow(-1);
        panel.Click("Command1");
        QCOMPARE(panel.Box(1)->text(), QString("500"));
        QVERIFY(panel.document.file().bytes() == panel.before);
        panel.Click("Command2");
        QCOMPARE(panel.Changed(), std::set<int>());
    }

    // A name edit renames the list line from the document.
    void aNameEditRenamesTheListLine() {
        Panel panel;
        panel.List()->setCurrentRow(4);
        panel.Box(2)->setText(QString("王 明"));
        QCOMPARE(panel.List()->item(4)->text(), QString("王 明"));
        QCOMPARE(panel.List()->item(3)->text(), QString("阴 妃"));
    }
};

QTEST_MAIN(RosterViewTest)
#include "test_roster_view.moc"
