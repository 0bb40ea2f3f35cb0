// The region panel on a plain form over a built save: its controls, a click on a region button,
// "最佳值" and "修改" through the boxes, and the file byte for byte afterwards.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/main_window.h"
#include "panels/regions/regions_view.h"
#include "qt/control_names.h"
#include "qt/editor_context.h"
#include "qt/file_names.h"
#include "qt/twips.h"
#include "tests/support/byte_diff.h"
#include "tests/support/form_places.h"
#include "tests/support/save_builder.h"
#include "tests/support/typing.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

std::size_t At(RegionBox box) {
    return static_cast<std::size_t>(box);
}

// A box of Frame2, its caption, the caption's place in the frame's grid (column 'L', 'M' or 'R',
// row from the top) and what the box shows after a load of DistinctRegion() in 河北.
struct PlacedBox {
    const char* caption;
    const char* control;
    char column;
    int row;
    const char* shown;
};

// clang-format off
constexpr PlacedBox kRows[] = {
    {"农人：",   "Text4_0",  'L', 0,  "150001"},
    {"牧人：",   "Text4_1",  'L', 1,  "42002"},
    {"商人：",   "Text4_2",  'L', 2,  "13003"},
    {"工人：",   "Text4_3",  'L', 3,  "7504"},
    {"士兵：",   "Text4_4",  'L', 4,  "3505"},
    {"贫富：",   "Combo1",   'L', 5,  "富裕"},
    {"寺庙：",   "Text5_0",  'L', 6,  "6"},
    {"衙门：",   "Text5_1",  'L', 7,  "5"},
    {"校场：",   "Text5_2",  'L', 8,  "4"},
    {"市集：",   "Text5_3",  'L', 9,  "7"},
    {"义仓：",   "Text5_4",  'L', 10, "9"},
    {"城墙：",   "Text5_5",  'L', 11, "8"},
    {"行宫：",   "Text5_6",  'L', 12, "2"},
    {"安定值：", "Text5_7",  'M', 6,  "63"},
    {"治安值：", "Text5_8",  'M', 7,  "58"},
    {"体能值：", "Text5_9",  'M', 8,  "53"},
    {"营业值：", "Text5_10", 'M', 9,  "48"},
    {"积粮值：", "Text5_11", 'M', 10, "43"},
    {"防御值：", "Text5_12", 'M', 11, "38"},
    {"民忠值：", "Text5_13", 'M', 12, "73"},
    {"兵刀：",   "Text5_14", 'R', 0,  "203"},
    {"长枪：",   "Text5_15", 'R', 1,  "183"},
    {"战马：",   "Text5_16", 'R', 2,  "93"},
    {"头盔：",   "Text5_17", 'R', 3,  "153"},
    {"皮甲：",   "Text5_18", 'R', 4,  "123"},
    {"皮盾：",   "Text5_19", 'R', 5,  "113"},
    {"训练值：", "Text5_20", 'R', 6,  "68"},
};
// clang-format on

// The frame's three columns as the form lays them out, in twips; rows are 315 high, one every 360
// from the top 360.
struct Column {
    int labelLeft, labelWidth, boxLeft, boxWidth;
};
Column ColumnOf(char column) {
    switch (column) {
        case 'L':
            return {90, 600, 690, 975};
        case 'M':
            return {1665, 840, 2505, 645};
        default:
            return {3150, 840, 3990, 615};
    }
}

}  // namespace

class RegionsViewTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir dir_;
    std::filesystem::path path_;
    SaveContents contents_;
    int regionBase_ = 0;
    std::unique_ptr<QWidget> form_;
    std::unique_ptr<EditorContext> context_;
    SaveDocument document_;
    std::unique_ptr<RegionsView> view_;
    QStringList messages_;
    QStringList questions_;  // asked before edits are dropped; each answered "放弃"

    template <typename T>
    T* Find(const QString& name) {
        T* control = form_->findChild<T*>(name);
        if (!control) qFatal("no control %s", qPrintable(name));
        return control;
    }
    QLineEdit* Box(const char* name, int index) {
        return Find<QLineEdit>(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    }
    QComboBox* Combo1() { return Find<QComboBox>(QStringLiteral("Combo1")); }
    QString Frame2Title() { return Find<QGroupBox>(QStringLiteral("Frame2"))->title(); }
    void Click(const QString& button) {
        QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton);
    }
    void Type(QLineEdit* box, const QString& text) {
        box->clear();
        QTest::keyClicks(box, text);
    }
    int RecordOffset(int index) const { return regionBase_ + 370 * index; }
    // The wealth level region `index` holds on disk.
    int Wealth(int index) const {
        return (*ReadRegion(
            RegionView(*SaveFile::Read(path_), regionBase_, index)))[At(RegionBox::kWealth)];
    }
    // The boxes of Frame2: its text boxes and its drop-down.
    QList<QWidget*> FrameBoxes() {
        QList<QWidget*> boxes;
        for (QWidget* child : Find<QGroupBox>(QStringLiteral("Frame2"))
                                  ->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (qobject_cast<QLineEdit*>(child) || qobject_cast<QComboBox*>(child)) boxes << child;
        }
        return boxes;
    }

    // What a load does: the session of the freshly read file, then the current region shown.
    void Load() {
        context_->session.savePath = path_;
        document_ = LoadDocument(context_->session, view_->currentRegion());
        QCOMPARE(document_.stage(), LoadStage::kComplete);
        view_->ShowLoaded();
    }
    // Has a file that changed on disk loaded again from the bytes just read, as the window does.
    void ReloadLikeTheWindow() {
        context_->reloadFrom = [this](const std::optional<SaveFile>& file, const ReadError&) {
            document_ = LoadDocument(context_->session, file, view_->currentRegion());
            view_->ShowLoaded();
        };
    }
    // The values region `index` holds on disk.
    RegionValues OnDisk(int index) const {
        return *ReadRegion(RegionView(*SaveFile::Read(path_), regionBase_, index));
    }

    // Rebuilds the save with `contents_`, a fresh form and a loaded view.
    void Start() {
        regionBase_ = BuiltRegionBase(contents_);
        WriteBytes(path_, BuildSave(contents_));
        view_.reset();
        form_ = std::make_unique<QWidget>();
        form_->resize(TwipRect(0, 0, 14145, 9630).size());
        context_ = std::make_unique<EditorContext>(form_.get());
        context_->showMessage = [this](const QString& text) { messages_ << text; };
        context_->ask = [this](const QString& question, const QString&, const QString&) {
            questions_ << question;
            return true;
        };
        view_ = std::make_unique<RegionsView>(form_.get(), *context_, document_);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        Load();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        path_ = dir_.filePath("king1.sav").toStdString();
    }
    void init() {
        contents_ = DefaultSave(4, 2);
        messages_.clear();
    }

    void controlsBeforeTheFirstLoad() {
        QWidget form;
        EditorContext context(&form);
        SaveDocument document;
        RegionsView view(&form, context, document);
        QCOMPARE(view.currentRegion(), 0);
        QCOMPARE(form.findChild<QGroupBox*>("Frame2")->title(), QStringLiteral("河北："));
        QCOMPARE(form.findChild<QGroupBox*>("Frame2")->geometry(),
                 TwipRect(9120, 3120, 4695, 5175));
        QCOMPARE(form.findChild<QComboBox*>("Combo1")->currentText(), QStringLiteral("贫穷"));
        QCOMPARE(form.findChild<QComboBox*>("Combo1")->count(), 5);
        QCOMPARE(form.findChild<QComboBox*>("Combo1")->itemText(4), QStringLiteral("极富"));
        QCOMPARE(form.findChild<QLineEdit*>("Text4_0")->text(), QStringLiteral("Text4"));
        QCOMPARE(form.findChild<QLineEdit*>("Text5_20")->text(), QStringLiteral("Text5"));
        QCOMPARE(form.findChild<QLabel*>("Label5_0")->text(), QStringLiteral("农人："));
        QCOMPARE(form.findChild<QLabel*>("Label5_5")->text(), QStringLiteral("贫富："));
        QCOMPARE(form.findChild<QLabel*>("Label5_26")->text(), QStringLiteral("训练值："));
        QCOMPARE(form.findChild<QPushButton*>("Command6")->text(), QStringLiteral("修改"));
        QCOMPARE(form.findChild<QPushButton*>("Command8")->text(), QStringLiteral("最佳值"));
        QCOMPARE(form.findChildren<QLabel*>().size(), 27);
        QCOMPARE(form.findChildren<QLineEdit*>().size(), 26 + 1);  // and Combo1's own line edit

        const auto* first = form.findChild<QPushButton*>("Command2_0");
        const auto* last = form.findChild<QPushButton*>("Command2_29");
        QCOMPARE(first->text(), QStringLiteral("河北属性"));
        QCOMPARE(last->text(), QStringLiteral("罗马属性"));
        QCOMPARE(first->geometry(), TwipRect(9000, 120, 975, 495));
        QCOMPARE(last->geometry(), TwipRect(12840, 2520, 975, 495));
        QCOMPARE(last->font().pointSizeF(), 9.75);
        QCOMPARE(form.findChild<QPushButton*>("Command2_7")->geometry().topLeft(),
                 TwipRect(9000 + 960 * 2, 120 + 480, 975, 495).topLeft());
    }

    // Every box of the frame sits at its place, right of its caption on the caption's row, and
    // shows its own field's value.
    void everyBoxSitsBesideItsCaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("shown");
        for (const PlacedBox& row : kRows) {
            QTest::newRow(row.control)
                << QString::fromUtf8(row.caption) << QString::fromLatin1(row.control)
                << int(row.column) << row.row << QString::fromUtf8(row.shown);
        }
    }
    void everyBoxSitsBesideItsCaption() {
        QFETCH(QString, caption);
        QFETCH(QString, control);
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, shown);
        contents_.regions[0] = DistinctRegion();
        Start();
        const Column at = ColumnOf(char(column));
        const int top = 360 + 360 * row;
        const QLabel* label = CaptionOf(*Find<QGroupBox>(QStringLiteral("Frame2")), caption);
        QVERIFY(label);
        QCOMPARE(label->geometry(), TwipRect(at.labelLeft, top, at.labelWidth, 315));
        QWidget* box = ControlBeside(label, FrameBoxes());
        QVERIFY(box);
        QCOMPARE(box->objectName(), control);
        QCOMPARE(box->geometry(), TwipRect(at.boxLeft, top, at.boxWidth, 315));
        const auto* combo = qobject_cast<QComboBox*>(box);
        QCOMPARE(combo ? combo->currentText() : qobject_cast<QLineEdit*>(box)->text(), shown);
    }

    // The rows name every box of the frame and every row of the field table once.
    void theRowsCoverEveryBox() {
        Start();
        QCOMPARE(FrameBoxes().size(), qsizetype(std::size(kRows)));
        QCOMPARE(std::size(kRows), kRegionFields.size());
        QSet<QString> controls;
        for (const PlacedBox& row : kRows) controls.insert(QString::fromLatin1(row.control));
        for (const RegionField& field : kRegionFields) {
            QVERIFY(controls.contains(ControlName(field.place.control, field.place.index)));
        }
        QCOMPARE(controls.size(), qsizetype(std::size(kRows)));
    }

    void clickShowsTheRegion_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("江南") << 3 << "江南属性:";
        QTest::newRow("罗马") << 29 << "罗马属性:";
    }
    void clickShowsTheRegion() {
        QFETCH(int, index);
        QFETCH(QString, caption);
        contents_.regions[static_cast<std::size_t>(index)].population[0] = 1000000;
        Start();
        QCOMPARE(Frame2Title(), QStringLiteral("河北属性:"));  // the load showed region 0
        const std::vector<std::uint8_t> before = ReadBytes(path_);

        Click(QStringLiteral("Command2_%1").arg(index));
        const RegionData& region = contents_.regions[static_cast<std::size_t>(index)];
        QCOMPARE(view_->currentRegion(), index);
        QCOMPARE(Frame2Title(), caption);
        QCOMPARE(Box("Text4", 0)->text(), QStringLiteral("1000000"));
        QCOMPARE(Box("Text4", 4)->text(), QString::number(region.population[4]));
        QCOMPARE(
            Combo1()->currentText(),
            QString::fromUtf8(WealthLevel[static_cast<std::size_t>(region.wealthLevel)].data()));
        QCOMPARE(Box("Text5", 0)->text(), QString::number(region.values[0]));
        QCOMPARE(Box("Text5", 20)->text(), QString::number(region.values[20]));
        QCOMPARE(ReadBytes(path_), before);
        QVERIFY(messages_.isEmpty());

        Click(QStringLiteral("Command8"));
        QCOMPARE(Box("Text5", 20)->text(), QStringLiteral("99"));
        Load();  // a reload discards the unwritten best values and shows the same region again
        QCOMPARE(view_->currentRegion(), index);
        QCOMPARE(Frame2Title(), caption);
        QCOMPARE(Box("Text5", 0)->text(), QString::number(region.values[0]));
        QCOMPARE(Box("Text5", 20)->text(), QString::number(region.values[20]));
        QCOMPARE(ReadBytes(path_), before);
    }

    // "最佳值" then "修改": the file changes exactly in the fields whose values changed.
    void bestValuesThenWrite() {
        Start();
        Click(QStringLiteral("Command2_3"));
        const std::vector<std::uint8_t> before = ReadBytes(path_);
        Type(Box("Text5", 0), QStringLiteral("2.5"));
        Type(Box("Text5", 1), QStringLiteral("abc"));
        Type(Box("Text5", 2), QStringLiteral("-1"));
        Type(Box("Text5", 3), QStringLiteral("7"));
        Type(Box("Text4", 0), QStringLiteral("1000000"));
        Click(QStringLiteral("Command8"));
        QCOMPARE(Box("Text5", 0)->text(), QStringLiteral("3.5"));
        QCOMPARE(Box("Text5", 1)->text(), QStringLiteral("abc"));
        QCOMPARE(Box("Text5", 2)->text(), QStringLiteral("0"));
        QCOMPARE(Box("Text5", 3)->text(), QStringLiteral("8"));
        QCOMPARE(Box("Text5", 6)->text(), QString::number(contents_.regions[3].values[6]));
        QCOMPARE(Box("Text5", 20)->text(), QStringLiteral("99"));
        QCOMPARE(ReadBytes(path_), before);  // nothing is stored before "修改"

        Click(QStringLiteral("Command6"));
        QCOMPARE(messages_,
                 QStringList{QStringLiteral("衙门： 必须是 -32768 到 32767 之间的整数")});
        QCOMPARE(ReadBytes(path_), before);

        Type(Box("Text5", 1), QStringLiteral("1.5"));
        Click(QStringLiteral("Command6"));
        QCOMPARE(messages_.size(), 1);
        // 江南 held farmers 103000 (58 92 01 00), buildings 6 5 5 6 4 7, training 63.
        const RegionValues stored = *ReadRegion(RegionView(*SaveFile::Read(path_), regionBase_, 3));
        QCOMPARE(stored[At(RegionBox::kFarmers)], 1000000);    // 40 42 0F 00
        const std::array<int, 6> buildings{4, 2, 0, 8, 5, 8};  // 3.5 and 1.5 rounded to even
        for (std::size_t k = 0; k < buildings.size(); ++k) {
            QCOMPARE(stored[At(RegionBox::kTemples) + k], buildings[k]);
        }
        QCOMPARE(stored[At(RegionBox::kTraining)], 99);
        const int p = RecordOffset(3);
        const std::set<int> expected{p,       p + 1,   p + 2,   p + 96,  p + 98,
                                     p + 100, p + 102, p + 104, p + 106, p + 136};
        QCOMPARE(ChangedOffsets(before, ReadBytes(path_)), expected);
    }

    // A level the list cannot show is written back unchanged; picking an entry changes it, and the
    // level written is kept.
    void unlistedWealthLevelIsKept_data() {
        QTest::addColumn<int>("stored");
        QTest::newRow("-1") << -1;
        QTest::newRow("7") << 7;
    }
    void unlistedWealthLevelIsKept() {
        QFETCH(int, stored);
        contents_.regions[5].wealthLevel = stored;
        Start();
        Click(QStringLiteral("Command2_5"));
        QCOMPARE(Combo1()->findText(Combo1()->currentText()), -1);
        QCOMPARE(Box("Text5", 20)->text(), QString::number(contents_.regions[5].values[20]));
        const std::vector<std::uint8_t> before = ReadBytes(path_);

        Click(QStringLiteral("Command6"));
        QCOMPARE(ReadBytes(path_), before);
        Combo1()->lineEdit()->clear();
        QTest::keyClicks(Combo1()->lineEdit(), QStringLiteral("rich"));
        Click(QStringLiteral("Command6"));
        QCOMPARE(ReadBytes(path_), before);

        ChooseByKeys(Combo1(), 1);  // "尚可"
        Click(QStringLiteral("Command6"));
        const int p = RecordOffset(5) + 94;
        QCOMPARE(ChangedOffsets(before, ReadBytes(path_)), stored == -1 ? Span(p, 2) : Span(p, 1));
        QCOMPARE(Wealth(5), 1);

        // The level written is the one kept from then on: with text typed over it, "修改" writes
        // it again and the file stays as it is.
        const std::vector<std::uint8_t> written = ReadBytes(path_);
        Combo1()->lineEdit()->clear();
        QTest::keyClicks(Combo1()->lineEdit(), QStringLiteral("rich"));
        Click(QStringLiteral("Command6"));
        QCOMPARE(ReadBytes(path_), written);
        QVERIFY(messages_.isEmpty());
    }

    // Typed text selects no level, whatever it says: "修改" keeps the stored level and the list
    // keeps its five entries. A level taken from the list is written.
    void typedWealthTextIsNoChoice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Leave>("leave");
        QTest::newRow("an entry, Enter") << "富裕" << Leave::kEnter;
        QTest::newRow("an entry, focus-out") << "富裕" << Leave::kFocusOut;
        QTest::newRow("other text, Enter") << "rich" << Leave::kEnter;
        QTest::newRow("other text, focus-out") << "rich" << Leave::kFocusOut;
    }
    void typedWealthTextIsNoChoice() {
        QFETCH(QString, typed);
        QFETCH(Leave, leave);
        Start();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Click(QStringLiteral("Command2_2"));
        QCOMPARE(Combo1()->currentText(), QStringLiteral("小康"));  // stored level 2
        const std::vector<std::uint8_t> before = ReadBytes(path_);

        QVERIFY(TypeInto(Combo1(), typed, leave));
        QCOMPARE(Combo1()->currentText(), typed);
        QCOMPARE(Combo1()->count(), 5);
        Click(QStringLiteral("Command6"));
        QCOMPARE(ReadBytes(path_), before);

        ChooseByKeys(Combo1(), 3);  // "富裕"
        Click(QStringLiteral("Command6"));
        QCOMPARE(ChangedOffsets(before, ReadBytes(path_)), std::set<int>{RecordOffset(2) + 94});
        QCOMPARE(Wealth(2), 3);
        QCOMPARE(Combo1()->count(), 5);
        QVERIFY(messages_.isEmpty());
    }

    // A selection that cannot read the file keeps the region shown, its caption and its values,
    // and never creates the file.
    void failedSelectionKeepsTheRegionShown() {
        Start();
        Click(QStringLiteral("Command2_3"));
        Type(Box("Text4", 0), QStringLiteral("12345"));
        std::filesystem::remove(path_);

        Click(QStringLiteral("Command2_8"));  // asks, and keeps the edit when nothing is read
        QCOMPARE(questions_.size(), 1);
        QVERIFY(!std::filesystem::exists(path_));
        QCOMPARE(view_->currentRegion(), 3);
        QCOMPARE(Frame2Title(), QStringLiteral("江南属性:"));
        QCOMPARE(Box("Text4", 0)->text(), QStringLiteral("12345"));
        QVERIFY(messages_.isEmpty());

        Click(QStringLiteral("Command6"));  // the write refuses too, and creates nothing
        QVERIFY(!std::filesystem::exists(path_));
        QCOMPARE(messages_, QStringList{QStringLiteral("找不到存档文件 king1.sav，未作修改")});
    }

    // A file the game rewrote is reloaded before a region is read from it; without a reload the
    // old offsets are not trusted and the region shown stays.
    void selectionAfterTheFileChanged() {
        Start();
        SaveContents changed = contents_;
        changed.children.push_back(changed.children.front());  // regionBase moves by 21
        changed.regions[6].population[1] = 424242;
        WriteBytes(path_, BuildSave(changed));

        Click(QStringLiteral("Command2_6"));
        QCOMPARE(view_->currentRegion(), 0);
        QCOMPARE(Frame2Title(), QStringLiteral("河北属性:"));

        int reloads = 0;
        context_->reloadFrom = [&](const std::optional<SaveFile>& file, const ReadError&) {
            ++reloads;
            document_ = LoadDocument(context_->session, file, view_->currentRegion());
            view_->ShowLoaded();
        };
        Click(QStringLiteral("Command2_6"));
        QCOMPARE(reloads, 1);
        QCOMPARE(view_->currentRegion(), 6);
        QCOMPARE(Box("Text4", 1)->text(), QStringLiteral("424242"));
    }

    // A region written, then another one shown and the first clicked again, shows the values
    // written, read from the document; a second "修改" writes the same file again.
    void aWrittenRegionShowsItsValuesAgain() {
        Start();
        ReloadLikeTheWindow();
        Click(QStringLiteral("Command2_3"));
        const std::vector<std::uint8_t> before = ReadBytes(path_);
        Type(Box("Text4", 1), QStringLiteral("424242"));
        Type(Box("Text5", 7), QStringLiteral("-7"));
        ChooseByKeys(Combo1(), 4);  // "极富"
        Click(QStringLiteral("Command6"));
        QVERIFY(messages_.isEmpty());
        const int p = RecordOffset(3);
        // 424242 is 0x00067932 over 23001 (0x000059D9); -7 is 0xFFF9 over 63; level 4 over 2.
        QCOMPARE(ChangedOffsets(before, ReadBytes(path_)),
                 Union({Span(p + 4, 3), {p + 94}, Span(p + 110, 2)}));

        Click(QStringLiteral("Command2_5"));
        QCOMPARE(Box("Text4", 1)->text(), QString::number(contents_.regions[5].population[1]));
        Click(QStringLiteral("Command2_3"));
        QCOMPARE(Frame2Title(), QStringLiteral("江南属性:"));
        QCOMPARE(Box("Text4", 1)->text(), QStringLiteral("424242"));
        QCOMPARE(Box("Text5", 7)->text(), QStringLiteral("-7"));
        QCOMPARE(Combo1()->currentText(), QStringLiteral("极富"));
        QCOMPARE(Box("Text5", 0)->text(), QString::number(contents_.regions[3].values[0]));

        const std::vector<std::uint8_t> written = ReadBytes(path_);
        Click(QStringLiteral("Command6"));
        QCOMPARE(ReadBytes(path_), written);
        QVERIFY(messages_.isEmpty());
    }

    // The game rewrites the file while the editor shows a region: a click reloads the document
    // from the new bytes and shows the clicked region's new values, whether the regions stayed
    // where they were or moved.
    void aClickAfterTheGameSavedShowsTheNewValues_data() {
        QTest::addColumn<bool>("moved");
        QTest::newRow("same layout") << false;
        QTest::newRow("regions moved") << true;
    }
    void aClickAfterTheGameSavedShowsTheNewValues() {
        QFETCH(bool, moved);
        Start();
        ReloadLikeTheWindow();
        Click(QStringLiteral("Command2_6"));
        SaveContents changed = contents_;
        if (moved) changed.children.push_back(changed.children.front());  // 21 bytes on
        changed.regions[6].population[1] = 424242;
        changed.regions[6].values[20] = 77;
        changed.regions[8].population[1] = 818181;
        WriteBytes(path_, BuildSave(changed));

        Click(QStringLiteral("Command2_8"));
        QCOMPARE(Frame2Title(), QStringLiteral("剑南属性:"));
        QCOMPARE(Box("Text4", 1)->text(), QStringLiteral("818181"));
        Click(QStringLiteral("Command2_6"));
        QCOMPARE(Box("Text4", 1)->text(), QStringLiteral("424242"));
        QCOMPARE(Box("Text5", 20)->text(), QStringLiteral("77"));
        QCOMPARE(context_->session.layout.regionBase, BuiltRegionBase(changed));

        regionBase_ = BuiltRegionBase(changed);
        const std::vector<std::uint8_t> before = ReadBytes(path_);
        Type(Box("Text5", 20), QStringLiteral("78"));
        Click(QStringLiteral("Command6"));
        QVERIFY(messages_.isEmpty());
        QCOMPARE(ChangedOffsets(before, ReadBytes(path_)), std::set<int>{RecordOffset(6) + 136});
        QCOMPARE(OnDisk(6)[At(RegionBox::kTraining)], 78);
    }

    // In the window: every load ends with the region shown, which survives reloads; a click after
    // the game rewrote the file reloads first and reads at the new regionBase.
    void windowLoadShowsTheCurrentRegion() {
        contents_.regions[3].population[1] = 333;
        WriteBytes(path_, BuildSave(contents_));
        frmMain window(PathOf(dir_.path()));
        window.context().showMessage = [this](const QString& text) { messages_ << text; };
        const auto box = [&window](const char* name) {
            return window.findChild<QLineEdit*>(QLatin1String(name))->text();
        };
        const auto title = [&window] { return window.findChild<QGroupBox*>("Frame2")->title(); };
        QCOMPARE(title(), QStringLiteral("河北属性:"));
        QCOMPARE(box("Text4_0"), QString::number(contents_.regions[0].population[0]));

        QTest::mouseClick(window.findChild<QPushButton*>("Command2_3"), Qt::LeftButton);
        QCOMPARE(box("Text4_1"), QStringLiteral("333"));

        SaveContents changed = contents_;
        changed.children.push_back(changed.children.front());  // regionBase moves by 21
        changed.regions[3].population[1] = 444;
        changed.regions[9].population[1] = 999;
        WriteBytes(path_, BuildSave(changed));
        QTest::mouseClick(window.findChild<QPushButton*>("Command2_9"), Qt::LeftButton);
        QCOMPARE(title(), QStringLiteral("陇右属性:"));
        QCOMPARE(box("Text4_1"), QStringLiteral("999"));
        QCOMPARE(window.context().session.layout.regionBase, BuiltRegionBase(changed));

        changed.regions[9].population[1] = 555;  // the game saves again; the reload keeps 陇右
        WriteBytes(path_, BuildSave(changed));
        window.context().ReadCurrentFile();
        QCOMPARE(title(), QStringLiteral("陇右属性:"));
        QCOMPARE(box("Text4_1"), QStringLiteral("555"));
        QVERIFY(messages_.isEmpty());
    }
};

QTEST_MAIN(RegionsViewTest)
#include "test_regions_view.moc"
