// The start-up baseline: a bare Qt 6 window of the editor's size, shown as the editor shows its
// window; reports its first painted frame.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "bench/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(943, 642);  // 14145 x 9630 twips
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    velmora::bench::ReportFirstPaint(window);
    return QApplication::exec();
}
