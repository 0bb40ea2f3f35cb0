// Which panels hold the player's unwritten edits, the caption that says so, dropping one panel's,
// and which panels a load that stopped early placed.
#include <QTest>

#include "core/panel_edits.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

Q_DECLARE_METATYPE(Panel)
Q_DECLARE_METATYPE(LoadStage)

namespace {

// A field of each panel's records, as a number of two bytes: its file offset.
int FieldOf(const SaveDocument& save, const QString& where) {
    if (where == "head") return 24;  // the age
    if (where == "troops") return save.layout().troopsOffset;
    if (where == "equipment") return save.layout().equipmentOffset + 12;  // the training
    if (where == "official") return save.Official(2).At(10);
    if (where == "consort") return save.Consort(27).At(12);
    if (where == "child") return save.Child(1).At(2);
    return save.Region(29)->At(96);  // "region"
}

}  // namespace

class PanelEditsTest : public QObject {
    Q_OBJECT

  private slots:
    void namesThePanelOfEachEdit_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<Panel>("panel");
        QTest::newRow("the head") << "head" << Panel::kEmperor;
        QTest::newRow("the troops") << "troops" << Panel::kEmperor;
        QTest::newRow("the equipment") << "equipment" << Panel::kEmperor;
        QTest::newRow("the last official") << "official" << Panel::kOfficials;
        QTest::newRow("the last consort") << "consort" << Panel::kConsorts;
        QTest::newRow("the last child") << "child" << Panel::kChildren;
        QTest::newRow("the last region") << "region" << Panel::kRegions;
    }
    void namesThePanelOfEachEdit() {
        QFETCH(QString, where);
        QFETCH(Panel, panel);
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save(SaveFile(bytes), 0);
        QCOMPARE(WindowCaption(save), std::string("Velmora"));
        QVERIFY(PanelsWithEdits(save).empty());

        const int at = FieldOf(save, where);
        QVERIFY(save.PutNumber(at + 1, FieldKind::kU8, 0x5A));  // the field's second byte only
        QCOMPARE(WindowCaption(save), std::string("Velmora *"));
        QCOMPARE(PanelsWithEdits(save), std::vector<Panel>{panel});

        // Another panel's edit stays when this one's are dropped.
        const Panel other = panel == Panel::kEmperor ? Panel::kChildren : Panel::kEmperor;
        const int kept = FieldOf(save, other == Panel::kEmperor ? "head" : "child");
        QVERIFY(save.PutNumber(kept, FieldKind::kI16, -5));
        DropEdits(save, panel);
        QCOMPARE(PanelsWithEdits(save), std::vector<Panel>{other});
        DropEdits(save, other);
        QVERIFY(save.file().bytes() == bytes);
        QCOMPARE(WindowCaption(save), std::string("Velmora"));
    }

    void namesEveryPanelInTheWindowsOrder() {
        SaveDocument save(SaveFile(BuildSave(DefaultSave(3, 2))), 0);
        for (const char* where : {"region", "child", "official", "troops", "consort"}) {
            QVERIFY(save.PutNumber(FieldOf(save, where), FieldKind::kI16, -7));
        }
        QCOMPARE(PanelsWithEdits(save), std::vector<Panel>(kPanels.begin(), kPanels.end()));
        QStringList names;
        for (Panel panel : kPanels) names << QString::fromUtf8(PanelName(panel).data());
        QCOMPARE(names.join(','), QStringLiteral("皇帝,官员,后妃,儿女,地区"));
    }

    // A panel is placed, its buttons work, when the load reached what its "修改" writes.
    void placesThePanelsTheLoadReached_data() {
        QTest::addColumn<int>("size");  // bytes kept of the save; 0: all
        QTest::addColumn<QString>("placed");
        const SaveContents contents = DefaultSave(3, 2);
        const int regionBase = BuiltRegionBase(contents);
        QTest::newRow("whole") << 0 << "皇帝,官员,后妃,儿女,地区";
        QTest::newRow("inside the head") << 100 << "";
        QTest::newRow("inside the consorts") << 758 + 47 * 3 + 100 << "官员";
        QTest::newRow("inside the regions") << regionBase + 370 * 2 << "官员,后妃,儿女";
        QTest::newRow("inside the troops") << regionBase + 11132 + 50 << "官员,后妃,儿女";
    }
    void placesThePanelsTheLoadReached() {
        QFETCH(int, size);
        QFETCH(QString, placed);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        if (size > 0) bytes.resize(std::size_t(size));
        const SaveDocument save(SaveFile(bytes), 0);
        QStringList names;
        for (Panel panel : kPanels) {
            if (Placed(save, panel)) names << QString::fromUtf8(PanelName(panel).data());
        }
        QCOMPARE(names.join(','), placed);
    }
};

QTEST_APPLESS_MAIN(PanelEditsTest)
#include "test_panel_edits.moc"
