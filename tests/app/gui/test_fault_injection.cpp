// Every write-back of the window (emperor, official, consort, child, region) against the faults a
// save file meets: gone, replaced or changed between load and write, a folder in its place, a
// read-only folder, a full disk, a failed rename, a backup that cannot be made, and files that stop
// the load early (cut inside a section, a negative count, counts pushing an offset past 32767).
// Each row clicks the panel's "修改" after typing a new value and asserts the message (or the
// silence of a "修改" that is disabled or has nothing to write) and that the file is
// byte-identical.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "app/main_window.h"
#include "core/save_layout.h"
#include "qt/file_names.h"
#include "tests/support/byte_diff.h"
#include "tests/support/failing_io.h"
#include "tests/support/game_io.h"
#include "tests/support/save_builder.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

// The write path of one panel: the box typed into, a value its field takes, and "修改".
struct WritePath {
    const char* panel;
    const char* box;
    const char* value;
    const char* button;
};
constexpr WritePath kWritePaths[] = {
    {"emperor", "Text1_0", "33", "Command1"},     // age
    {"official", "Text9_1", "12", "Command3"},    // intelligence of the first official
    {"consort", "Text8_0", "19", "Command5"},     // age of the first consort
    {"child", "Text6_0", "9", "Command4"},        // age of the first child
    {"region", "Text4_0", "123456", "Command6"},  // farmers of the region shown
};

const QString kMissing = QStringLiteral("找不到存档文件 king1.sav，未作修改");
const QString kNotASave = QStringLiteral("king1.sav 不是存档文件，未作修改");
const QString kChanged = QStringLiteral("存档已被改动，请重新选择存档");
const QString kNoBackup = QStringLiteral("无法备份存档：权限不够，未作修改");
const QString kWritten = QStringLiteral("<written>");  // no message, and the file changed
const QString kSilent = QString();                     // no message, nothing written

