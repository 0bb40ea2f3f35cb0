// The installed executable started as a player starts it, in a process of its own: the exit codes
// and texts of the command line without any display, and slot 1 loaded from the game folder named
// on the command line, from the editor's own folder and from the remembered folder, all of them
// named in GBK bytes, never from the working folder.
#include <QSettings>
#include <QTest>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

extern char** environ;

using namespace velmora::testing;

namespace {

const QByteArray kNotAGame = " 不是游戏文件夹（没有 king1.sav … king5.sav 或 sking.exe）\n";

struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

QByteArray ReadFile(const std::filesystem::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// Runs `argv` in `workDir` with the environment changed by `env` (an empty value unsets), its
// output in files of `scratch`. Arguments and folders are bytes, as a shell passes them.
Run Start(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
          const std::filesystem::path& workDir, const std::filesystem::path& scratch) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!env.contains(text.substr(0, text.find('=')))) environment.push_back(text);
    }
    for (const auto& [name, value] : env) {
        if (!value.empty()) environment.push_back(name + '=' + value);
    }
    std::vector<char*> envp, args;
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = argv;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);

    const std::filesystem::path out = scratch / "out", err = scratch / "err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
    Run run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadFile(out);
    run.err = ReadFile(err);
    return run;
}

}  // namespace

class InstalledEditorTest : public QObject {
    Q_OBJECT

    TempFolder root_;
    const std::filesystem::path installed_ = VELMORA_INSTALLED;

    std::filesystem::path At(const std::string& name) const { return root_.path() / name; }

  private slots:
    // "<GBK>": the game, whose emperor is 隆基; "work": the working folder, a game folder too
    // (emperor 世民), so that a start that fell back on it would show; "<GBK>-empty": no game.
    void initTestCase() {
        QVERIFY(std::filesystem::is_regular_file(installed_));
        for (const std::string& name :
             {std::string(kGbkName), kGbkName + std::string("-empty"), std::string("work"),
              std::string("config"), std::string("scratch")}) {
            std::filesystem::create_directory(At(name));
        }
        SaveContents game = DefaultSave(3, 2);
        game.head.emperorName = "隆基";
        WriteBytes(At(kGbkName) / "king1.sav", BuildSave(game));
        WriteBytes(At("work") / "king1.sav", BuildSave(DefaultSave(3, 2)));
    }

    // Nothing here needs a display: the editor ends before it would open one.
    void commandLineWithoutDisplay_data() {
        QTest::addColumn<QByteArrayList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("out");  // the start of standard output
        QTest::addColumn<QByteArray>("err");
        const QByteArray usage = "usage: velmora [GAME_DIR]\n";
        const QByteArray none;
        const QByteArray emptyGbk = QByteArray(kGbkName) + "-empty";
        // clang-format off
        QTest::newRow("--help")                 << QByteArrayList{"--help"} << 0 << usage << none;
        QTest::newRow("--version")              << QByteArrayList{"--version"} << 0 << QByteArray("velmora " VELMORA_VERSION "\n") << none;
        QTest::newRow("unknown option")         << QByteArrayList{"--bogus"} << 2 << none << "velmora: unknown option --bogus\n" + usage;
        QTest::newRow("folder without a game")  << QByteArrayList{emptyGbk} << 2 << none << "velmora: " + emptyGbk + kNotAGame;
        QTest::newRow("missing folder")         << QByteArrayList{"gone"} << 2 << none << "velmora: gone" + kNotAGame;
        // clang-format on
    }
    void commandLineWithoutDisplay() {
        QFETCH(QByteArrayList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        std::vector<std::string> argv{installed_.native()};
        for (const QByteArray& arg : args) argv.push_back(arg.toStdString());
        // A window would need the X server, which is not there.
        const Run run =
            Start(argv, {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                  root_.path(), At("scratch"));
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.out.startsWith(out), run.out.constData());
        if (out.isEmpty()) QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err, err);
    }

    // The window reports what it loaded and ends (offscreen, VELMORA_REPORT_LOAD).
    void loadsSlotOne_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("GAME_DIR") << "argument";
        QTest::newRow("own folder") << "own";
        QTest::newRow("remembered folder") << "remembered";
    }
    void loadsSlotOne() {
        QFETCH(QString, how);
        const std::filesystem::path game = At(kGbkName), config = At("config");
        std::filesystem::remove_all(config / "velmora");
        std::vector<std::string> argv{installed_.native()};
        if (how == "argument") {
            argv.push_back(game.native());
        } else if (how == "own") {
            std::filesystem::copy_file(installed_, game / "velmora",
                                       std::filesystem::copy_options::overwrite_existing);
            argv = {(game / "velmora").native()};
        } else {
            QSettings settings(QString::fromStdString((config / "velmora/velmora.conf").native()),
                               QSettings::IniFormat);
            settings.setValue("gameFolder", QByteArray::fromStdString(game.native()));
        }
        const Run run = Start(argv,
                              {{"QT_QPA_PLATFORM", "offscreen"},
                               {"VELMORA_REPORT_LOAD", "1"},
                               {"XDG_CONFIG_HOME", config.native()}},
                              At("work"), At("scratch"));
        std::filesystem::remove(game / "velmora");
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray::fromStdString((game / "king1.sav").native()) +
                              "\ncomplete\n存档一\n隆基\n");
    }
};

QTEST_MAIN(InstalledEditorTest)
#include "test_installed_editor.moc"
