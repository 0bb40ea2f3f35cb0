// The emperor panel on a plain form after loading a save whose every field holds a distinct value:
// each box sits on its caption's row, right of it, and shows its own field's value.
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <iterator>

#include "core/save_document.h"
#include "panels/emperor/emperor_view.h"
#include "qt/editor_context.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The boxes of the panel: the load of DefaultSave(0, 0) shows a distinct value in each.
// clang-format off
constexpr BoxRow kRows[] = {
    {"姓名:",       "Text3",     "世民"},
    {"年号:",       "Text2",     "贞观"},
    {"年龄:",       "Text1_0",   "28"},
    {"",            "Text1_1",   "7"},
    {"寿命:",       "Text1_2",   "70"},
    {"体力值:",     "Text1_3",   "300"},
    {"体力当前值:", "Text1_4",   "280"},
    {"智慧:",       "Text1_5",   "180"},
    {"魅力:",       "Text1_6",   "160"},
    {"武术:",       "Text1_7",   "150"},
    {"才艺:",       "Text1_8",   "120"},
    {"健康:",       "Text1_9",   "90"},
    {"快乐:",       "Text1_10",  "80"},
    {"皇威:",       "Text1_11",  "420"},
    {"年数：",      "Text10_0",  "3"},
    {"月数：",      "Text10_1",  "5"},
    {"时间：",      "Text10_2",  "上旬"},
    {"民夫:",       "Text11",    "5000"},
    {"国库现金:",   "Text13",    "1500000"},
    {"税收:",       "Text12",    "320000"},
    {"官吏薪俸:",   "Text14",    "90000"},
    {"士兵薪俸:",   "Text15",    "150000"},
    {"中央士兵:",   "Text7",     "30000"},
    {"兵刀:",       "Text16_0",  "2000"},
    {"长枪:",       "Text16_1",  "1800"},
    {"战马:",       "Text16_2",  "900"},
    {"头盔:",       "Text16_3",  "1500"},
    {"皮甲:",       "Text16_4",  "1200"},
    {"皮盾:",       "Text16_5",  "1100"},
    {"训练值:",     "Text16_6",  "60"},
};
// clang-format on

// The controls Tab visits, in order: the frame top to bottom, the box right of the age, the
// calendar and court column top to bottom, the troops column by column, then the two buttons.
// clang-format off
constexpr const char* kTabOrder[] = {
    "Text3",    "Text2",    "Text1_0",  "Text1_2",  "Text1_4",  "Text1_3",  "Text1_5",
    "Text1_6",  "Text1_7",  "Text1_8",  "Text1_9",  "Text1_10", "Text1_11", "Text1_1",
    "Text10_0", "Text10_1", "Text10_2", "Text11",   "Text13",   "Text12",   "Text14",
    "Text15",   "Text7",    "Text16_0", "Text16_1", "Text16_2", "Text16_3", "Text16_4",
    "Text16_5", "Text16_6", "Command9", "Command1",
};
// clang-format on

}  // namespace

class EmperorViewTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    QWidget form_;
    EditorContext context_{&form_};
    EmperorView view_{&form_, context_};

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        context_.session.savePath = dir_.filePath("king1.sav").toStdString();
        WriteBytes(context_.session.savePath, BuildSave(DefaultSave(0, 0)));
        const SaveDocument document = LoadDocument(context_.session, 0);
        QCOMPARE(document.stage(), LoadStage::kComplete);
        view_.ShowLoaded(document);
    }

    void everyBoxSitsBesideItsCaption_data() { AddBoxRows(kRows); }
    void everyBoxSitsBesideItsCaption() { CheckBoxRow(form_); }

    // Tab runs over the screen, whatever order the boxes were made in: the form's focus chain, from
    // the form round to it again, visits the Tab stops in kTabOrder.
    void tabFollowsTheScreen() {
        QStringList visited;
        for (QWidget* w = form_.nextInFocusChain(); w != &form_; w = w->nextInFocusChain()) {
            if (w->focusPolicy() & Qt::TabFocus) visited << w->objectName();
        }
        QStringList expected;
        for (const char* control : kTabOrder) expected << QString::fromLatin1(control);
        QCOMPARE(visited, expected);
    }

    // The rows name every box of the panel once.
    void theRowsCoverEveryBox() { CheckRowsCoverEveryBox(form_, kRows, kEmperorFields.size()); }
};

QTEST_MAIN(EmperorViewTest)
#include "test_emperor_view.moc"
