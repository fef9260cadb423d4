/*
 * Drives the help panel of Boomerun's window with simulated clicks, keys and wheel turns, and
 * checks its layout, scrolling, printing and saving. A fresh HelpWindow stands ready before each
 * test, halted on an error, and the tests go from there to the help through the information panel
 * or with F1. Prints land as numbered PDF files in that window's temporary directory and are read
 * back as text. Where no printout can be read, the checks on the button captions still run and the
 * rest of the test is skipped.
 */
#include "HelpWindow.h"

#include "relauncher/model/HelpText.h"
#include "relauncher/ui/UnitSave.h"

#include "ModalWatcher.h"
#include "WidgetProbe.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// A spot of the base panel that the help panel covers.
const QPoint helpPoint(260, 200);

// Binary mode keeps carriage returns, so the saved help can be compared byte for byte; text mode
// would drop them on Windows. A file that cannot be opened reads as an empty string, and the
// comparison then fails.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Wheel notches (positive: away from the user, up) as the pointer delivers
// them to the widget under it.
void turnWheel(QWidget* underPointer, int notches)
{
    const QPointF position = QPointF(underPointer->rect().center());
    // Qt counts a wheel turn in eighths of a degree, 120 to a notch, so three notches down arrive
    // as -360. The pixel delta stays empty, which leaves only the angle to scroll by.
    QWheelEvent event(position, underPointer->mapToGlobal(position), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // The event is handled before sendEvent returns, so the scroll bar can be read straight after.
    QApplication::sendEvent(underPointer, &event);
}

}  // namespace

// Qt Test runs the private slots as tests, except that init and cleanup run around each test and
// each data row, and a slot ending in _data fills the table for the test it is named after.
class HelpPanelTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensFromTheInformationPanelOverEverything();
    void buttons_data();
    void buttons();
    void reopeningStartsAtTheTop_data();
    void reopeningStartsAtTheTop();
    void theWheelMovesTheTextTwentyPixelsANotchOnlyWhileTheFocusIsInTheBox_data();
    void theWheelMovesTheTextTwentyPixelsANotchOnlyWhileTheFocusIsInTheBox();
    void printsThePrintCopyAndCountsEachCompletedPrint();
    void aPrintCopyLineTooWideForItsFieldPrintsAsTwoLines();
    void withoutADefaultPrinterTheErrorBoxShowsAndNothingChanges();
    void typedTextReachesTheSavedFileAndNeverThePrintout();

private:
    // Replaced for each test, so print numbers and button counts start afresh.
    std::unique_ptr<HelpWindow> window;
};

void HelpPanelTest::init()
{
    window = std::make_unique<HelpWindow>();
    window->open();
}

void HelpPanelTest::cleanup()
{
    // Destroyed here and not by the assignment in init(), which would build the next HelpWindow
    // while the old one was still alive; both set the current directory.
    window.reset();
}

void HelpPanelTest::opensFromTheInformationPanelOverEverything()
{
    QVERIFY(window->onTop(QStringLiteral("PanelError"), helpPoint));
    QVERIFY(window->openHelpFromInformationPanel());
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));
    QCOMPARE(window->child(QStringLiteral("PanelHelp"))->geometry(), QRect(11, 16, 504, 281));
    QCOMPARE(window->child(QStringLiteral("HelpBox1"))->geometry(), QRect(8, 40, 489, 233));

    QPlainTextEdit* memo = window->memo();
    QCOMPARE(memo->geometry(), QRect(4, 4, 461, 3136));
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(memo->font().pointSize(), 8);
    QVERIFY(!memo->isReadOnly());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window->helpScroll()->value(), 0);
    // A memo 3136 high in a box 233 high leaves about 2900 pixels to scroll. The memo has no bar
    // of its own, so the box does the scrolling.
    QVERIFY(window->helpScroll()->maximum() > 2800);

    // The display copy: its header, its first section, its last line.
    const QString text = memo->toPlainText();
    QVERIFY(text.contains(QStringLiteral("\tBoomerun & Test\n\tReadMe.txt & Help.txt\n")));
    QVERIFY(text.contains(QStringLiteral("2016")));
    QVERIFY(text.endsWith(QStringLiteral("** END **\n")));
    QVERIFY(testing_support::saveScreenshot(*window->form, QStringLiteral("help-panel")));
}

