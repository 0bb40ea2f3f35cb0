// frmMain on screens of every scale and size, on Qt's offscreen platform set up with several
// screens: text drawn at each device pixel ratio, whole inside its control; the move to a screen
// of another scale; the lists' rows whole; the form scrolled on a screen too small for it.
#include <QApplication>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <fstream>
#include <memory>

#include "app/main_window.h"
#include "qt/editor_font.h"
#include "qt/twips.h"
#include "tests/support/save_builder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/text_ink.h"

using namespace velmora;
using namespace velmora::testing;

namespace {

// The screens, side by side, in device pixels: name, width, height, logical dpi (96 per 1x).
struct ScreenSetup {
    const char* name;
    int width, height, dpi;
};
constexpr ScreenSetup kScreens[] = {
    {"large 1x", 2560, 1440, 96},   {"laptop 125%", 1366, 768, 120},
    {"netbook 1x", 1024, 600, 96},  {"full hd 150%", 1920, 1080, 144},
    {"2.5k 175%", 3360, 2100, 168}, {"4k 200%", 3840, 2160, 192},
    {"5k 300%", 5760, 3240, 288},   {"full hd 125%", 2560, 1440, 120},
};

// Qt's offscreen platform with the screens above, from a file that lives as long as the run.
void UseScreens(const std::filesystem::path& file) {
    std::ofstream json(file);
    json << R"({"screens": [)";
    int x = 0;
    for (const ScreenSetup& screen : kScreens) {
        if (x > 0) json << ',';
        json << R"({"name": ")" << screen.name << R"(", "x": )" << x << R"(, "y": 0, "width": )"
             << screen.width << R"(, "height": )" << screen.height << R"(, "logicalDpi": )"
             << screen.dpi << R"(, "logicalBaseDpi": 96})";
        x += screen.width;
    }
    json << "]}";
}

QScreen* ScreenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) return screen;
    }
    qFatal("no screen %s", qPrintable(name));
}

// A game folder with full lists (the widest names of every roster) and the editor on `screen`.
struct Game {
    TempFolder root;
    std::unique_ptr<frmMain> window;

    explicit Game(QScreen* screen) {
        WriteBytes(root.path() / "king1.sav", BuildSave(DefaultSave(24, 12)));
        window = std::make_unique<frmMain>(root.path());
        window->context().showMessage = [](const QString& text) { qFatal("%s", qPrintable(text)); };
        window->setScreen(screen);
        window->move(screen->availableGeometry().topLeft());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("window not shown");
    }
    // Puts the shown window on `screen`, as dragging it there does.
    void MoveTo(QScreen* screen) const {
        window->windowHandle()->setScreen(screen);
        window->move(screen->availableGeometry().topLeft());
        QApplication::processEvents();
    }
    QScrollArea* Area() const { return window->findChild<QScrollArea*>("formArea"); }
};

// Every caption, box text and frame title shown: the control's name when its text has no ink or
// ink outside the area it must stay in.
QStringList TextsWithoutInkOrCut(const QWidget& window) {
    QStringList faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window)) continue;
        const std::optional<TextPlace> place = TextPlaceOf(*control);
        if (!place || place->text.isEmpty()) continue;
        const QRect ink = TextInk(*control);
        if (ink.isEmpty()) {
            faults << control->objectName() + " \"" + place->text + "\": no ink";
        } else if (!place->area.contains(ink) ||
                   !InkIsWhole(ink, place->text, control->font(), control->devicePixelRatioF(),
                               place->flags)) {
            faults << QStringLiteral("%1 \"%2\": ink %3,%4 %5x%6 outside %7,%8 %9x%10")
                          .arg(control->objectName(), place->text)
                          .arg(ink.x())
                          .arg(ink.y())
                          .arg(ink.width())
                          .arg(ink.height())
                          .arg(place->area.x())
                          .arg(place->area.y())
                          .arg(place->area.width())
                          .arg(place->area.height());
        }
    }
    return faults;
}

// Every row of every list that does not show whole, and every list with a horizontal scroll bar.
QStringList ListRowsCut(const frmMain& window) {
    QStringList faults;
    for (QListWidget* list : window.findChildren<QListWidget*>()) {
        if (list->horizontalScrollBar()->isVisible())
            faults << list->objectName() + ": horizontal scroll bar";
        for (const QString& row : RowsCut(*list)) faults << list->objectName() + " \"" + row + '"';
    }
    return faults;
}

}  // namespace

