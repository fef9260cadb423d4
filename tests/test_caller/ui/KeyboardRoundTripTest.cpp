// The round trip with the keyboard alone: Boomprobe, driven by Tab, Space and
// the arrow keys, calls the real Boomerun, which after the pause starts the
// program Boomprobe named as itself. A recorder stands in for that program,
// so its start is seen.

#include "test_caller/ui/UnitTest.h"

#include "StartRecord.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
const std::string executableSuffix = ".exe";
#else
const std::string executableSuffix;
#endif

}  // namespace

class KeyboardRoundTripTest : public QObject {
    Q_OBJECT

private slots:
    void boomprobeCallsBoomerunWhichCallsItBack()
    {
        testing_support::TempDirectory dir;
        // Boomprobe's own path is the recorder's; Boomerun lies beside it,
        // where Boomprobe looks for it.
        const std::string self = dir.installProgram(RECORDER_PATH, "tools/Boomprobe" + executableSuffix);
        dir.installProgram(BOOMERUN_PATH, "tools/Boomerun" + executableSuffix);
        auto form = std::make_unique<TFormTest>(self, [] {});
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));

        const auto press = [&form](const char* control, Qt::Key key) {
            QVERIFY2(testing_support::tabTo(*form, QLatin1String(control)), control);
            testing_support::pressKey(*form, key);
        };
        press("ThisProgNameSee", Qt::Key_Space);
        press("PausePick", Qt::Key_Down);
        testing_support::pressKey(*form, Qt::Key_Down);
        press("PauseAccept", Qt::Key_Space);
        const QString callString = form->findChild<QLabel*>(QStringLiteral("CallSee"))->text();
        QVERIFY2(callString.endsWith(QStringLiteral(" 0 1 2")), qPrintable(callString));
        QVERIFY2(callString.contains(QString::fromLocal8Bit(self.c_str())), qPrintable(callString));

#ifdef _WIN32
        // The real Boomerun carries only Windows' own platform, which Wine's
        // headless driver serves; the test's offscreen one is not handed on.
        qunsetenv("QT_QPA_PLATFORM");
#endif
        press("ButCall", Qt::Key_Space);
        QVERIFY(!form->isVisible());
        std::vector<testing_support::StartRecord> records;
        const std::string recordFile = testing_support::recordFileOf(self);
        QTRY_VERIFY_WITH_TIMEOUT(!(records = testing_support::readStartRecords(recordFile)).empty(), 20000);
        QCOMPARE(records.size(), std::size_t(1));
        QVERIFY(records[0].arguments == std::vector<std::string>{self});
    }
};

QTEST_MAIN(KeyboardRoundTripTest)
#include "KeyboardRoundTripTest.moc"