void HelpPanelTest::buttons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("rect");
    // The buttons are 135 wide and start 173 apart: 12, 185, 358.
    QTest::newRow("save") << "HelpButSave" << " Save to File" << QRect(12, 8, 135, 25);
    QTest::newRow("print") << "HelpButPrint" << " Print" << QRect(185, 8, 135, 25);
    QTest::newRow("close") << "HelpButClose" << " Close Help" << QRect(358, 8, 135, 25);
}

void HelpPanelTest::buttons()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, rect);
    QVERIFY(window->openHelpFromInformationPanel());
    QCOMPARE(window->button(name)->text(), caption);
    QCOMPARE(window->button(name)->geometry(), rect);
    QVERIFY(!window->button(name)->icon().isNull());
}

void HelpPanelTest::reopeningStartsAtTheTop_data()
{
    QTest::addColumn<bool>("closedFirst");
    QTest::newRow("Close Help, then Help") << true;
    // The window takes F1 before the help text, which has the focus.
    QTest::newRow("F1 with the focus in the text") << false;
}

// Opens the help, scrolls down and opens it again, either after closing it or by pressing F1 while
// it still shows.
void HelpPanelTest::reopeningStartsAtTheTop()
{
    QFETCH(bool, closedFirst);
    if (closedFirst)
        QVERIFY(window->openHelpFromInformationPanel());
    else
        QTest::keyClick(window->form.data(), Qt::Key_F1);
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));
    // Gives the text the focus, so that F1 has to work while a widget that takes keys itself is
    // holding it.
    QTest::mouseClick(window->memo()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    // Without a start other than 0, the last check would pass even if reopening left the bar
    // alone.
    window->helpScroll()->setValue(600);

    if (closedFirst) {
        QVERIFY(window->click(QStringLiteral("HelpButClose")));
        // The help was opened from the information panel, so closing it uncovers that panel and
        // its help button.
        QVERIFY(window->onTop(QStringLiteral("Panel_Info"), helpPoint));
        QVERIFY(window->click(QStringLiteral("InfoButHelp")));
    } else {
        QTest::keyClick(window->memo(), Qt::Key_F1);
    }
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));
    QCOMPARE(window->helpScroll()->value(), 0);
}

void HelpPanelTest::theWheelMovesTheTextTwentyPixelsANotchOnlyWhileTheFocusIsInTheBox_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<bool>("fromBottom");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("expected");

    // HelpMemo: the user clicked into the text. From the bottom: the positions
    // are counted back from the end of the range.
    QTest::newRow("focus on a button") << "HelpButPrint" << "HelpMemo" << false << 0 << -3 << 0;
    // Three notches of 20 pixels: 0 + 3 * 20 = 60.
    QTest::newRow("focus in the text, three down") << "HelpMemo" << "HelpMemo" << false << 0 << -3 << 60;
    QTest::newRow("focus in the text, one up") << "HelpMemo" << "HelpMemo" << false << 60 << 1 << 40;
    // The focus decides, not the pointer: a notch turned over the close button still moves the
    // text from 40 to 60.
    QTest::newRow("focus in the text, pointer elsewhere") << "HelpMemo" << "HelpButClose" << false << 40 << -1 << 60;
    QTest::newRow("focus on the box") << "HelpBox1" << "HelpMemo" << false << 0 << -2 << 40;
    // 40 - 10 * 20 would be -160; the bar stops at 0.
    QTest::newRow("at the top it stays at the top") << "HelpMemo" << "HelpMemo" << false << 40 << 10 << 0;
    // Starts 5 pixels before the end, so a full notch would overshoot by 15; the expected 0 is the
    // very end.
    QTest::newRow("at the bottom it stays at the end") << "HelpMemo" << "HelpMemo" << true << 5 << -1 << 0;
}