class WindowScreensTest : public QObject {
    Q_OBJECT

  private slots:
    // At 1x the text is drawn from the face's bitmaps; at any other scale from outlines,
    // antialiased. Either way every text has ink, inside its control.
    void drawsEveryTextAtEveryScale_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1x") << "large 1x" << qreal(1);
        QTest::newRow("1.25x") << "full hd 125%" << qreal(1.25);
        QTest::newRow("1.5x") << "full hd 150%" << qreal(1.5);
        QTest::newRow("1.75x") << "2.5k 175%" << qreal(1.75);
        QTest::newRow("2x") << "4k 200%" << qreal(2);
        QTest::newRow("3x") << "5k 300%" << qreal(3);
    }
    void drawsEveryTextAtEveryScale() {
        QFETCH(QString, screen);
        QFETCH(qreal, ratio);
        Game game(ScreenNamed(screen));
        QCOMPARE(game.window->devicePixelRatioF(), ratio);
        const QFont font = game.window->font();
        const bool bitmaps = ratio == 1;
        QCOMPARE(QFontInfo(font).family(),
                 bitmaps ? QStringLiteral("Velmora UMing") : QStringLiteral("AR PL UMing CN"));
        QCOMPARE(bool(font.styleStrategy() & QFont::NoAntialias), bitmaps);
        const QStringList faults = TextsWithoutInkOrCut(*game.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        const QStringList rows = ListRowsCut(*game.window);
        QVERIFY2(rows.isEmpty(), qPrintable(rows.join('\n')));
    }

    // Dragged to a screen of another scale, the window draws its text in the face for that
    // scale, and back again.
    void aMoveToAnotherScaleRedrawsTheText_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("1x to 2x") << "large 1x"
                                  << "4k 200%";
        QTest::newRow("2x to 1x") << "4k 200%"
                                  << "large 1x";
        QTest::newRow("1x to 1.5x") << "large 1x"
                                    << "full hd 150%";
        QTest::newRow("1.25x to 2x") << "full hd 125%"
                                     << "4k 200%";
    }
    void aMoveToAnotherScaleRedrawsTheText() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Game game(ScreenNamed(from));
        game.MoveTo(ScreenNamed(to));
        QCOMPARE(game.window->screen()->name(), to);
        QCOMPARE(game.window->devicePixelRatioF(), ScreenNamed(to)->devicePixelRatio());
        const QStringList faults = TextsWithoutInkOrCut(*game.window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // On a screen smaller than the form, the window fits the screen's area and the form scrolls;
    // every control can be scrolled into view. On a large screen the window is the form,
    // unscrolled.
    void theFormFitsTheScreen_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("2560 x 1440 at 100%") << "large 1x" << false;
        QTest::newRow("1366 x 768 at 125%") << "laptop 125%" << true;
        QTest::newRow("1024 x 600 at 100%") << "netbook 1x" << true;
        QTest::newRow("1920 x 1080 at 150%") << "full hd 150%" << false;
    }
    void theFormFitsTheScreen() {
        QFETCH(QString, screen);
        QFETCH(bool, scrolls);
        Game game(ScreenNamed(screen));
        const QSize form(Twips(14145), Twips(9630));
        const QRect available = ScreenNamed(screen)->availableGeometry();
        QVERIFY(available.contains(game.window->frameGeometry()));
        QScrollArea* area = game.Area();
        QCOMPARE(area->verticalScrollBar()->isVisible(), scrolls);
        if (!scrolls) {
            const int status = game.window->findChild<QLabel*>("statusLine")->height();
            QCOMPARE(game.window->size(), QSize(form.width(), form.height() + status));
            QVERIFY(!area->horizontalScrollBar()->isVisible());
            QCOMPARE(area->widget()->mapTo(game.window.get(), QPoint(0, 0)), QPoint(0, 0));
            return;
        }
        QCOMPARE(game.window->frameGeometry().height(), available.height());
        const QWidget* viewport = area->viewport();
        for (QWidget* control : area->widget()->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(game.window.get())) continue;
            // The whole control: ensureWidgetVisible brings only a box's cursor into view.
            const QRect inForm(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            area->ensureVisible(inForm.center().x(), inForm.center().y(), inForm.width() / 2 + 1,
                                inForm.height() / 2 + 1);
            const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
            QVERIFY2(viewport->rect().contains(shown), qPrintable(control->objectName()));
        }
    }

    // The message box and the folder dialog draw their text at every scale, in the desktop's font,
    // and the message box's icon at its size.
    void dialogsDrawTheirTextAtEveryScale_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("1x") << "large 1x";
        QTest::newRow("1.5x") << "full hd 150%";
        QTest::newRow("2x") << "4k 200%";
    }
    void dialogsDrawTheirTextAtEveryScale() {
        QFETCH(QString, screen);
        Game game(ScreenNamed(screen));
        const qreal ratio = ScreenNamed(screen)->devicePixelRatio();
        QMessageBox message(QMessageBox::Information, QStringLiteral("Velmora"),
                            QStringLiteral("存档已被改动，请重新选择存档"), QMessageBox::Ok,
                            game.window.get());
        QFileDialog folder(nullptr, QStringLiteral("选择游戏文件夹"));
        folder.setFileMode(QFileDialog::Directory);
        folder.setScreen(ScreenNamed(screen));
        for (QWidget* dialog : {static_cast<QWidget*>(&message), static_cast<QWidget*>(&folder)}) {
            dialog->move(ScreenNamed(screen)->availableGeometry().topLeft());
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCOMPARE(dialog->devicePixelRatioF(), ratio);
            const QStringList faults = TextsWithoutInkOrCut(*dialog);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        }
        // The Windows style has its message box icons at 32 pixels only: on a scaled screen the
        // icon keeps its size, enlarged.
        const int icon = message.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        QCOMPARE(message.iconPixmap().deviceIndependentSize(), QSizeF(icon, icon));
        QVERIFY(TextInk(*message.findChild<QLabel*>("qt_msgbox_label")).isValid());
    }

    // The editor's icon has an image drawn for each size a scaled title bar or task bar asks for,
    // never one scaled up from a smaller image.
    void theIconHasAnImageForEachScale_data() {
        QTest::addColumn<int>("logical");  // the icon's size in logical pixels
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("drawn");  // the image used, in device pixels
        QTest::newRow("title bar at 1x") << 16 << qreal(1) << 16;
        QTest::newRow("title bar at 1.5x") << 16 << qreal(1.5) << 24;
        QTest::newRow("title bar at 2x") << 16 << qreal(2) << 32;
        QTest::newRow("title bar at 3x") << 16 << qreal(3) << 48;
        QTest::newRow("task bar at 2x") << 32 << qreal(2) << 64;
        QTest::newRow("switcher at 2x") << 64 << qreal(2) << 128;
    }
    void theIconHasAnImageForEachScale() {
        QFETCH(int, logical);
        QFETCH(qreal, ratio);
        QFETCH(int, drawn);
        const QPixmap pixmap = EditorIcon().pixmap(QSize(logical, logical), ratio);
        QCOMPARE(pixmap.size(), QSize(drawn, drawn));
        QImage image(QStringLiteral(":/icons/%1.png").arg(drawn));
        QVERIFY(!image.isNull());
        image.setDevicePixelRatio(ratio);
        QCOMPARE(pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                 image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    // The bottom row of a form scrolled on a small screen comes into view when Tab reaches it.
    void tabScrollsTheFocusedControlIntoView() {
        Game game(ScreenNamed("netbook 1x"));
        QScrollArea* area = game.Area();
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        auto* launch = game.window->findChild<QPushButton*>("Command7");
        QWidget* before = launch->previousInFocusChain();
        while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
            before = before->previousInFocusChain();
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), launch);
        const QRect shown(launch->mapTo(area->viewport(), QPoint(0, 0)), launch->size());
        QVERIFY(area->viewport()->rect().contains(shown));
    }
};

int main(int argc, char* argv[]) {
    const TempFolder folder;
    const std::filesystem::path screens = folder.path() / "screens.json";
    UseScreens(screens);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray::fromStdString(screens));
    QApplication app(argc, argv);
    WindowScreensTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_screens.moc"
