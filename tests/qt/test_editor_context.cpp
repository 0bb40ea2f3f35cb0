// The window's question box: titled "Corvane", it shows the question with the two buttons named by
// the caller, the refusing one the default; only a click on the accepting button answers yes.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "qt/editor_context.h"

using namespace velmora;

namespace {

// How the player answers the box.
enum class Answer { kClickAccept, kClickReject, kEscape, kEnter };

// What the box showed when it was answered.
struct Seen {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
};

QPushButton* ButtonNamed(QMessageBox* box, const QString& name) {
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == name) return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

// Answers the box as soon as it is shown, after noting what it shows.
void AnswerWhenShown(Answer answer, Seen& seen) {
    QTimer::singleShot(0, [answer, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text();
        switch (answer) {
            case Answer::kClickAccept:
                QTest::mouseClick(ButtonNamed(box, QStringLiteral("放弃")), Qt::LeftButton);
                break;
            case Answer::kClickReject:
                QTest::mouseClick(ButtonNamed(box, QStringLiteral("取消")), Qt::LeftButton);
                break;
            case Answer::kEscape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Answer::kEnter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
        }
    });
}

}  // namespace

class TestEditorContext : public QObject {
    Q_OBJECT

  private slots:
    void askNamesTwoButtonsAndAnswers_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("click the accepting button") << Answer::kClickAccept << true;
        QTest::newRow("click the refusing button") << Answer::kClickReject << false;
        QTest::newRow("Esc refuses") << Answer::kEscape << false;
        QTest::newRow("Enter takes the default, which refuses") << Answer::kEnter << false;
    }
    void askNamesTwoButtonsAndAnswers() {
        QFETCH(Answer, answer);
        QFETCH(bool, accepted);
        QWidget window;
        window.show();
        EditorContext context(&window);
        Seen seen;
        AnswerWhenShown(answer, seen);
        const bool answered = context.ask(QStringLiteral("有未写入的修改，放弃吗？"),
                                          QStringLiteral("放弃"), QStringLiteral("取消"));
        QCOMPARE(answered, accepted);
        QCOMPARE(seen.title, QStringLiteral("Corvane"));
        QCOMPARE(seen.text, QStringLiteral("有未写入的修改，放弃吗？"));
        seen.buttons.sort();
        QCOMPARE(seen.buttons, QStringList({QStringLiteral("取消"), QStringLiteral("放弃")}));
        QCOMPARE(seen.defaultButton, QStringLiteral("取消"));
    }
};

QTEST_MAIN(TestEditorContext)
#include "test_editor_context.moc"