void HelpPanelTest::theWheelMovesTheTextTwentyPixelsANotchOnlyWhileTheFocusIsInTheBox()
{
    QFETCH(QString, focus);
    QFETCH(QString, pointer);
    QFETCH(bool, fromBottom);
    QFETCH(int, start);
    QFETCH(int, notches);
    QFETCH(int, expected);

    QVERIFY(window->openHelpFromInformationPanel());
    QScrollBar* scroll = window->helpScroll();
    // A click puts the focus into the text as a user would. The other widgets get it directly,
    // because a click on HelpButPrint would print.
    if (focus == QLatin1String("HelpMemo"))
        QTest::mouseClick(window->memo()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    else
        window->child(focus)->setFocus();
    // Turns a table value into a bar position. Counted from the bottom with a maximum of 2900, 5
    // becomes 2895, so the rows need not know the exact range.
    const auto position = [&](int value) { return fromBottom ? scroll->maximum() - value : value; };
    scroll->setValue(position(start));

    QWidget* underPointer = pointer == QLatin1String("HelpMemo") ? window->memo()->viewport() : window->child(pointer);
    turnWheel(underPointer, notches);
    QCOMPARE(scroll->value(), position(expected));
}

void HelpPanelTest::printsThePrintCopyAndCountsEachCompletedPrint()
{
    QVERIFY(window->openHelpFromInformationPanel());
    QVERIFY(window->click(QStringLiteral("HelpButPrint")));
    QCOMPARE(window->button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print [1]"));
    QVERIFY(window->click(QStringLiteral("HelpButPrint")));
    QCOMPARE(window->button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print [2]"));
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File"));
    // Closing and reopening the help keeps the count.
    QVERIFY(window->click(QStringLiteral("HelpButClose")));
    QVERIFY(window->click(QStringLiteral("InfoButHelp")));
    QCOMPARE(window->button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print [2]"));
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));

    // The captions above are checked on each platform; only what follows needs the text of the
    // PDF.
    if (!HelpWindow::printsCanBeRead)
        QSKIP("the printout cannot be read back here");
    const std::string printed = window->printedText(1);
    // Every section, in order, each at the start of a line.
    std::size_t at = 0;
    for (const char* title : {"CONTENTS", "The Author", "LICENCE", "Introduction", "What this program does",
                              "Controlling this program", "Passing the Parameters", "Additional Control & Information",
                              "Errors", "Information panel", "The message", "Acknowledgement", "Other Programs",
                              "** END **"}) {
        // The line break in front keeps a title from matching inside a sentence, and searching
        // from the last match enforces the order of the list.
        const std::size_t found = printed.find(std::string("\n") + title, at);
        QVERIFY2(found != std::string::npos, title);
        // Steps over the line break just found, so the next title has to come on a later line.
        at = found + 1;
    }
    // The print copy's own words; sentences are looked for across the lines.
    std::string flowing = printed;
    // With spaces for line breaks, a sentence that the printout wraps can still be found whole.
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    for (const char* present : {"BoomerunHelp.txt", "2015", "Postal address: the project has none",
                                "the F1 key reveals the program help", "Boomprobe is circulated with this program",
                                "so parameters 1 and 2 are enclosed in double quotes"})
        QVERIFY2(flowing.find(present) != std::string::npos, present);
    // Words that must stay out of the printout; ReadMe.txt, for one, stands in the header of the
    // display copy.
    for (const char* absent : {"ReadMe.txt", "earlier working name", "the program path and"})
        QVERIFY2(flowing.find(absent) == std::string::npos, absent);
    QCOMPARE(window->printedText(2), printed);
}

void HelpPanelTest::aPrintCopyLineTooWideForItsFieldPrintsAsTwoLines()
{
    const QString stored = QStringLiteral(
        "A program cannot easily start itself once it has closed, so Boomerun does it for it, without fuss: the "
        "program starts");
    QVERIFY(window->openHelpFromInformationPanel());
    QVERIFY(window->click(QStringLiteral("HelpButPrint")));
    // MemoP holds the text to be printed, with this sentence still on one line; the break comes
    // only in printing.
    QVERIFY(window->child<QPlainTextEdit>(QStringLiteral("MemoP"))
                ->toPlainText()
                .contains(QStringLiteral("\t\t") + stored + QLatin1Char('\n')));
    if (!HelpWindow::printsCanBeRead)
        QSKIP("the printout cannot be read back here");
    const std::string printed = window->printedText(1);
    QVERIFY(printed.find(stored.toStdString()) == std::string::npos);
    // Broken between words: the two printed lines, wherever a page ends, hold
    // the stored line.
    const std::size_t first = printed.find("A program cannot easily start itself");
    QVERIFY(first != std::string::npos);
    // Both lengths leave out the line break: the second line runs from firstEnd + 1 to just before
    // secondEnd. The space in the joined text stands for the break, so a word split in two, or a
    // third line, would fail the comparison.
    const std::size_t firstEnd = printed.find('\n', first);
    const std::size_t secondEnd = printed.find('\n', firstEnd + 1);
    const std::string joined =
        printed.substr(first, firstEnd - first) + " " + printed.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    QCOMPARE(joined, stored.toStdString());
}

void HelpPanelTest::withoutADefaultPrinterTheErrorBoxShowsAndNothingChanges()
{
    // The printer reads this flag at each print, so it can be switched while the window is open.
    window->printerPresent = false;
    QVERIFY(window->openHelpFromInformationPanel());
    {
        // Set up before the click, so that it is in place when the box appears.
        testing_support::MessageBoxCloser closer;
        QVERIFY(window->click(QStringLiteral("HelpButPrint")));
        QVERIFY(closer.box().seen);
        // The printer gives this reason without a full stop; the box shows it with one.
        QCOMPARE(closer.box().text, QStringLiteral("There is no default printer currently selected."));
        QCOMPARE(closer.box().icon, QMessageBox::Critical);
    }
    QCOMPARE(window->button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print"));
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));

    // A print that works afterwards counts from 1.
    window->printerPresent = true;
    QVERIFY(window->click(QStringLiteral("HelpButPrint")));
    QCOMPARE(window->button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print [1]"));
}

void HelpPanelTest::typedTextReachesTheSavedFileAndNeverThePrintout()
{
    QVERIFY(window->openHelpFromInformationPanel());
    QPlainTextEdit* memo = window->memo();
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    // The click left the cursor somewhere in the text; typing has to begin at the very front for
    // the check below.
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, "Typed by the user ");
    const QString shown = memo->toPlainText();
    QVERIFY(shown.startsWith(QStringLiteral("Typed by the user ")));

    // The dialog is accepted as it opens, and the file is then looked for in the window's
    // temporary directory, which is the current one.
    QVERIFY(window->saveWith([](TFormSave& dialog) {
        testing_support::child<QPushButton>(dialog, QStringLiteral("HuntButOk"))->click();
    }));
    // The expected bytes come from the program's own conversion, so the checks after the
    // comparison pin down the last line end and the lack of a byte order mark separately.
    const std::string expected = relauncher::helpFileTextOf(shown.toLocal8Bit().toStdString());
    QCOMPARE(fileBytes(window->dir.file("BoomerunHelp.txt")), expected);
    // The last line is 9 characters plus CR and LF, 11 in all, so a match there means that nothing
    // follows it.
    QCOMPARE(expected.rfind("** END **\r\n"), expected.size() - 11);
    QVERIFY(expected.substr(0, 3) != "\xef\xbb\xbf");
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File [1]"));
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));

    // Printed while the typed words are still in the memo, which shows that the printout comes
    // from another text.
    QVERIFY(window->click(QStringLiteral("HelpButPrint")));
    if (!HelpWindow::printsCanBeRead)
        QSKIP("the printout cannot be read back here");
    QVERIFY(window->printedText(1).find("Typed by the user") == std::string::npos);
}

QTEST_MAIN(HelpPanelTest)
#include "HelpPanelTest.moc"
