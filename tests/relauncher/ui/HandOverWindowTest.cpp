// Boomerun's window with a hand-over: it waits for the old instance after
// the pause, hides while it watches the started program, and brings the
// error panel back when that program stops at once.

#include "relauncher/ui/UnitCall.h"

#include "StartRecord.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include "common/process/OldInstance.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

class HandOverWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void confirmsOrStopsOnTheErrorPanel_data();
    void confirmsOrStopsOnTheErrorPanel();
    void waitsForTheOldInstanceAfterThePause();

private:
    // The window as Boomerun makes it with a hand-over from the given process.
    void open(long long callerPid, const std::string& callerStart);
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return testing_support::child<T>(*form, name);
    }
    void tick(int times);
    bool launched() const { return !readStartRecords(recordFileOf(recorder)).empty(); }

    std::unique_ptr<TempDirectory> dir;
    std::string recorder;
    QPointer<TFormCall> form;
};

void HandOverWindowTest::init()
{
    dir = std::make_unique<TempDirectory>();
    recorder = dir->installProgram(RECORDER_PATH, "to call back/recorder");
}

void HandOverWindowTest::cleanup()
{
    delete form.data();
    dir.reset();
    qunsetenv("RECORDER_EXIT_STATUS");
}

void HandOverWindowTest::open(long long callerPid, const std::string& callerStart)
{
    relauncher::RunStart start;
    start.startDirectory = dir->path();
    start.handOver = common::HandOver {callerPid, callerStart, 60000, 20000, dir->path(), {"--restored"}};
    form = new TFormCall({recorder, "Back soon", "1", "2"},
                         desktop::printerOn([] { return desktop::OpenedPrinter {nullptr, "no printer in these tests"}; }),
                         std::move(start));
    form->show();
}

void HandOverWindowTest::tick(int times)
{
    for (int i = 0; i < times && form; ++i)
        form->Timer1Timer();
}

void HandOverWindowTest::confirmsOrStopsOnTheErrorPanel_data()
{
    QTest::addColumn<QByteArray>("exitStatus");
    QTest::addColumn<QString>("errorLine");

    // Ending well at once counts as a start: the window ends without showing again.
    QTest::newRow("ends well") << QByteArray("0") << QString();
    QTest::newRow("fails at once") << QByteArray("7") << QStringLiteral("The program stopped at once with status 7.");
}

void HandOverWindowTest::confirmsOrStopsOnTheErrorPanel()
{
    QFETCH(QByteArray, exitStatus);
    QFETCH(QString, errorLine);
    qputenv("RECORDER_EXIT_STATUS", exitStatus);
    // A start mark that cannot be this process's: the old instance is gone.
    open(QCoreApplication::applicationPid(), "0");
    tick(2);
    QVERIFY(form);
    QVERIFY2(!form->isVisible(), "the window hides while it watches the started program");
    QTRY_VERIFY(launched());
    const auto records = readStartRecords(recordFileOf(recorder));
    QCOMPARE(records.front().arguments, (std::vector<std::string> {recorder, "--restored"}));

    if (errorLine.isEmpty()) {
        QTRY_VERIFY(!form);
        return;
    }
    QTRY_VERIFY(form && form->isVisible());
    QVERIFY(child("PanelError")->isVisible());
    QCOMPARE(child<QLabel>("xErrTxt2")->text(), errorLine);
    QCOMPARE(child<QLabel>("StartTxt2")->text(), QStringLiteral("Error - Program stopped."));
    child<QPushButton>("ErrorButOk")->click();
    QTRY_VERIFY(!form);
}

void HandOverWindowTest::waitsForTheOldInstanceAfterThePause()
{
    // This process is the old instance, and it goes on running.
    open(QCoreApplication::applicationPid(), common::processStartMark(QCoreApplication::applicationPid()));
    tick(6);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QCOMPARE(child<QLabel>("MessageTxt")->text(), QStringLiteral("Back soon"));
    QVERIFY(!child("PanelError")->isVisible());
    QVERIFY(!launched());
}

QTEST_MAIN(HandOverWindowTest)
#include "HandOverWindowTest.moc"
