// The editor's start-up as main.cpp does it, on the save files in the folder given as the
// argument; reports its first painted frame.
#include <QApplication>
#include <QScreen>

#include "app/main_window.h"
#include "bench/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QApplication::setWindowIcon(velmora::EditorIcon());
    velmora::frmMain window(argv[1]);
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    velmora::bench::ReportFirstPaint(window);
    return QApplication::exec();
}
