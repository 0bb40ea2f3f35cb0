// Found by fuzzing the load: a name read as one-byte characters ends before its field's full
// width, so in a file cut right after it the load succeeds while a longer name would pass the end.
// An unchanged name goes back as its own bytes; a changed one is refused and nothing is written.
#include <QTemporaryDir>
#include <QTest>

#include "app/save_loader.h"
#include "core/save_session.h"
#include "panels/children/child_roster.h"
#include "tests/support/byte_diff.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;

class FieldAtFileEndTest : public QObject {
    Q_OBJECT

  private slots:
    void motherNameAtTheEnd_data() {
        QTest::addColumn<QString>("mother");  // the mother box's text, UTF-8
        QTest::addColumn<bool>("written");
        QTest::newRow("unchanged") << "abc" << true;
        QTest::newRow("changed") << "王 明" << false;
    }
    void motherNameAtTheEnd() {
        QFETCH(QString, mother);
        QFETCH(bool, written);
        SaveContents contents = DefaultSave(0, 1);
        contents.children[0].motherName = "abc";
        const int childBase = BuiltChildBase(contents);
        auto bytes = BuildSave(contents);
        bytes.resize(static_cast<std::size_t>(childBase + child_field::kMotherName + 3));

        QTemporaryDir dir;
        const std::filesystem::path path = dir.filePath("king1.sav").toStdString();
        WriteBytes(path, bytes);
        const auto file = SaveFile::Read(path);
        const LoadedSave loaded = LoadSave(*file, 0);
        QCOMPARE(loaded.stage, LoadStage::kChildren);
        SaveSession session{path, loaded.stage, loaded.layout, file->stamp()};

        ChildTable table = loaded.children;
        EditChildField(table, 0, ChildBox::kAge, "9");
        EditChildField(table, 0, ChildBox::kMother, Gb(mother.toStdString()));
        const ChildWrite write = WriteChild(table, 0, "9");
        QVERIFY(write.refusal.empty());
        const CommitResult result = CommitPatch(session, LoadStage::kChildren, write.patch);
        QCOMPARE(result.ok(), written);
        if (written) {
            QCOMPARE(ChangedOffsets(bytes, ReadBytes(path)),
                     Span(childBase + child_field::kAge, 1));
        } else {
            QCOMPARE(QString::fromStdString(CommitMessage(result, path)),
                     QStringLiteral("存档文件太短，放不下所改内容，未作修改"));
            QCOMPARE(ReadBytes(path), bytes);
        }
    }
};

QTEST_APPLESS_MAIN(FieldAtFileEndTest)
#include "test_field_at_file_end.moc"
