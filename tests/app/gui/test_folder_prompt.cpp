// Asking the player for the game's folder, with the dialog replaced by a script of answers: the
// remembered folder, asking again after a folder without the game, Cancel, and the folder kept as
// its bytes in the settings.
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "app/folder_prompt.h"
#include "qt/editor_context.h"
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

    // The standard dialog: opened at the start folder, titled with why it asks again, and
    // answered here as the player would.
    void theDialogSaysWhyItAsksAgain_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("title");
        const QString ask =
            QStringLiteral("选择游戏文件夹（有 king1.sav … king5.sav 或 sking.exe 的文件夹）");
        const QString again = QStringLiteral(
            " 不是游戏文件夹（没有 king1.sav … king5.sav 或 sking.exe），请重新选择");
        QTest::newRow("first pick") << "" << true << ask;
        QTest::newRow("after a folder without the game")
            << "empty" << true << NameOf(Folder("empty")) + again;
        QTest::newRow("Cancel") << "" << false << ask;
    }
    void theDialogSaysWhyItAsksAgain() {
        QFETCH(QString, refused);
        QFETCH(bool, accept);
        QFETCH(QString, title);
        const std::filesystem::path start = root_.path();
        const std::filesystem::path chosen = Folder("empty");
        QString shownTitle, shownDir;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            shownTitle = dialog->windowTitle();
            shownDir = dialog->directory().absolutePath();
            if (!accept) return dialog->reject();
            dialog->selectFile(NameOf(chosen));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, as "Choose" calls it
        });
        std::optional<std::filesystem::path> refusedFolder;
        if (!refused.isEmpty()) refusedFolder = Folder(refused);

        const std::optional<std::filesystem::path> picked = FolderDialog()(start, refusedFolder);

        QCOMPARE(shownTitle, title);
        QCOMPARE(shownDir, NameOf(start));
        QCOMPARE(Key(picked), accept ? QStringLiteral("empty") : QString());
    }

    // Qt's own texts in Chinese, as the editor loads them: the folder dialog's and a message box's
    // standard button; a message says why something was not done, with the warning icon.
    void theDialogsSpeakChinese() {
        QVERIFY(LoadQtChinese());
        QStringList labels;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            for (const auto label : {QFileDialog::LookIn, QFileDialog::FileName,
                                     QFileDialog::FileType, QFileDialog::Reject}) {
                labels << dialog->labelText(label);
            }
            dialog->reject();
        });
        QVERIFY(!FolderDialog()(root_.path(), std::nullopt));
        QCOMPARE(labels, (QStringList{"查找范围：", "目录：", "文件类型：", "取消"}));

        QWidget window;
        EditorContext context(&window);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList box;
        QTimer::singleShot(0, [&] {
            auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!message) return;
            icon = message->icon();
            box << message->windowTitle() << message->text();
            for (QAbstractButton* button : message->buttons()) box << button->text();
            message->button(QMessageBox::Ok)->click();
        });
        context.showMessage(QStringLiteral("性别：只能是“男”或“女”"));
        QCOMPARE(icon, QMessageBox::Warning);
        QCOMPARE(box, (QStringList{"Corvane", "性别：只能是“男”或“女”", "确定"}));
    }
};

QTEST_MAIN(FolderPromptTest)
#include "test_folder_prompt.moc"
