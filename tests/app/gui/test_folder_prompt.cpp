// Asking the player for the game's folder, with the dialog replaced by a script of answers: the
// remembered folder, asking again after a folder without the game, Cancel, and the folder kept as
// its bytes in the settings.
#include <QDir>
#include <QSettings>
#include <QTest>

#include "app/folder_prompt.h"
#include "qt/file_names.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"

using namespace velmora;
using namespace velmora::testing;

class FolderPromptTest : public QObject {
    Q_OBJECT

    TempFolder root_;

    // "game" (a GBK-named folder holding king2.sav), "empty", "gone" (missing), "home", or ""
    // for none.
    std::filesystem::path Folder(const QString& key) const {
        const std::filesystem::path& root = root_.path();
        if (key == "game") return root / kGbkName;
        if (key == "empty") return root / "empty";
        if (key == "gone") return root / "gone";
        if (key == "home") return PathOf(QDir::homePath());
        return {};
    }
    QString Key(const std::optional<std::filesystem::path>& folder) const {
        for (const char* key : {"game", "empty", "gone", "home"}) {
            if (folder && *folder == Folder(key)) return key;
        }
        return folder ? QString::fromStdString(folder->native()) : QString();
    }

  private slots:
    void initTestCase() {
        std::filesystem::create_directory(Folder("game"));
        std::filesystem::create_directory(Folder("empty"));
        WriteBytes(Folder("game") / "king2.sav", {0});
    }

    void asksUntilTheFolderHoldsTheGame_data() {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QStringList>("answers");  // the player's picks in turn; "" is Cancel
        QTest::addColumn<QStringList>("asked");    // each dialog: "<start> <refused folder>"
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("rememberedAfter");
        // clang-format off
        QTest::newRow("remembered game folder")    << "game" << QStringList{} << QStringList{} << "game" << "game";
        QTest::newRow("first start, game picked")  << "" << QStringList{"game"} << QStringList{"home "} << "game" << "game";
        QTest::newRow("no game, then the game")    << "" << QStringList{"empty", "game"} << QStringList{"home ", "empty empty"} << "game" << "game";
        QTest::newRow("remembered folder emptied") << "empty" << QStringList{"game"} << QStringList{"empty "} << "game" << "game";
        QTest::newRow("remembered folder gone")    << "gone" << QStringList{"game"} << QStringList{"home "} << "game" << "game";
        QTest::newRow("Cancel")                    << "" << QStringList{""} << QStringList{"home "} << "" << "";
        QTest::newRow("no game, then Cancel")      << "empty" << QStringList{"empty", ""} << QStringList{"empty ", "empty empty"} << "" << "empty";
        // clang-format on
    }
    void asksUntilTheFolderHoldsTheGame() {
        QFETCH(QString, remembered);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, asked);
        QFETCH(QString, result);
        QFETCH(QString, rememberedAfter);

        const QString file =
            NameOf(root_.path()) + QStringLiteral("/%1.conf").arg(QTest::currentDataTag());
        std::optional<std::filesystem::path> folder;
        QStringList dialogs;
        {
            QSettings settings(file, QSettings::IniFormat);
            if (!remembered.isEmpty()) {
                settings.setValue("gameFolder",
                                  QByteArray::fromStdString(Folder(remembered).native()));
            }
            const FolderPicker pick = [&](const std::filesystem::path& start,
                                          const std::optional<std::filesystem::path>& refused)
                -> std::optional<std::filesystem::path> {
                dialogs << Key(start) + ' ' + Key(refused);
                if (dialogs.size() > answers.size()) return std::nullopt;
                const QString answer = answers.at(dialogs.size() - 1);
                if (answer.isEmpty()) return std::nullopt;
                return Folder(answer);
            };
            folder = AskGameFolder(settings, pick);
        }
        QCOMPARE(dialogs, asked);
        QCOMPARE(Key(folder), result);
        // The setting as the next start reads it: the folder's very bytes.
        const QSettings next(file, QSettings::IniFormat);
        QCOMPARE(next.value("gameFolder").toByteArray(),
                 QByteArray::fromStdString(Folder(rememberedAfter).native()));
    }
};

QTEST_MAIN(FolderPromptTest)
#include "test_folder_prompt.moc"
