/*
 * Drives the help panel in a window that has stopped on an error: opening, scrolling, printing and
 * saving. A test calls the fixture's open(), reaches the help through the information panel or
 * with F1, then compares button texts, the scroll position, the saved file or the text of the PDF
 * files that the fixture's printer writes. Two texts are in play: HelpMemo is shown, can be edited
 * and is what gets saved, while MemoP is what gets printed, so typed text must reach the file but
 * not the paper.
 */
#include "HelpWindowFixture.h"

#include "relauncher/HelpText.h"
#include "relauncher/UnitSave.h"

#include "ModalWatcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// A spot of the base panel that the help panel covers.
const QPoint helpPoint(260, 200);

std::string fileBytes(const std::string& path)
{
    // Binary mode keeps the carriage returns as they are stored, which the comparison with the
    // saved help needs. A file that cannot be opened gives an empty string.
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
    // The event goes straight to the given widget and is handled before sendEvent returns, so the
    // scroll position can be read at once. Qt counts 120 units of angle to a notch: -3 notches
    // give -360. The pixel delta stays empty, which leaves the angle to decide the distance.
    QWheelEvent event(position, underPointer->mapToGlobal(position), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(underPointer, &event);
}

using HelpPanel = HelpWindow;

TEST_F(HelpPanel, OpensFromTheInformationPanelOverEverythingAtTheTop)
{
    open();
    EXPECT_NE(panelAt(helpPoint), "PanelHelp");
    openHelpFromInformationPanel();
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");
    EXPECT_EQ(child("PanelHelp")->geometry(), QRect(11, 16, 504, 281));
    EXPECT_EQ(child("HelpBox1")->geometry(), QRect(8, 40, 489, 233));
    EXPECT_EQ(memo()->geometry(), QRect(4, 4, 461, 3136));
    EXPECT_EQ(memo()->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(memo()->font().pointSize(), 8);
    EXPECT_FALSE(memo()->isReadOnly());
    EXPECT_EQ(memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File");
    EXPECT_EQ(button("HelpButPrint")->text(), " Print");
    EXPECT_EQ(button("HelpButClose")->text(), " Close Help");
    EXPECT_EQ(helpScroll()->value(), 0);
    // The memo shows no scroll bar of its own; HelpBox1 scrolls it as one tall page. A memo 3136
    // high in a box 233 high leaves a range of about 2900.
    EXPECT_GT(helpScroll()->maximum(), 2800);
    // The display copy: its header, its first section, its last line.
    const QString text = memo()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("\tBoomerun & Test\n\tReadMe.txt & Help.txt\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("2016")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("** END **\n")));
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(form->grab().save(QStringLiteral(SCREENSHOT_DIR "/help-panel.png")));

    // Closed and opened again after scrolling: back at the top.
    helpScroll()->setValue(600);
    click("HelpButClose");
    EXPECT_EQ(panelAt(helpPoint), "Panel_Info");
    // The information panel still lies under the closed help, so its Help button can be clicked
    // directly, without going through the title line.
    click("InfoButHelp");
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");
    EXPECT_EQ(helpScroll()->value(), 0);
}

TEST_F(HelpPanel, F1AfterAnErrorOpensItAndPressedAgainScrollsToTheTop)
{
    open();
    EXPECT_EQ(panelAt(helpPoint), "PanelError");
    QTest::keyClick(form.data(), Qt::Key_F1);
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");

    // The window takes F1 before the help text, which has the focus.
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    helpScroll()->setValue(900);
    QTest::keyClick(memo(), Qt::Key_F1);
    EXPECT_EQ(helpScroll()->value(), 0);
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");
}

TEST_F(HelpPanel, TheWheelMovesTheTextTwentyPixelsANotchOnlyWhileTheFocusIsInTheBox)
{
    open();
    openHelpFromInformationPanel();
    QScrollBar* scroll = helpScroll();

    // The focus on a button: the wheel over the text does nothing.
    button("HelpButPrint")->setFocus();
    turnWheel(memo()->viewport(), -3);
    EXPECT_EQ(scroll->value(), 0);

    // Clicked into the text: the notches reach the box.
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    turnWheel(memo()->viewport(), -3);
    EXPECT_EQ(scroll->value(), 60);
    turnWheel(memo()->viewport(), 1);
    EXPECT_EQ(scroll->value(), 40);
    // With the pointer elsewhere too: the wheel goes where the focus is.
    turnWheel(button("HelpButClose"), -1);
    EXPECT_EQ(scroll->value(), 60);

    // At the top the position stays at 0; at the bottom, at the end.
    turnWheel(memo()->viewport(), 10);
    EXPECT_EQ(scroll->value(), 0);
    // Five pixels from the end, a notch of 20 has to stop short at the maximum.
    scroll->setValue(scroll->maximum() - 5);
    turnWheel(memo()->viewport(), -1);
    EXPECT_EQ(scroll->value(), scroll->maximum());
}

TEST_F(HelpPanel, PrintsThePrintCopyAndCountsEachCompletedPrint)
{
    open();
    openHelpFromInformationPanel();
    click("HelpButPrint");
    EXPECT_EQ(button("HelpButPrint")->text(), " Print [1]");
    click("HelpButPrint");
    EXPECT_EQ(button("HelpButPrint")->text(), " Print [2]");
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");

    const std::string printed = printedText(1);
    // Every section, in order, with the print copy's own words.
    std::size_t at = 0;
    for (const char* title : {"CONTENTS", "The Author", "LICENCE", "Introduction", "What this program does",
                              "Controlling this program", "Passing the Parameters", "Additional Control & Information",
                              "Errors", "Information panel", "The message", "Acknowledgement", "Other Programs",
                              "** END **"}) {
        // The search starts just after the newline of the previous match, so a title that is
        // present but out of order is not found. The leading newline ties the match to the start
        // of a printed line; a title mentioned in the middle of a line does not count.
        const std::size_t found = printed.find(std::string("\n") + title, at);
        ASSERT_NE(found, std::string::npos) << title << " in\n" << printed;
        at = found + 1;
    }
    // Sentences are looked for across the printed lines.
    std::string flowing = printed;
    std::replace(flowing.begin(), flowing.end(), '\n', ' ');
    EXPECT_NE(flowing.find("BoomerunHelp.txt"), std::string::npos);
    EXPECT_NE(flowing.find("2015"), std::string::npos);
    EXPECT_NE(flowing.find("Postal address: the project has none"), std::string::npos);
    EXPECT_NE(flowing.find("the F1 key reveals the program help"), std::string::npos);
    EXPECT_NE(flowing.find("Boomprobe is circulated with this program"), std::string::npos);
    EXPECT_NE(flowing.find("so parameters 1 and 2 are enclosed in double quotes"), std::string::npos);
    // The displayed header names ReadMe.txt, so finding it here would mean that the text of
    // HelpMemo was printed instead of the print copy.
    EXPECT_EQ(flowing.find("ReadMe.txt"), std::string::npos);
    EXPECT_EQ(flowing.find("earlier working name"), std::string::npos);
    EXPECT_EQ(flowing.find("the program path and"), std::string::npos);
    EXPECT_EQ(printedText(2), printed);
}

TEST_F(HelpPanel, APrintCopyLineTooWideForItsFieldPrintsAsTwoLines)
{
    open();
    const QString stored = QStringLiteral(
        "A program cannot easily start itself once it has closed, so Boomerun does it for it, without fuss: the "
        "program starts");
    openHelpFromInformationPanel();
    click("HelpButPrint");
    ASSERT_TRUE(child<QPlainTextEdit>("MemoP")->toPlainText().contains(QStringLiteral("\t\t") + stored + "\n"));
    const std::string printed = printedText(1);
    EXPECT_EQ(printed.find(stored.toStdString()), std::string::npos) << printed;
    // Broken between words: the two printed lines hold the stored line.
    const std::size_t first = printed.find("A program cannot easily start itself");
    ASSERT_NE(first, std::string::npos);
    const std::size_t firstEnd = printed.find('\n', first);
    const std::size_t secondEnd = printed.find('\n', firstEnd + 1);
    // Neither part includes its newline, and the space between them stands for the one at which
    // the line was broken. Without it the last word of the first line would run into the first
    // word of the second.
    const std::string joined =
        printed.substr(first, firstEnd - first) + " " + printed.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    EXPECT_EQ(joined, stored.toStdString());
}

TEST_F(HelpPanel, WithoutADefaultPrinterTheErrorBoxShowsAndNothingChanges)
{
    // The fixture's printer reads this flag at each print, not in open(), so the test can bring
    // the printer back further down in the same window.
    printerPresent = false;
    open();
    openHelpFromInformationPanel();
    // The closer has to exist before the click, since the box opens while the click is being
    // handled.
    testing_support::MessageBoxCloser closer;
    click("HelpButPrint");
    ASSERT_TRUE(closer.box().seen);
    // The message that the fixture's printer reports has no full stop; the one here is added on
    // its way to the box.
    EXPECT_EQ(closer.box().text, "There is no default printer currently selected.");
    EXPECT_EQ(closer.box().icon, QMessageBox::Critical);
    EXPECT_EQ(button("HelpButPrint")->text(), " Print");
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");

    // A print that works afterwards counts from 1.
    printerPresent = true;
    click("HelpButPrint");
    EXPECT_EQ(button("HelpButPrint")->text(), " Print [1]");
}

TEST_F(HelpPanel, TypedTextReachesTheSavedFileAndNeverThePrintout)
{
    open();
    openHelpFromInformationPanel();
    QTest::mouseClick(memo()->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    memo()->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo(), "Typed by the user ");
    const QString shown = memo()->toPlainText();
    ASSERT_TRUE(shown.startsWith(QStringLiteral("Typed by the user ")));

    EXPECT_TRUE(saveWith([](TFormSave& dialog) { dialog.findChild<QPushButton*>("HuntButOk")->click(); }));
    // The expected bytes come from the program's own conversion, so the two checks after the
    // comparison look at them directly. The last line with its carriage return and newline is 9 +
    // 2 = 11 characters long and must end the text, and the text must not begin with the three
    // bytes of a UTF-8 byte order mark.
    const std::string expected = relauncher::helpFileTextOf(shown.toLocal8Bit().toStdString());
    EXPECT_EQ(fileBytes(dir.file("BoomerunHelp.txt")), expected);
    EXPECT_EQ(expected.rfind("** END **\r\n"), expected.size() - 11);
    EXPECT_NE(expected.substr(0, 3), "\xef\xbb\xbf");
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File [1]");
    EXPECT_EQ(panelAt(helpPoint), "PanelHelp");

    click("HelpButPrint");
    EXPECT_EQ(printedText(1).find("Typed by the user"), std::string::npos);
}

}  // namespace
