/*
 * Checks the text, title, icon and button count of the error box that showDefaultErrorBox puts up.
 * Each data row pairs a message with the text the box should show, and initTestCase sets the
 * display name expected as the title. A closer object stands ready during the call and keeps what
 * it saw for the checks.
 */
#include "desktop/forms/DefaultErrorBox.h"

#include "ModalWatcher.h"

#include <QApplication>
#include <QTest>

class DefaultErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Window Tests")); }

    void showsTheMessageWithItsFullStopUnderTheApplicationName_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a number last") << "I/O error 5" << "I/O error 5.";
        QTest::newRow("a letter last") << "There is no default printer currently selected"
                                       << "There is no default printer currently selected.";
        QTest::newRow("a full stop already") << "Already stopped." << "Already stopped.";
        // '-' is 0x2D, one below '.' at 0x2E, so no stop is added; '5' at 0x35 gets one.
        QTest::newRow("a character below the full stop") << "Gone -" << "Gone -";
    }

    void showsTheMessageWithItsFullStopUnderTheApplicationName()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // Must exist before the call below, since its record is read as soon as that call returns.
        testing_support::MessageBoxCloser closer;
        desktop::showDefaultErrorBox(nullptr, message.toStdString());
        QVERIFY(closer.box().seen);
        QCOMPARE(closer.box().text, shown);
        QCOMPARE(closer.box().title, QStringLiteral("Window Tests"));
        QCOMPARE(closer.box().icon, QMessageBox::Critical);
        QCOMPARE(closer.box().buttonCount, 1);
    }
};

QTEST_MAIN(DefaultErrorBoxTest)
#include "DefaultErrorBoxTest.moc"
