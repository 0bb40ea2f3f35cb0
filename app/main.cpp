// The editor: one window over the save files lying beside the executable, in the game's folder.
#include <QApplication>
#include <QScreen>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    velmora::frmMain window(QCoreApplication::applicationDirPath());
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return QApplication::exec();
}