// What the editor finds in king1.sav when it starts: a built save, cut or altered.
std::vector<std::uint8_t> StartingSave(const QString& fault) {
    SaveContents contents = DefaultSave(3, 2);
    if (fault == "children past the limit") contents = DefaultSave(3, 1000);
    std::vector<std::uint8_t> bytes = BuildSave(contents);
    const int consortBase = BuiltConsortBase(contents);
    const int childBase = BuiltChildBase(contents);
    const int regionBase = BuiltRegionBase(contents);
    const auto cut = [&bytes](int size) { bytes.resize(static_cast<std::size_t>(size)); };
    const auto putI16 = [&bytes](int offset, int value) {
        bytes[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
        bytes[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(value >> 8);
    };
    if (fault == "cut inside the head") cut(head::kTaxRevenue + 2);
    if (fault == "cut inside the officials") cut(kOfficialBase + kOfficialRecordSize + 20);
    if (fault == "cut inside the consorts") cut(consortBase + kConsortRecordSize * 5 + 10);
    if (fault == "cut inside the children") cut(childBase + kChildRecordSize + 10);
    if (fault == "cut inside the regions") cut(regionBase + kRegionRecordSize * 3 + 50);
    if (fault == "cut inside the equipment") cut(EquipmentOffsetFor(regionBase) + 5);
    if (fault == "official count -1") putI16(kOfficialCountOffset, -1);
    if (fault == "child count -1") putI16(ChildCountOffset(consortBase), -1);
    if (fault == "officials past the limit") {
        putI16(kOfficialCountOffset, 700);  // consortBase 33659
        bytes.resize(40000, 0x41);
    }
    return bytes;
}

// The rows whose fault lies in the file the load meets, and what each panel's write then does.
struct LoadFault {
    const char* fault;
    LoadStage stage;                 // how far the load gets
    std::array<QString, 5> outcome;  // by kWritePaths
};

}  // namespace

Q_DECLARE_METATYPE(FailingIo::Step)
Q_DECLARE_METATYPE(LoadStage)

class FaultInjectionTest : public QObject {
    Q_OBJECT

  private slots:
    void writeRefusedAndFileUnchanged_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<FailingIo::Step>("failingStep");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<LoadStage>("stage");

        // Faults between the load and the write: the same for every write path.
        struct FileFault {
            const char* fault;
            FailingIo::Step step;
            QString message;
        };
        const FileFault fileFaults[] = {
            {"deleted", FailingIo::Step::kNone, kMissing},
            {"folder in its place", FailingIo::Step::kNone, kNotASave},
            {"replaced by another save", FailingIo::Step::kNone, kChanged},
            {"changed, same size and time", FailingIo::Step::kNone, kChanged},
            {"read-only folder", FailingIo::Step::kCreate,
             QStringLiteral("存档所在的文件夹不可写，未作修改")},
            {"disk full part-way", FailingIo::Step::kWrite,
             QStringLiteral("无法写入 king1.sav：磁盘已满")},
            {"flush fails", FailingIo::Step::kFlush,
             QStringLiteral("无法写入 king1.sav：读写错误")},
            {"rename fails", FailingIo::Step::kRename,
             QStringLiteral("无法写入 king1.sav：错误码 18")},
            {"backup cannot be made", FailingIo::Step::kNone, kNoBackup},
            {"read-only save", FailingIo::Step::kNone,
             QStringLiteral("存档文件是只读的，未作修改")},
            {"pipe in its place", FailingIo::Step::kNone, kNotASave},
            {"3 GiB file in its place", FailingIo::Step::kNone, kNotASave},
            {"unreadable", FailingIo::Step::kRead,
             QStringLiteral("无法读取 king1.sav：权限不够，未作修改")},
            {"game saves at the worst moment", FailingIo::Step::kNone, kChanged},
            {"linked save", FailingIo::Step::kNone, kWritten},
            {"no fault", FailingIo::Step::kNone, kWritten},
        };
        for (int p = 0; p < int(std::size(kWritePaths)); ++p) {
            for (const FileFault& f : fileFaults) {
                QTest::addRow("%s / %s", kWritePaths[p].panel, f.fault)
                    << p << QString(f.fault) << f.step << f.message << LoadStage::kComplete;
            }
        }

        // Files that are not saves (cut inside the head, a negative count, sections past the
        // offset limit) load nothing: every "修改" is disabled and nothing is said. A save cut
        // short after its head loads as far as it goes: the "修改" of each section placed refuses
        // to write a file that is no whole save, those of the others are disabled.
        const QString N = QStringLiteral("king1.sav 不像是存档文件，未作修改");
        const QString S = kSilent;
        // clang-format off
        const LoadFault loadFaults[] = {
            // fault, how far the load gets, outcome for emperor, official, consort, child, region
            {"cut inside the head",       LoadStage::kNothing,   {S, S, S, S, S}},
            {"cut inside the officials",  LoadStage::kHead,      {S, S, S, S, S}},
            {"official count -1",         LoadStage::kNothing,   {S, S, S, S, S}},
            {"officials past the limit",  LoadStage::kNothing,   {S, S, S, S, S}},
            {"cut inside the consorts",   LoadStage::kOfficials, {S, N, S, S, S}},
            {"cut inside the children",   LoadStage::kConsorts,  {S, N, N, S, S}},
            {"child count -1",            LoadStage::kNothing,   {S, S, S, S, S}},
            {"cut inside the regions",    LoadStage::kChildren,  {S, N, N, N, S}},
            {"cut inside the equipment",  LoadStage::kChildren,  {S, N, N, N, S}},
            {"children past the limit",   LoadStage::kNothing,   {S, S, S, S, S}},
        };
        // clang-format on
        for (const LoadFault& f : loadFaults) {
            for (int p = 0; p < int(std::size(kWritePaths)); ++p) {
                QTest::addRow("%s / %s", kWritePaths[p].panel, f.fault)
                    << p << QString(f.fault) << FailingIo::Step::kNone << f.outcome[p] << f.stage;
            }
        }
    }

    void writeRefusedAndFileUnchanged() {
        QFETCH(int, path);
        QFETCH(QString, fault);
        QFETCH(FailingIo::Step, failingStep);
        QFETCH(QString, expected);
        QFETCH(LoadStage, stage);
        const WritePath& write = kWritePaths[path];

        QTemporaryDir game;
        const fs::path save = QDir(game.path()).filePath("king1.sav").toStdString();
        const fs::path elsewhere = QDir(game.path()).filePath("synced.sav").toStdString();
        WriteBytes(fault == "linked save" ? elsewhere : save, StartingSave(fault));
        if (fault == "linked save") fs::create_symlink(elsewhere, save);
        frmMain window(PathOf(game.path()));
        QStringList messages;
        QCOMPARE(window.context().session.stage, stage);
        window.context().showMessage = [&messages](const QString& text) { messages << text; };
        FailingIo failing(failingStep);
        GameIo gameSaves;  // rewrites the save in place right before the editor's exchange
        gameSaves.game = [&save](int) { WriteBytes(save, BuildSave(DefaultSave(4, 3))); };
        window.context().io = &failing;
        if (fault == "game saves at the worst moment") window.context().io = &gameSaves;

        // The player types a new value, then something happens to the file.
        auto* box = window.findChild<QLineEdit*>(write.box);
        QVERIFY(box);
        box->setText(write.value);
        if (fault == "deleted") fs::remove(save);
        if (fault == "folder in its place") {
            fs::remove(save);
            fs::create_directory(save);
        }
        if (fault == "replaced by another save") {
            const fs::path other = save.string() + ".new";
            WriteBytes(other, BuildSave(DefaultSave(4, 3)));
            fs::rename(other, save);
        }
        if (fault == "changed, same size and time") {
            const auto time = fs::last_write_time(save);
            auto bytes = ReadBytes(save);
            bytes[head::kSize - 1] ^= 0xFF;  // a byte of the head no field names
            WriteBytes(save, bytes);
            fs::last_write_time(save, time);
        }
        if (fault == "read-only save") fs::permissions(save, fs::perms(0444));
        if (fault == "pipe in its place" || fault == "3 GiB file in its place") fs::remove(save);
        if (fault == "pipe in its place") QCOMPARE(::mkfifo(save.c_str(), 0644), 0);
        if (fault == "3 GiB file in its place") {
            WriteBytes(save, {});
            fs::resize_file(save, std::uintmax_t{3} << 30);
        }
        FailingIo failingBackup(FailingIo::Step::kCreate);
        if (fault == "backup cannot be made") window.context().backups = Backups(failingBackup);
        const bool present = fs::is_regular_file(save) && fs::file_size(save) <= kMaxSaveSize;
        const auto before = present ? ReadBytes(save) : std::vector<std::uint8_t>{};
        const auto status = fs::symlink_status(save);

        auto* button = window.findChild<QPushButton*>(write.button);
        QVERIFY(button);
        button->click();

        // The save stays what it was: a link stays the link, a file the same kind of file with
        // the same permissions.
        const auto statusAfter = fs::symlink_status(save);
        QCOMPARE(statusAfter.type(), status.type());
        QCOMPARE(statusAfter.permissions(), status.permissions());
        if (expected == kWritten) {
            QCOMPARE(messages, QStringList{});
            QVERIFY(!ChangedOffsets(before, ReadBytes(save)).empty());
            return;
        }
        QCOMPARE(messages, expected.isEmpty() ? QStringList{} : QStringList{expected});
        QCOMPARE(fs::is_regular_file(save), present || fs::is_regular_file(status));
        const bool gameSaved = fault == "game saves at the worst moment";
        if (present) QCOMPARE(ReadBytes(save), gameSaved ? BuildSave(DefaultSave(4, 3)) : before);
        const bool listed = fs::exists(status) && !fs::is_directory(status);
        QCOMPARE(QDir(game.path()).entryList(QDir::Files | QDir::System),
                 listed ? QStringList{"king1.sav"} : QStringList{});
    }

    // A name with a character that fills half of a two-byte slot is refused in every name box,
    // naming the character, and the file keeps every byte; the ideographic space is a whole
    // character and is written.
    void oneByteCharactersInNames_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refused");  // the character named, or empty: written
        // clang-format off
        QTest::newRow("emperor")              << "Text3"   << "Command1" << "a"     << "a";
        QTest::newRow("era")                  << "Text2"   << "Command1" << "1 2"   << "1";
        QTest::newRow("official")             << "Text9_6" << "Command3" << "a b"   << "a";
        QTest::newRow("official, last")       << "Text9_6" << "Command3" << "王 b"  << "b";
        QTest::newRow("consort")              << "Text8_4" << "Command5" << "1 2"   << "1";
        QTest::newRow("child")                << "Text6_3" << "Command4" << "李a"   << "a";
        QTest::newRow("mother")               << "Text6_2" << "Command4" << " 王明" << " ";
        QTest::newRow("official, ideographic") << "Text9_6" << "Command3" << "王　明" << "";
        QTest::newRow("emperor, ideographic")  << "Text3"   << "Command1" << "李　"  << "";
        // clang-format on
    }
    void oneByteCharactersInNames() {
        QFETCH(QString, box);
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        QTemporaryDir game;
        const fs::path save = QDir(game.path()).filePath("king1.sav").toStdString();
        WriteBytes(save, BuildSave(DefaultSave(3, 2)));
        const auto before = ReadBytes(save);
        frmMain window(PathOf(game.path()));
        QStringList messages;
        window.context().showMessage = [&messages](const QString& text) { messages << text; };

        auto* edit = window.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        edit->setText(name);
        window.findChild<QPushButton*>(button)->click();

        if (refused.isEmpty()) {
            QCOMPARE(messages, QStringList{});
            QVERIFY(!ChangedOffsets(before, ReadBytes(save)).empty());
            return;
        }
        QCOMPARE(messages, QStringList{QStringLiteral("名字中的“%1”无法存入存档").arg(refused)});
        QCOMPARE(ReadBytes(save), before);
    }
};

QTEST_MAIN(FaultInjectionTest)
#include "test_fault_injection.moc"
