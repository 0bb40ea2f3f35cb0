// The load on built saves: where each section is found, what its record views read, where a load
// stops and how many records of a roster it placed before stopping; and the edits the document
// holds until a write takes them in.
#include <QTest>

#include "codec/name_codec.h"
#include "core/save_document.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_text.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

SaveDocument Load(const std::vector<std::uint8_t>& bytes, int region = 0) {
    return SaveDocument(SaveFile(bytes), region);
}

// The text of a three-character name field at the start of `record`, as UTF-8.
std::string NameOf(const RecordView& record) {
    return Utf8(record.BlankMiddleNameText(0).value());
}

void PutI16(std::vector<std::uint8_t>& bytes, int at, int value) {
    bytes.at(static_cast<std::size_t>(at)) = static_cast<std::uint8_t>(value & 0xFF);
    bytes.at(static_cast<std::size_t>(at) + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

Q_DECLARE_METATYPE(LoadStage)

class SaveDocumentTest : public QObject {
    Q_OBJECT

  private slots:
    void findsEverySection_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<int>("children");
        QTest::addColumn<int>("consortBase");
        QTest::addColumn<int>("childBase");
        QTest::addColumn<int>("regionBase");
        QTest::addColumn<int>("troopsOffset");
        QTest::addColumn<int>("equipmentOffset");
        // clang-format off
        QTest::newRow("none")                  << 0   << 0  << 759  << 1576 << 1580 << 12712 << 12804;
        QTest::newRow("100 officials 10 kids") << 100 << 10 << 5459 << 6276 << 6490 << 17622 << 17714;
        QTest::newRow("0 officials 10 kids")   << 0   << 10 << 759  << 1576 << 1790 << 12922 << 13014;
        QTest::newRow("100 officials 0 kids")  << 100 << 0  << 5459 << 6276 << 6280 << 17412 << 17504;
        // clang-format on
    }
    void findsEverySection() {
        QFETCH(int, officials);
        QFETCH(int, children);
        QFETCH(int, consortBase);
        QFETCH(int, childBase);
        QFETCH(int, regionBase);
        QFETCH(int, troopsOffset);
        QFETCH(int, equipmentOffset);
        SaveContents contents = DefaultSave(officials, children);
        contents.troops.centralSoldiers = 12345;
        contents.troops.equipment = {1, 2, 3, 4, 5, 6, -7};
        contents.regions[29].wealthLevel = 4;
        contents.regions[29].values[20] = -99;
        const SaveDocument save = Load(BuildSave(contents), 29);

        QCOMPARE(save.stage(), LoadStage::kComplete);
        QCOMPARE(save.layout().officialCount, officials);
        QCOMPARE(save.layout().consortBase, consortBase);
        QCOMPARE(save.layout().childCount, children);
        QCOMPARE(save.layout().childBase, childBase);
        QCOMPARE(save.layout().regionBase, regionBase);
        QCOMPARE(save.layout().troopsOffset, troopsOffset);
        QCOMPARE(save.layout().equipmentOffset, equipmentOffset);

        QCOMPARE(save.officialsRead(), officials);
        QCOMPARE(save.consortsRead(), 28);
        QCOMPARE(save.childrenRead(), children);
        if (officials > 0) {
            QCOMPARE(NameOf(save.Official(0)), std::string("房玄龄"));
            QCOMPARE(save.Official(officials - 1).At(0), 758 + 47 * (officials - 1));
        }
        QCOMPARE(NameOf(save.Consort(27)), contents.consorts[27].name);
        QCOMPARE(save.Consort(27).At(0), consortBase + 24 * 27);
        if (children > 0) {
            QCOMPARE(int(*save.Child(children - 1).U8(7)), contents.children.back().age);
            QCOMPARE(save.Child(children - 1).At(0), childBase + 21 * (children - 1));
        }
        const RecordView troops = *save.Troops();
        QCOMPARE(troops.At(0), troopsOffset);
        QCOMPARE(*troops.I16(0), std::int16_t{12345});
        QCOMPARE(*troops.I16(kEquipmentAfterTroops + 12), std::int16_t{-7});
        const RecordView region = *save.Region(29);
        QCOMPARE(region.At(0), regionBase + 370 * 29);
        QCOMPARE(*region.I16(94), std::int16_t{4});     // wealth level
        QCOMPARE(*region.I16(136), std::int16_t{-99});  // training
        QCOMPARE(Utf8(save.Head().NameText(17, 2).value()), std::string("世民"));
        QCOMPARE(int(*save.Head().I16(44)), contents.head.attributes[10]);
    }

    // A negative count places nothing after it: the load stops right after reading it.
    void stopsAtANegativeCount_data() {
        QTest::addColumn<bool>("officialCount");
        QTest::addColumn<LoadStage>("stage");
        QTest::newRow("officials -1") << true << LoadStage::kHead;
        QTest::newRow("children -1") << false << LoadStage::kConsorts;
    }
    void stopsAtANegativeCount() {
        QFETCH(bool, officialCount);
        QFETCH(LoadStage, stage);
        const SaveContents contents = DefaultSave(3, 2);
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        PutI16(bytes, officialCount ? 756 : BuiltConsortBase(contents) + 815, -1);
        const SaveDocument save = Load(bytes);
        QCOMPARE(save.stage(), stage);
        QCOMPARE(int(*save.Head().I16(44)), contents.head.attributes[10]);
        QCOMPARE(save.officialsRead(), officialCount ? 0 : 3);
        QCOMPARE(save.consortsRead(), officialCount ? 0 : 28);
        QCOMPARE(save.childrenRead(), 0);
        QCOMPARE(save.layout().regionBase, 0);
        QVERIFY(!save.Troops());
    }

    // A file that ends inside a section stops the load at that section; nothing is invented. A
    // roster keeps the records whose bytes the editor reads all lie in the file, front to back.
    void stopsWhereTheFileEnds_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<LoadStage>("stage");
        QTest::addColumn<int>("officials");  // records read of each roster
        QTest::addColumn<int>("consorts");
        QTest::addColumn<int>("children");
        const SaveContents contents = DefaultSave(3, 2);
        const int consortBase = BuiltConsortBase(contents), childBase = BuiltChildBase(contents);
        const int regionBase = BuiltRegionBase(contents);
        // clang-format off
        QTest::newRow("empty")               << 0                          << LoadStage::kNothing   << 0 << 0  << 0;
        QTest::newRow("inside the head")     << 154                        << LoadStage::kNothing   << 0 << 0  << 0;
        QTest::newRow("inside the count")    << 757                        << LoadStage::kHead      << 0 << 0  << 0;
        QTest::newRow("official 0's post")   << 758 + 21                   << LoadStage::kHead      << 0 << 0  << 0;
        QTest::newRow("after official 0's post") << 758 + 22               << LoadStage::kHead      << 1 << 0  << 0;
        QTest::newRow("inside official 2")   << 758 + 47 * 2 + 21          << LoadStage::kHead      << 2 << 0  << 0;
        QTest::newRow("inside consort 27")   << consortBase + 24 * 27 + 13 << LoadStage::kOfficials << 3 << 27 << 0;
        QTest::newRow("inside child count")  << consortBase + 816          << LoadStage::kConsorts  << 3 << 28 << 0;
        QTest::newRow("inside child 1")      << childBase + 21 + 14        << LoadStage::kConsorts  << 3 << 28 << 1;
        QTest::newRow("after child 1's mother") << childBase + 21 + 15     << LoadStage::kChildren  << 3 << 28 << 2;
        QTest::newRow("inside the regions")  << regionBase + 370 * 10      << LoadStage::kChildren  << 3 << 28 << 2;
        QTest::newRow("inside the troops")   << regionBase + 11133         << LoadStage::kChildren  << 3 << 28 << 2;
        QTest::newRow("inside the training") << regionBase + 11237         << LoadStage::kChildren  << 3 << 28 << 2;
        QTest::newRow("just long enough")    << regionBase + 11238         << LoadStage::kComplete  << 3 << 28 << 2;
        // clang-format on
    }
    void stopsWhereTheFileEnds() {
        QFETCH(int, length);
        QFETCH(LoadStage, stage);
        QFETCH(int, officials);
        QFETCH(int, consorts);
        QFETCH(int, children);
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        bytes.resize(static_cast<std::size_t>(length));
        const SaveDocument save = Load(bytes);
        QCOMPARE(save.stage(), stage);
        QCOMPARE(save.officialsRead(), officials);
        QCOMPARE(save.consortsRead(), consorts);
        QCOMPARE(save.childrenRead(), children);
    }

    // A name of one-byte characters ends before its field's full width; a record cut inside that
    // field is still not placed, so that no write can reach past the end of the file.
    void aRecordCutInsideItsLastNameIsNotPlaced_data() {
        QTest::addColumn<QString>("mother");
        QTest::addColumn<int>("kept");  // bytes of the mother's field in the file
        QTest::addColumn<int>("children");
        QTest::newRow("one-byte characters, cut after them") << "abc" << 3 << 0;
        QTest::newRow("two-byte characters, cut in the last") << "长孙氏" << 5 << 0;
        QTest::newRow("whole field") << "abc" << 6 << 1;
    }
    void aRecordCutInsideItsLastNameIsNotPlaced() {
        QFETCH(QString, mother);
        QFETCH(int, kept);
        QFETCH(int, children);
        SaveContents contents = DefaultSave(0, 1);
        contents.children[0].motherName = mother.toStdString();
        std::vector<std::uint8_t> bytes = BuildSave(contents);
        bytes.resize(static_cast<std::size_t>(BuiltChildBase(contents) + 9 + kept));
        const SaveDocument save = Load(bytes);
        QCOMPARE(save.childrenRead(), children);
        QCOMPARE(save.stage(), children ? LoadStage::kChildren : LoadStage::kConsorts);
    }

    // Only bytes below offset 32767 can be addressed, however long the file is: official 681
    // would end at 32787.
    void stopsAtTheOffsetLimit_data() {
        QTest::addColumn<int>("officials");
        QTest::addColumn<int>("children");
        QTest::addColumn<LoadStage>("stage");
        QTest::addColumn<int>("officialsRead");
        QTest::addColumn<int>("childrenRead");
        // clang-format off
        QTest::newRow("official records cross it")  << 690 << 0    << LoadStage::kHead     << 681 << 0;
        QTest::newRow("700 officials")              << 700 << 0    << LoadStage::kHead     << 681 << 0;
        QTest::newRow("troops beyond it")           << 600 << 0    << LoadStage::kChildren << 600 << 0;
        QTest::newRow("child records cross it")     << 100 << 1300 << LoadStage::kConsorts << 100 << 1261;
        QTest::newRow("equipment beyond it")        << 100 << 1200 << LoadStage::kChildren << 100 << 1200;
        QTest::newRow("training's last byte 32766") << 424 << 1    << LoadStage::kComplete << 424 << 1;
        QTest::newRow("training's last byte 32787") << 424 << 2    << LoadStage::kChildren << 424 << 2;
        // clang-format on
    }
    void stopsAtTheOffsetLimit() {
        QFETCH(int, officials);
        QFETCH(int, children);
        QFETCH(LoadStage, stage);
        QFETCH(int, officialsRead);
        QFETCH(int, childrenRead);
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(officials, children));
        QVERIFY(bytes.size() > 32767);
        const SaveDocument save = Load(bytes);
        QCOMPARE(save.stage(), stage);
        QCOMPARE(save.officialsRead(), officialsRead);
        QCOMPARE(save.childrenRead(), childrenRead);
    }

    // Nothing read: an empty document, and a session without a stamp.
    void aFileThatCannotBeReadLoadsNothing() {
        SaveSession session;
        session.savePath = "/nonexistent/king1.sav";
        session.stage = LoadStage::kComplete;
        const SaveDocument save = LoadDocument(session, 0);
        QCOMPARE(save.stage(), LoadStage::kNothing);
        QCOMPARE(session.stage, LoadStage::kNothing);
        QVERIFY(!session.stamp);
        QVERIFY(!save.Head().U8(7));
    }

    // An edit of a number goes into the document's bytes at once and shows when the record is read
    // again; an edit of a name is held as typed, the stored bytes untouched; typing the stored
    // name back drops the edit.
    void holdsTheEditsOfARecord() {
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save = Load(bytes);
        const int age = save.Official(1).At(9);
        const int force = save.Official(1).At(12);
        const int name = save.Official(1).At(0);
        const std::string stored = *save.Official(1).BlankMiddleNameText(0);

        QVERIFY(save.PutNumber(age, FieldKind::kU8, 77));
        QVERIFY(save.PutNumber(force, FieldKind::kI16, -2));
        save.PutName(name, FieldKind::kName3, Gb("张 三"));
        QCOMPARE(int(*save.Official(1).U8(9)), 77);
        QCOMPARE(int(*save.Official(1).I16(12)), -2);
        QCOMPARE(*save.Official(1).BlankMiddleNameText(0), Gb("张 三"));
        QCOMPARE(*save.EditedName(name), Gb("张 三"));
        QVERIFY(!save.EditedName(save.Official(0).At(0)));
        QCOMPARE(Listed(ChangedOffsets(bytes, save.file().bytes())),
                 Listed(Union({Span(age, 1), Span(force, 2)})));

        save.PutName(name, FieldKind::kName3, stored);
        QVERIFY(!save.EditedName(name));
        QCOMPARE(*save.Official(1).BlankMiddleNameText(0), stored);
    }

    // A number past the end of the file or reaching the offset limit is refused whole: not one
    // byte of it goes in.
    void refusesANumberOutsideTheFile_data() {
        QTest::addColumn<int>("tailBytes");
        QTest::addColumn<bool>("fromLimit");  // `back` counts from the offset limit, else the end
        QTest::addColumn<int>("back");
        QTest::addColumn<int>("kind");
        QTest::newRow("i16 over the end") << 300 << false << 1 << int(FieldKind::kI16);
        QTest::newRow("i32 over the end") << 300 << false << 3 << int(FieldKind::kI32);
        QTest::newRow("u8 past the end") << 300 << false << 0 << int(FieldKind::kU8);
        QTest::newRow("i16 over the limit") << 30000 << true << 1 << int(FieldKind::kI16);
        QTest::newRow("u8 at the limit") << 30000 << true << 0 << int(FieldKind::kU8);
    }
    void refusesANumberOutsideTheFile() {
        QFETCH(int, tailBytes);
        QFETCH(bool, fromLimit);
        QFETCH(int, back);
        QFETCH(int, kind);
        SaveContents contents = DefaultSave(3, 2);
        contents.tailBytes = tailBytes;
        const std::vector<std::uint8_t> bytes = BuildSave(contents);
        QVERIFY(bytes.size() > std::size_t{kOffsetLimit} + 4 || !fromLimit);
        SaveDocument save = Load(bytes);
        const int at = (fromLimit ? kOffsetLimit : static_cast<int>(bytes.size())) - back;
        QVERIFY(!save.PutNumber(at, static_cast<FieldKind>(kind), -1));
        QVERIFY(save.file().bytes() == bytes);
        QVERIFY(save.PutNumber(at - 4, static_cast<FieldKind>(kind), -1));
    }

    // A written patch is the document's: its bytes go in, the names it wrote are stored, and the
    // edits it did not write stay.
    void takesAWrittenPatchIn() {
        SaveDocument save = Load(BuildSave(DefaultSave(3, 2)));
        const int written = save.Official(0).At(0);
        const int kept = save.Consort(4).At(0);
        save.PutName(written, FieldKind::kName3, Gb("王 五"));
        save.PutName(kept, FieldKind::kName3, Gb("赵飞燕"));

        SavePatch patch;
        patch.PutBytes(written, "\xA4\xFD");
        patch.PutBytes(written + 2, "  ");
        patch.PutBytes(written + 4, "\xA4\xAD");
        save.Written(patch);
        QVERIFY(!save.EditedName(written));
        QCOMPARE(*save.EditedName(kept), Gb("赵飞燕"));
        QCOMPARE(Hex(save.file().bytes(), written, 6), QByteArray("a4 fd 20 20 a4 ad"));
        QCOMPARE(*save.Official(0).BlankMiddleNameText(0), Gb("王 五"));
    }

    // An edit is what differs from the file: a number whose bytes changed, a name held as typed,
    // a text no number can be. A number put back as the file holds it is no edit any more.
    void knowsWhereItsEditsAre() {
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save = Load(bytes);
        const int age = save.Official(1).At(9);
        const int name = save.Consort(2).At(0);
        const int cash = head::kTreasuryCash;
        QVERIFY(!save.HasEdits());

        QVERIFY(save.PutNumber(age, FieldKind::kU8, 77));
        QVERIFY(save.HasEdits());
        QVERIFY(save.EditedWithin(age, age + 1));
        QVERIFY(!save.EditedWithin(0, age));
        QVERIFY(!save.EditedWithin(age + 1, int(bytes.size())));
        QVERIFY(save.PutNumber(age, FieldKind::kU8, bytes[std::size_t(age)]));
        QVERIFY(!save.HasEdits());

        save.PutName(name, FieldKind::kName3, Gb("赵飞燕"));
        QVERIFY(save.EditedWithin(name, name + 1));
        QVERIFY(!save.EditedWithin(name + 1, name + 6));
        save.PutName(name, FieldKind::kName3, *save.StoredNameText(name, FieldKind::kName3));
        QVERIFY(!save.HasEdits());

        save.PutNumberText(cash, FieldKind::kI32, "12abc");
        QVERIFY(save.EditedWithin(cash, cash + 1));
        QVERIFY(save.file().bytes() == bytes);
        save.PutNumberText(cash, FieldKind::kI32, " 1500000 ");  // the value the file holds
        QVERIFY(!save.HasEdits());
        save.PutNumberText(cash, FieldKind::kI32, "7");
        QCOMPARE(*save.Head().I32(cash), 7);
        QVERIFY(save.EditedWithin(cash + 2, cash + 3));  // 0x16 of 1500000
    }

    // What a view puts while it shows a record is no edit, the value the rule gives a stored one
    // included; it does not hide an edit the player made before.
    void whatIsShownIsNoEdit() {
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save = Load(bytes);
        const int wit = save.Official(0).At(10);
        const int force = save.Official(1).At(12);
        {
            const SaveDocument::Showing showing(save);
            QVERIFY(save.PutNumber(wit, FieldKind::kI16, 99));
            save.PutNumberText(force, FieldKind::kI16, "abc");
        }
        QCOMPARE(int(*save.Official(0).I16(10)), 99);
        QVERIFY(!save.HasEdits());

        QVERIFY(save.PutNumber(force, FieldKind::kI16, 50));
        {
            const SaveDocument::Showing showing(save);
            QVERIFY(save.PutNumber(force, FieldKind::kI16, 50));
        }
        QVERIFY(save.EditedWithin(force, force + 2));
        QVERIFY(save.PutNumber(wit, FieldKind::kI16, 12));  // the player's again
        QVERIFY(save.EditedWithin(wit, wit + 2));
        QVERIFY(save.PutNumber(wit, FieldKind::kI16, 99));  // back to what was shown
        QVERIFY(!save.EditedWithin(wit, wit + 2));
    }

    // Written edits and dropped edits are no edits; dropping puts the file's bytes back exactly
    // and only in the span dropped.
    void writesAndDropsEdits() {
        const std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        SaveDocument save = Load(bytes);
        const int first = save.Official(0).At(0), second = save.Official(1).At(0);
        QVERIFY(save.PutNumber(first + 10, FieldKind::kI16, 3));
        QVERIFY(save.PutNumber(second + 10, FieldKind::kI16, 4));
        save.PutName(second, FieldKind::kName3, Gb("张 三"));
        save.PutNumberText(second + 12, FieldKind::kI16, "x");

        SavePatch patch;
        patch.PutI16(first + 10, 3);
        save.Written(patch);
        QVERIFY(!save.EditedWithin(first, second));
        QVERIFY(save.EditedWithin(second, second + 47));

        save.DropEdits(second, second + 47);
        QVERIFY(!save.HasEdits());
        QVERIFY(!save.EditedName(second));
        std::vector<std::uint8_t> expected = bytes;
        PutI16(expected, first + 10, 3);
        QVERIFY(save.file().bytes() == expected);
    }

    // 冇 has no GB2312 form: the stored name reads with a blank in its place, and shown again that
    // text is no edit, so no write re-encodes the name and loses the character.
    void aNameThatDoesNotEncodeBackStaysStored() {
        std::vector<std::uint8_t> bytes = BuildSave(DefaultSave(3, 2));
        const int name = Load(bytes).Official(2).At(0);
        const std::string field = "\xA4\xFD\xC9\x4E\xA9\xFA";
        std::copy(field.begin(), field.end(), bytes.begin() + name);
        SaveDocument save = Load(bytes);
        const std::string shown = *save.Official(2).BlankMiddleNameText(0);
        QVERIFY(EncodeName(shown) != field);
        save.PutName(name, FieldKind::kName3, shown);
        QVERIFY(!save.EditedName(name));
    }
};

QTEST_APPLESS_MAIN(SaveDocumentTest)
#include "test_save_document.moc"
