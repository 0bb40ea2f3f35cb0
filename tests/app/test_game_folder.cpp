// Which game folder a start of the editor opens, read from its command line and its own folder
// without a window: GAME_DIR, the own folder, asking the player, the refusals and exit codes, and
// folder names in any bytes (GBK names are not UTF-8).
#include <QCoreApplication>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_folder.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The tail of every "not a game folder" refusal, appended straight after the folder as given; its
// leading space is what separates it from the folder, so an empty GAME_DIR leaves two spaces after
// "velmora:".
const QByteArray kNotAGame = " 不是游戏文件夹（没有 king1.sav … king5.sav 或 sking.exe）\n";

}  // namespace

// The temporary root lives as long as the test object, so every slot below sees the folders that
// initTestCase made in it.
class GameFolderTest : public QObject {
    Q_OBJECT

    TempFolder root_;
    // Set only in initTestCase, so Placed and At give wrong paths if called before it; holds the
    // root's native bytes.
    QByteArray rootBytes_;

    // `text` with every "@" replaced by the temporary root and a slash.
    QByteArray Placed(QByteArray text) const { return text.replace('@', rootBytes_ + '/'); }
    // A name relative to the root, e.g. At("game") is the root followed by "/game"; the bytes go
    // into the path unchanged, so a GBK name stays GBK rather than being read as UTF-8.
    std::filesystem::path At(const QByteArray& name) const {
        return Placed('@' + name).toStdString();
    }
    // One zero byte is enough, as the rows below show: the folder counts as a game by file names
    // alone.
    void Touch(const std::filesystem::path& file) const { WriteBytes(file, {0}); }

  private slots:
    // The root is a game folder itself, and the working folder, so that a rule that fell back on
    // the working folder would find a game there.
    void initTestCase() {
        // The native bytes, not a converted string, so the GBK folder names below compare byte for
        // byte.
        rootBytes_ = QByteArray::fromStdString(root_.path().native());
        // "-dash" begins with a dash, so the command line can only name it after "--".
        for (const char* name : {"game", "exe", "slot5", "empty", "-dash"}) {
            std::filesystem::create_directory(At(name));
        }
        // The GBK-named folder gets king3.sav below, while its "-empty" twin holds nothing and
        // must be refused.
        std::filesystem::create_directory(At(kGbkName));
        std::filesystem::create_directory(At(QByteArray(kGbkName) + "-empty"));
        // The root's own king1.sav makes the working folder a game, so rows that expect no folder
        // prove there is no fallback to it.
        Touch(At("king1.sav"));
        Touch(At("game/king1.sav"));
        Touch(At("exe/sking.exe"));
        Touch(At("slot5/king5.sav"));
        // king6.sav and king1.sav.bak lie outside the names king1.sav … king5.sav, so "empty" must
        // not count as a game folder.
        Touch(At("empty/king6.sav"));
        Touch(At("empty/king1.sav.bak"));
        Touch(At("-dash/king2.sav"));
        Touch(At(QByteArray(kGbkName) + "/king3.sav"));
        // Relative arguments such as "game" resolve against this folder, giving the root's "game".
        std::filesystem::current_path(root_.path());
    }

