// What looks like a save: every save the builder makes and the fuzz corpus's built seeds load; a
// program, a script, a picture, text, zeros and random bytes do not, and "修改" never writes them
// nor backs them up. A save cut short after its head loads as far as it goes and is never written.
// The edges come from the format alone: counts, the layout's end against the file's end and the
// offset limit, and the two names of the head.
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <random>

#include "core/backup.h"
#include "core/save_document.h"
#include "core/save_layout.h"
#include "core/save_likeness.h"
#include "core/save_session.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutI16(Bytes& bytes, int offset, int value) {
    bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

Bytes Put(Bytes bytes, int offset, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + offset);
    return bytes;
}

// Where the layout of the save built from `contents` ends: the equipment block's last byte + 1.
int LayoutEnd(const SaveContents& contents) {
    return EquipmentOffsetFor(BuiltRegionBase(contents)) + 2 * kEquipmentCount;
}

Bytes Text(std::size_t size) {
    const std::string line = "The emperor rose early and read the memorials.\n";
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(line[i % line.size()]);
    return bytes;
}

Bytes Random(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<std::uint8_t>)
Q_DECLARE_METATYPE(SaveShape)

class SaveLikenessTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }

    void saves_data() {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<SaveShape>("shape");
        const auto whole = SaveShape::kWhole;
        const auto cutShort = SaveShape::kCutShort;
        const auto none = SaveShape::kNotASave;
        const Bytes built = BuildSave(DefaultSave());
        const int end = LayoutEnd(DefaultSave());

        for (const auto& [officials, children] :
             std::vector<std::pair<int, int>>{{0, 0}, {3, 2}, {40, 12}, {100, 10}, {300, 200}}) {
            QTest::addRow("built, %d officials, %d children", officials, children)
                << BuildSave(DefaultSave(officials, children)) << whole;
        }
        for (const auto& entry : fs::directory_iterator(fs::path(FUZZ_LOAD_CORPUS))) {
            if (entry.path().extension() != ".sav") continue;  // the built seeds
            QTest::addRow("fuzz seed %s", entry.path().filename().c_str())
                << ReadBytes(entry.path()) << whole;
        }
        SaveContents oneCharacter = DefaultSave();
        oneCharacter.head.eraName = "武";
        oneCharacter.head.emperorName = "治";
        QTest::newRow("one-character names") << BuildSave(oneCharacter) << whole;
        QTest::newRow("blank names") << Put(built, head::kEraName, "    ") << whole;
        // A lead byte takes the byte after it, whatever it is: no GBK or Big5 form is asked for.
        QTest::newRow("lead bytes the codec cannot read")
            << Put(built, head::kEmperorName, "\x81\x30\xFE\x20") << whole;
        SaveContents noTail = DefaultSave();
        noTail.tailBytes = 0;
        QTest::newRow("ends with the equipment") << BuildSave(noTail) << whole;
        Bytes largest = built;
        largest.resize(static_cast<std::size_t>(kMaxSaveSize), 0x55);
        QTest::newRow("1 MiB") << largest << whole;

        // Cut short after the head: a save's start, shown as far as it goes.
        Bytes cut = built;
        cut.resize(static_cast<std::size_t>(end - 1));
        QTest::newRow("one byte short of the equipment's end") << cut << cutShort;
        const int childCount = ChildCountOffset(BuiltConsortBase(DefaultSave()));
        cut.resize(static_cast<std::size_t>(childCount + 2));
        QTest::newRow("cut after the children's count") << cut << cutShort;
        cut.resize(static_cast<std::size_t>(childCount + 1));
        QTest::newRow("cut inside the children's count") << cut << cutShort;
        cut.resize(static_cast<std::size_t>(kOfficialCountOffset + 2));
        QTest::newRow("the head and the officials' count") << cut << cutShort;
        // Cut short inside the head, and what a cut save's start must hold all the same.
        cut.resize(static_cast<std::size_t>(kOfficialCountOffset + 1));
        QTest::newRow("cut inside the officials' count") << cut << none;
        cut.resize(static_cast<std::size_t>(head::kReadSize));
        QTest::newRow("the head's fields only") << cut << none;
        Bytes cutFar = BuildSave(DefaultSave(700, 0));
        cutFar.resize(2000);
        QTest::newRow("cut, 700 officials: past the offset limit") << cutFar << none;
        cutFar = BuildSave(DefaultSave(5, 0));
        PutI16(cutFar, ChildCountOffset(BuiltConsortBase(DefaultSave(5, 0))), -1);
        cutFar.resize(cutFar.size() - 100);
        QTest::newRow("cut, child count -1") << cutFar << none;
        cutFar = Put(built, head::kEraName, "ab");
        cutFar.resize(2000);
        QTest::newRow("cut, ASCII in the era name") << cutFar << none;
        cutFar = Put(built, 0, "MZ");
        cutFar.resize(2000);
        QTest::newRow("cut, a Windows program") << cutFar << none;

        // Negative counts, a layout past the offset limit.
        Bytes negative = built;
        PutI16(negative, kOfficialCountOffset, -1);
        QTest::newRow("official count -1") << negative << none;
        negative = built;
        PutI16(negative, ChildCountOffset(BuiltConsortBase(DefaultSave())), -1);
        QTest::newRow("child count -1") << negative << none;
        QTest::newRow("layout past the offset limit")
            << BuildSave(DefaultSave(420, 10)) << none;  // the equipment ends at 32768
        // Names with a slot that is neither a two-byte character nor blank.
        QTest::newRow("ASCII in the era name") << Put(built, head::kEraName, "ab") << none;
        QTest::newRow("half a blank slot") << Put(built, head::kEmperorName + 2, " \xA4") << none;
        QTest::newRow("a control byte") << Put(built, head::kEmperorName, "\x01\xA4") << none;
        QTest::newRow("a byte after 0x7F") << Put(built, head::kEraName + 2, "\x80\xA4") << none;
        QTest::newRow("zeros in a name")
            << Put(built, head::kEraName, std::string(4, '\0')) << none;

        // Files of other kinds, each the size of a save; a program's start refuses even a save's
        // bytes after it.
        QTest::newRow("ELF") << Put(built, 0,
                                    "\x7F"
                                    "ELF")
                             << none;
        QTest::newRow("Windows program") << Put(built, 0, "MZ") << none;
        QTest::newRow("script") << Put(built, 0, "#!/bin/sh\n") << none;
        QTest::newRow("text") << Text(built.size()) << none;
        QTest::newRow("PNG") << Put(Random(built.size(), 7), 0, "\x89PNG\r\n\x1A\n") << none;
        QTest::newRow("zeros") << Bytes(built.size(), 0) << none;
        for (unsigned seed = 1; seed <= 5; ++seed) {
            QTest::addRow("random bytes %u", seed) << Random(built.size(), seed) << none;
        }
        QTest::newRow("empty") << Bytes{} << none;
    }
    // A save loads whole; a save cut short as far as it goes; anything else loads nothing. "修改"
    // refuses all but a whole save, writing nothing and backing nothing up.
    void saves() {
        QFETCH(Bytes, bytes);
        QFETCH(SaveShape, shape);
        QCOMPARE(int(ShapeOf(bytes)), int(shape));
        const bool save = shape == SaveShape::kWhole;
        QCOMPARE(LooksLikeASave(bytes), save);

        QTemporaryDir dir;
        const fs::path path = dir.filePath("king1.sav").toStdString();
        WriteBytes(path, bytes);
        SaveSession session{path, LoadStage::kNothing, {}, std::nullopt};
        const SaveDocument document = LoadDocument(session, 0);
        if (shape == SaveShape::kCutShort) {
            QVERIFY(document.stage() >= LoadStage::kHead);
            QVERIFY(document.stage() < LoadStage::kComplete);
        } else {
            QCOMPARE(document.stage(), save ? LoadStage::kComplete : LoadStage::kNothing);
        }

        SavePatch patch;
        patch.PutI16(AttributeOffset(0), 0x1234);
        Backups backups(DefaultFileIo(), [] { return std::time_t{1714599005}; });
        const CommitResult result =
            CommitPatch(session, LoadStage::kHead, patch, DefaultFileIo(), &backups);
        if (save) {
            QCOMPARE(QString::fromStdString(CommitMessage(result, path)), QString());
            return;
        }
        QCOMPARE(int(result.status), int(CommitStatus::kNotLikeASave));
        QCOMPARE(QString::fromStdString(CommitMessage(result, path)),
                 QStringLiteral("king1.sav 不像是存档文件，未作修改"));
        QCOMPARE(ReadBytes(path), bytes);
        QVERIFY(!fs::exists(BackupFolder(path)));
    }
};

QTEST_APPLESS_MAIN(SaveLikenessTest)
#include "test_save_likeness.moc"
