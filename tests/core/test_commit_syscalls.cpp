// The system calls of one write-back, watched with strace: the new file gets the save's mode only
// when it has another, and never an owner it already has; it is flushed to disk before it takes the
// save's place, the exchange is atomic, and the folder is flushed after it.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class CommitSyscallsTest : public QObject {
    Q_OBJECT

  private slots:
    void flushedThenExchanged_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected");
        const QStringList written{"flush the new file", "exchange", "flush the folder"};
        QTest::newRow("mode of a new file") << "600" << written;
        QTest::newRow("another mode") << "644" << QStringList{"fchmod 0644"} + written;
    }
    void flushedThenExchanged() {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        const QString log = dir.filePath("strace.log");
        QProcess strace;
        // The sanitizer build's leak check cannot run under ptrace; the other tests run it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        strace.setProcessEnvironment(environment);
        // -y names the file behind each descriptor.
        strace.start("strace",
                     {"-f", "-y", "-o", log, "-e",
                      "trace=fsync,fdatasync,rename,renameat2,fchmod,fchown,fchmodat,fchownat",
                      COMMIT_ONCE, dir.path(), mode});
        QVERIFY2(strace.waitForFinished(60000), "strace did not run");
        QCOMPARE(strace.exitStatus(), QProcess::NormalExit);
        QCOMPARE(strace.exitCode(), 0);

        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList calls;
        const QString save = QRegularExpression::escape(dir.filePath("king1.sav"));
        const QString temporary = save + R"(\.velmora-[A-Za-z0-9]{6})";
        const QString folder = QRegularExpression::escape(dir.path());
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString call = QString::fromUtf8(line).section(' ', 1).simplified();
            if (call.isEmpty() || call.startsWith("+++")) continue;
            if (QRegularExpression("^f(data)?sync\\(\\d+<" + temporary + ">\\) = 0$")
                    .match(call)
                    .hasMatch()) {
                calls << "flush the new file";
            } else if (QRegularExpression("^fsync\\(\\d+<" + folder + ">\\) = 0$")
                           .match(call)
                           .hasMatch()) {
                calls << "flush the folder";
            } else if (QRegularExpression("^renameat2\\(AT_FDCWD(<[^>]*>)?, \"" + temporary +
                                          "\", AT_FDCWD(<[^>]*>)?, \"" + save +
                                          "\", RENAME_EXCHANGE\\) = 0$")
                           .match(call)
                           .hasMatch()) {
                calls << "exchange";
            } else if (const auto chmod =
                           QRegularExpression("^fchmod\\(\\d+<" + temporary + ">, (0\\d+)\\) = 0$")
                               .match(call);
                       chmod.hasMatch()) {
                calls << "fchmod " + chmod.captured(1);
            } else {
                calls << call;
            }
        }
        QCOMPARE(calls, expected);
    }
};

QTEST_APPLESS_MAIN(CommitSyscallsTest)
#include "test_commit_syscalls.moc"
