// Boomprobe's windows under a dark desktop palette: every text the user sees
// keeps a readable contrast with its ground, sampled from the pixels.

#include "test_caller/ui/UnitFind.h"
#include "test_caller/ui/UnitTest.h"

#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// Shows Boomprobe's main form, as it opens and after the help or licence button, and then the
// program chooser, and fails with a list of the texts found unreadable. The dark palette is set
// once for the whole run and the earlier one is put back at the end. A test that needs the earlier
// palette must therefore turn it dark again for those after it. Each test calls open() for a fresh
// temporary directory and form, and cleanup() drops both.
class DarkDesktopTest : public QObject {
    Q_OBJECT

private:
    QPalette before;
    std::unique_ptr<testing_support::TempDirectory> dir;
    std::unique_ptr<TFormTest> form;

    void open()
    {
        dir = std::make_unique<testing_support::TempDirectory>();
        // Only Boomerun gets a file. tools/Boomprobe is just the path the form is told is its own,
        // which makes the two neighbours.
        dir->writeFile("tools/Boomerun", "#");
        form = std::make_unique<TFormTest>(dir->file("tools/Boomprobe"), [] {});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

private slots:
    void initTestCase()
    {
        before = QApplication::palette();
        QApplication::setPalette(testing_support::darkPalette());
    }

    void cleanupTestCase() { QApplication::setPalette(before); }

    void cleanup()
    {
        // The form goes first because it was given a path inside the directory.
        form.reset();
        dir.reset();
    }

    void everyTextIsReadable_data()
    {
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("main panel") << QString() << "dark-boomprobe-main";
        QTest::newRow("help") << "ButHelp" << "dark-boomprobe-help";
        QTest::newRow("licence") << "ButLicence" << "dark-boomprobe-licence";
    }

    void everyTextIsReadable()
    {
        QFETCH(QString, pressed);
        QFETCH(QString, screenshot);
        open();
        // The main panel row names no button, so there the form is judged as it opened.
        if (!pressed.isEmpty())
            testing_support::child<QPushButton>(*form, pressed)->click();
        QVERIFY(testing_support::saveScreenshot(*form, screenshot));
        const QStringList unreadable = testing_support::unreadableTexts(*form, {});
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }

    // The palette may also turn dark while Boomprobe runs.
    void everyTextStaysReadableWhenThePaletteTurnsDark()
    {
        // The form has to be built under the earlier palette, or the switch below would change
        // nothing. That switch also restores the state initTestCase() set up, which
        // theChooserIsReadable() relies on.
        QApplication::setPalette(before);
        open();
        QApplication::setPalette(testing_support::darkPalette());
        QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("dark-boomprobe-turned")));
        const QStringList unreadable = testing_support::unreadableTexts(*form, {});
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }

    void theChooserIsReadable()
    {
        open();
        QPointer<TFormFind> chooser =
            new TFormFind(form.get(), *form, FindMode::ProgramToCall, QStringLiteral("Select the Program to Call"));
        chooser->show();
        QVERIFY(QTest::qWaitForWindowExposed(chooser));
        QVERIFY(testing_support::saveScreenshot(*chooser, QStringLiteral("dark-boomprobe-chooser")));
        const QStringList unreadable = testing_support::unreadableTexts(*chooser, {});
        // Closed only after its texts are collected, and before the check, because a failing
        // QVERIFY2 returns from the test at once.
        chooser->close();
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(DarkDesktopTest)
#include "DarkDesktopTest.moc"
