// The editor: one window over the save files of the game's folder, the one named on the command
// line, else the editor's own folder when the game is there, else the one the player picks.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>

#include <iostream>

#include "app/command_line.h"
#include "app/folder_prompt.h"
#include "app/game_folder.h"
#include "app/main_window.h"
#include "qt/editor_context.h"

namespace {

// For the tests of the installed editor, which have no display to look at: the file the window
// loaded, whether the load was complete, and the emperor's name it shows.
void ReportLoad(velmora::frmMain& window) {
    const velmora::SaveSession& session = window.context().session;
    std::cout << session.savePath.native() << '\n'
              << (session.stage == velmora::LoadStage::kComplete ? "complete" : "incomplete")
              << '\n'
              << window.findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText().toStdString()
              << '\n'
              << window.findChild<QLineEdit*>(QStringLiteral("Text3"))->text().toStdString()
              << '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
    const velmora::StartFolder start = velmora::ReadCommandLine(
        {argv, static_cast<std::size_t>(argc)}, velmora::ExecutableFolder(), std::cout, std::cerr);
    if (start.exitCode) return *start.exitCode;

    int qtArgc = 1;  // the command line is the editor's own: Qt reads none of it
    QApplication app(qtArgc, argv);
    // Qt's standard buttons and the folder dialog in Chinese, like the rest of the window. Without
    // Qt's translations installed they stay in English; the editor works all the same.
    if (!velmora::LoadQtChinese()) {
        std::cerr << "velmora: Qt's Chinese texts (qt6-translations-l10n) are not installed\n";
    }
    QApplication::setWindowIcon(velmora::EditorIcon());  // the folder dialog's too
    std::optional<std::filesystem::path> gameDir = start.gameDir;
    if (!gameDir) {
        QSettings settings(QStringLiteral("velmora"), QStringLiteral("velmora"));
        gameDir = velmora::AskGameFolder(settings, velmora::FolderDialog());
        if (!gameDir) return 1;
    }

    velmora::frmMain window(*gameDir);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    if (qEnvironmentVariableIsSet("VELMORA_REPORT_LOAD")) {
        ReportLoad(window);
        return 0;
    }
    return QApplication::exec();
}
