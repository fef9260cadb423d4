// Boomerun's windows under a dark desktop palette: every text the user sees
// keeps a readable contrast with its ground, sampled from the pixels.

#include "relauncher/ui/UnitSave.h"

#include "HelpWindow.h"
#include "WidgetProbe.h"

#include "desktop/forms/ClickLabel.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The start panel's lines: white or maroon on its blue and sky blue, every
// colour of them the window's own design, so no palette touches them.
const QStringList designColours{"xStartTitle1", "TitleTrigger", "StartTxt2", "MessageTxt", "StartTxt3"};

}  // namespace

// Both tests build their windows under the dark palette that initTestCase installs for the whole
// application, then collect the texts that are hard to read and fail with that list as the
// message.
class DarkDesktopTest : public QObject {
    Q_OBJECT

private:
    QPalette before;

private slots:
    void initTestCase()
    {
        // Read before setPalette replaces it, since cleanupTestCase puts this one back.
        before = QApplication::palette();
        QApplication::setPalette(testing_support::darkPalette());
    }

    void cleanupTestCase() { QApplication::setPalette(before); }

    void everyTextIsReadable_data()
    {
        QTest::addColumn<bool>("afterError");
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<QString>("screenshot");
        // The pressed names are clicked in order, so the help row goes through TitleTrigger before
        // InfoButHelp.
        QTest::newRow("counting") << false << QStringList{} << "dark-boomerun-counting";
        QTest::newRow("information") << false << QStringList{"TitleTrigger"} << "dark-boomerun-information";
        QTest::newRow("help") << false << QStringList{"TitleTrigger", "InfoButHelp"} << "dark-boomerun-help";
        QTest::newRow("error") << true << QStringList{} << "dark-boomerun-error";
        QTest::newRow("information after the error")
            << true << QStringList{"TitleTrigger"} << "dark-boomerun-error-information";
    }

    void everyTextIsReadable()
    {
        QFETCH(bool, afterError);
        QFETCH(QStringList, pressed);
        QFETCH(QString, screenshot);
        HelpWindow window;
        const std::string program = window.dir.writeFile("program", "#");
        // Declared after window, so this form is destroyed before window and its dir, where the
        // program file was written. It stays null in the error rows, where the form comes from
        // window.open().
        std::unique_ptr<TFormCall> counting;
        TFormCall* form = nullptr;
        if (afterError) {
            form = window.open();
        } else {
            // A long pause: the window is gone long before it would launch.
            counting = std::make_unique<TFormCall>(std::vector<std::string>{program, "Back soon", "1", "20"},
                                                   desktop::printerOn([] {
                                                       return desktop::OpenedPrinter{nullptr, "no printer"};
                                                   }));
            form = counting.get();
            form->show();
        }
        // The contrast is sampled from pixels, so the window has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        for (const QString& name : pressed) {
            // A row can name a ClickLabel or a push button; a name that is no ClickLabel is looked
            // up as a button.
            if (auto* title = form->findChild<desktop::ClickLabel*>(name))
                title->click();
            else
                testing_support::child<QPushButton>(*form, name)->click();
        }
        QVERIFY(testing_support::saveScreenshot(*form, screenshot));
        // The start panel's lines are left out here because their colours do not follow the
        // palette.
        const QStringList unreadable = testing_support::unreadableTexts(*form, designColours);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }

    void theSaveDialogIsReadable()
    {
        HelpWindow window;
        window.open();
        QVERIFY(window.openHelpFromInformationPanel());
        // Starts non-empty so that the last check fails unless the callback got as far as
        // examining the dialog. A QVERIFY inside the callback returns from the callback alone.
        QStringList unreadable{QStringLiteral("not looked at")};
        QVERIFY(window.saveWith([&unreadable](TFormSave& dialog) {
            QVERIFY(testing_support::saveScreenshot(dialog, QStringLiteral("dark-save-dialog")));
            unreadable = testing_support::unreadableTexts(dialog, {});
            dialog.close();
        }));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(DarkDesktopTest)
#include "DarkDesktopTest.moc"