    void readsTheCommandLine_data() {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<QByteArray>("own");  // "" when the system names no own folder
        QTest::addColumn<int>("exitCode");    // -1: the editor goes on
        // An empty value means no folder was chosen; the check compares it with
        // gameDir.value_or("").
        QTest::addColumn<QByteArray>("gameDir");
        QTest::addColumn<QByteArray>("out");  // the start of standard output
        QTest::addColumn<QByteArray>("err");

        const QByteArray usage = "usage: velmora [GAME_DIR]\n";
        const QByteArray none;
        // clang-format off
        QTest::newRow("GAME_DIR with king1.sav")     << QByteArrayList{"@game"} << none << -1 << QByteArray("@game") << none << none;
        QTest::newRow("GAME_DIR with sking.exe")     << QByteArrayList{"@exe"} << none << -1 << QByteArray("@exe") << none << none;
        QTest::newRow("GAME_DIR with king5.sav")     << QByteArrayList{"@slot5"} << none << -1 << QByteArray("@slot5") << none << none;
        QTest::newRow("GAME_DIR named in GBK")       << QByteArrayList{'@' + QByteArray(kGbkName)} << none << -1 << '@' + QByteArray(kGbkName) << none << none;
        // Both folders are games, yet the command line wins over the own folder.
        QTest::newRow("GAME_DIR before own folder")  << QByteArrayList{"@exe"} << QByteArray("@game") << -1 << QByteArray("@exe") << none << none;
        QTest::newRow("relative GAME_DIR")           << QByteArrayList{"game"} << none << -1 << QByteArray("@game") << none << none;
        // Made absolute against the working folder but not normalized: the "./" and trailing slash
        // stay in the result.
        QTest::newRow("./GAME_DIR/")                 << QByteArrayList{"./game/"} << none << -1 << QByteArray("@./game/") << none << none;
        QTest::newRow("GAME_DIR after --")           << QByteArrayList{"--", "-dash"} << none << -1 << QByteArray("@-dash") << none << none;
        // A lone "-" is taken as a folder name, not an option; no such folder exists, so the
        // refusal carries exit code 2.
        QTest::newRow("lone - is a folder")          << QByteArrayList{"-"} << none << 2 << none << none << "velmora: -" + kNotAGame;
        // "-" counts as a folder, so two folders are refused before either is checked.
        QTest::newRow("lone - before a game")        << QByteArrayList{"-", "@game"} << none << 2 << none << none << "velmora: more than one GAME_DIR\n" + usage;
        QTest::newRow("own folder with the game")    << QByteArrayList{} << QByteArray("@game") << -1 << QByteArray("@game") << none << none;
        QTest::newRow("own folder named in GBK")     << QByteArrayList{} << '@' + QByteArray(kGbkName) << -1 << '@' + QByteArray(kGbkName) << none << none;
        // An own folder that is no game gives neither a folder nor an exit, and no message.
        QTest::newRow("own folder without the game") << QByteArrayList{} << QByteArray("@empty") << -1 << none << none << none;
        QTest::newRow("no own folder")               << QByteArrayList{} << none << -1 << none << none << none;
        // A command-line folder that is no game is refused outright, even though the own folder
        // would have been a game.
        QTest::newRow("GAME_DIR without the game")   << QByteArrayList{"@empty"} << QByteArray("@game") << 2 << none << none << "velmora: @empty" + kNotAGame;
        QTest::newRow("GAME_DIR missing")            << QByteArrayList{"@gone"} << none << 2 << none << none << "velmora: @gone" + kNotAGame;
        QTest::newRow("GAME_DIR in GBK, no game")    << QByteArrayList{'@' + QByteArray(kGbkName) + "-empty"} << none << 2 << none << none << "velmora: @" + QByteArray(kGbkName) + "-empty" + kNotAGame;
        QTest::newRow("GAME_DIR is a save file")     << QByteArrayList{"@game/king1.sav"} << none << 2 << none << none << "velmora: @game/king1.sav" + kNotAGame;
        QTest::newRow("empty GAME_DIR")              << QByteArrayList{""} << none << 2 << none << none << "velmora: " + kNotAGame;
        QTest::newRow("--help")                      << QByteArrayList{"--help"} << none << 0 << none << usage << none;
        // Help wins over a valid folder given before it and ends with exit code 0.
        QTest::newRow("-h after GAME_DIR")           << QByteArrayList{"@game", "-h"} << none << 0 << none << usage << none;
        QTest::newRow("--version")                   << QByteArrayList{"--version"} << none << 0 << none << QByteArray("velmora " VELMORA_VERSION "\n") << none;
        QTest::newRow("unknown option")              << QByteArrayList{"--bogus", "@game"} << none << 2 << none << none << "velmora: unknown option --bogus\n" + usage;
        QTest::newRow("unknown short option")        << QByteArrayList{"-x"} << none << 2 << none << none << "velmora: unknown option -x\n" + usage;
        // After "--", even "--help" is a folder name, and it is refused as one.
        QTest::newRow("--help after --")             << QByteArrayList{"--", "--help"} << none << 2 << none << none << "velmora: --help" + kNotAGame;
        QTest::newRow("two folders")                 << QByteArrayList{"@game", "@exe"} << none << 2 << none << none << "velmora: more than one GAME_DIR\n" + usage;
        // clang-format on
    }
    void readsTheCommandLine() {
        QFETCH(QByteArrayList, args);
        QFETCH(QByteArray, own);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, gameDir);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);

        // argv[0] is the program name. argv is built only once words is complete, because growing
        // words could move the strings and leave the c_str pointers dangling.
        std::vector<std::string> words{"velmora"};
        for (const QByteArray& arg : args) words.push_back(Placed(arg).toStdString());
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        std::optional<std::filesystem::path> ownFolder;
        // An empty column stands for a system that names no own folder, so the optional stays
        // empty.
        if (!own.isEmpty()) ownFolder = Placed(own).toStdString();
        std::ostringstream outText, errText;

        const StartFolder start = ReadCommandLine(argv, ownFolder, outText, errText);

        // A missing exit code means the editor goes on, compared here as -1.
        QCOMPARE(start.exitCode.value_or(-1), exitCode);
        QCOMPARE(QByteArray::fromStdString(start.gameDir.value_or("").native()), Placed(gameDir));
        // Only the start of standard output is checked, since the help goes on past the usage
        // line; the failure message shows the whole output.
        QVERIFY2(outText.str().starts_with(out.toStdString()), outText.str().c_str());
        // Every string starts with "", so an empty expectation needs this exact check to prove
        // that nothing was written.
        if (out.isEmpty()) QCOMPARE(outText.str(), std::string());
        // Standard error must match exactly, with "@" replaced by the root.
        QCOMPARE(QByteArray::fromStdString(errText.str()), Placed(err));
    }

    void theHelpNamesEveryOption() {
        std::ostringstream out, err;
        const char* const args[] = {"velmora", "--help"};
        ReadCommandLine(args, std::nullopt, out, err);
        // Each option must appear somewhere in the help text; its order and layout are not
        // checked.
        for (const char* option : {"GAME_DIR", "-h, --help", "--version", "--"}) {
            QVERIFY2(out.str().find(option) != std::string::npos, option);
        }
    }

    // The save slots and the game's executable are named in the folder's own bytes.
    void namesTheFilesInTheFolder() {
        const std::filesystem::path folder = At(kGbkName);
        // Slot 3 becomes "king3.sav" joined to the folder's own bytes, with no re-encoding of the
        // GBK part.
        QCOMPARE(QByteArray::fromStdString(SaveFileIn(folder, 3).native()),
                 rootBytes_ + '/' + QByteArray(kGbkName) + "/king3.sav");
        QCOMPARE(QByteArray::fromStdString(GameExecutableIn(folder).native()),
                 rootBytes_ + '/' + QByteArray(kGbkName) + "/sking.exe");
    }

    // The folder of this test's own executable, as the system names it.
    void findsTheExecutableFolder() {
        const std::optional<std::filesystem::path> folder = ExecutableFolder();
        QVERIFY(folder);
        // Compared as the same file rather than as strings, so a different spelling of the same
        // folder still passes.
        QVERIFY(std::filesystem::equivalent(*folder,
                                            QCoreApplication::applicationDirPath().toStdString()));
        // The test binary's own name must be found in that folder.
        QVERIFY(std::filesystem::exists(*folder / "test_game_folder"));
    }
};

// QTEST_MAIN creates the application object that applicationDirPath needs.
QTEST_MAIN(GameFolderTest)
#include "test_game_folder.moc"
