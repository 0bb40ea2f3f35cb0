// The start-up baseline: a bare Qt 6 window of the editor's size showing one label of CJK text in
// the editor's font, shown as the editor shows its window; reports its first painted frame. Any
// window that shows CJK text pays for the font configuration and one CJK face.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "bench/first_paint.h"
#include "qt/editor_font.h"
#include "qt/twips.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    // The face the editor picks at the screen's scale.
    window.setFont(velmora::EditorFont(window.devicePixelRatioF(), window.logicalDpiY()));
    window.resize(velmora::Twips(14145), velmora::Twips(9630));
    auto* label = new QLabel(QStringLiteral("打开存档"), &window);
    label->setGeometry(velmora::TwipRect(240, 240, 1020, 255));
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    velmora::bench::ReportFirstPaint(window);
    return QApplication::exec();
}
