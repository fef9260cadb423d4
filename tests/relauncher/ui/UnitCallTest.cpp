/*
 * Drives one TFormCall window per test from the outside, with mouse clicks, key presses and
 * hand-made timer ticks, and checks which panel lies on top, what it says and whether the program
 * named in the call was started. A recorder program, installed into a fresh temporary directory
 * before each test, stands in for the program to call; a start shows up as an entry in its record
 * file, which the launch checks read. The tests share the directory, the recorder's path and a
 * guarded pointer to the window, which becomes null once the window has deleted itself. Closing
 * paths that end the application's event loop are tested from inside a running loop, so that the
 * exit status can be compared.
 */
#include "relauncher/ui/UnitCall.h"
#include "relauncher/ui/UnitSave.h"

#include "desktop/files/DirectoryList.h"

#include "ModalWatcher.h"
#include "StartRecord.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include "common/paths/OwnPath.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::awaitLaunchedRecorders;
using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

namespace {

// These four texts form two pairs for StartTxt2 and StartTxt3: the first pair is shown while
// counting, the second after an error halt. The first text of each pair is also the accessible
// name that the window must report.
const QString startText = QStringLiteral("The program is restarting.");
const QString waitText = QStringLiteral("Please wait ...");
const QString stoppedText = QStringLiteral("Error - Program stopped.");
const QString closeHintText = QStringLiteral("Click the \"Error Close\" button.");

// Points in window coordinates where the panels differ: the title line (above
// the error panel), the middle of the start panel (under the error panel),
// and a bare spot of the information panel.
const QPoint titlePoint(100, 40);
// errorHalt expects the error panel at 9, 69 with a size of 513 by 209, so it spans roughly y 69
// to 277. The y of 200 here falls well inside, the 40 of titlePoint above it.
const QPoint middlePoint(40, 200);
// This has to hit the panel itself and none of its child controls, because a click on a child must
// not put the panel away.
const QPoint infoBackgroundPoint(60, 48);

// How the call line goes wrong, for the tables of error halts.
enum class Fault { NoParameters, MissingProgram, OwnPath, TooLong };

}  // namespace

// Lets the enum travel through the test tables as a QVariant. The macro specialises a Qt template,
// so it must stand at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Fault)

class UnitCallTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and for table-driven tests
    // around each row, so no row sees the window or the files of another.
    void init();
    void cleanup();

    void windowIsFramelessOnTopAndCentred();
    void startPanelWithoutMessage();
    void startPanelShowsTheMessageAsTyped();
    // A slot whose name ends in _data is not a test of its own: Qt Test calls it first to fill the
    // table for the slot of the same name without the ending.
    void errorHalt_data();
    void errorHalt();
    void informationPanelNamesTheFailedCheck_data();
    void informationPanelNamesTheFailedCheck();
    void errorHaltKeepsAHiddenRunVisible();
    void infoPanelDuringCountdown();
    void infoPanelShowsTheRawParametersEachTime_data();
    void infoPanelShowsTheRawParametersEachTime();
    void longParameterIsCutAtTheFieldWidth();
    void continueRestartsTheCountFromZero();
    void clickingInfoBackgroundUncoversWhatLayBelow_data();
    void clickingInfoBackgroundUncoversWhatLayBelow();
    void clickingAControlIsNotAClickOnTheBackground();
    void errorTitleIgnoresClicks();
    void hiddenRunHidesAtTheSecondTickAndLaunches();
    void escapeForcesVisibility();
    void f1OpensTheHelpOnlyAfterAnError_data();
    void f1OpensTheHelpOnlyAfterAnError();
    void closeButtonsEndWithoutLaunching_data();
    void closeButtonsEndWithoutLaunching();
    void tabReachesOnlyThePanelOnTop_data();
    void tabReachesOnlyThePanelOnTop();
    void relativeProgramIsTheOneFoundAtTheStart();
    void keyboardAlonePausesContinuesAndCancels_data();
    void keyboardAlonePausesContinuesAndCancels();
    void screenReaderHearsWhatTheWindowSays_data();
    void screenReaderHearsWhatTheWindowSays();
    void everyStateNamesItsControlsApart_data();
    void everyStateNamesItsControlsApart();

private:
    // Creates the window as Boomerun's start does; it deletes itself on shutdown.
    TFormCall* open(const std::vector<std::string>& parameters);
    // Builds a parameter list that fails exactly the check named by the fault.
    std::vector<std::string> faultyCall(Fault fault) const;
    static void addFaultRows();
    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        // The namespace has to be written out: inside the class, the plain name would find this
        // member and not the helper.
        return testing_support::child<T>(*form, name);
    }
    QString nameAt(const QPoint& point) const;
    bool onTop(const QString& panel, const QPoint& point) const;
    void clickAt(const QPoint& point);
    // Clicks the middle of a control where the user sees it: it must be on top there.
    void clickControl(const QString& name);
    // Stands in for the given number of timeouts of Timer1 without waiting for them.
    void tick(int times = 1);
    bool launched() const;
    void awaitLaunchedProgram();

    std::unique_ptr<TempDirectory> dir;
    std::string recorder;
    // The window can delete itself during a test. The guarded pointer then turns null, which the
    // tests use as the sign that the window is gone.
    QPointer<TFormCall> form;
};

void UnitCallTest::init()
{
    dir = std::make_unique<TempDirectory>();
    // The folder name contains spaces, so each test that launches the recorder also covers a
    // program path with spaces in it.
    recorder = dir->installProgram(RECORDER_PATH, "to call back/recorder");
}

void UnitCallTest::cleanup()
{
    // The window goes before the directory that its parameters point into. If it has already
    // deleted itself the pointer is null, and deleting null does nothing.
    delete form.data();
    dir.reset();
}

// Shows the window without entering an event loop. Timer1 can therefore fire by itself only while
// a test processes events, as in QTRY_VERIFY, qWaitForWindowActive or exec; otherwise the count
// moves through tick alone.
TFormCall* UnitCallTest::open(const std::vector<std::string>& parameters)
{
    // The printer source hands back a null printer and a reason, so the tests here do not depend
    // on a printer being installed.
    form = new TFormCall(parameters, desktop::printerOn([] {
        return desktop::OpenedPrinter{nullptr, "no printer in these tests"};
    }));
    form->show();
    return form;
}

std::vector<std::string> UnitCallTest::faultyCall(Fault fault) const
{
    switch (fault) {
    case Fault::NoParameters:
        return {};
    case Fault::MissingProgram:
        return {dir->file("not there")};
    case Fault::OwnPath:
        // The window lives in the test process, so the program's own path is here the path of the
        // test binary.
        return {common::ownExecutablePath()};
    case Fault::TooLong:
        // Makes a file whose full path has 83 characters, so that the length is at fault and not a
        // missing file. With a directory path of 20 characters the name gets 83 - 20 - 1 = 62
        // letters, the 1 being the slash. The directory path must stay below 82 characters to
        // leave at least one letter.
        return {dir->writeFile(std::string(83 - dir->path().size() - 1, 'p'))};
    }
    // No enumerator gets here; the line gives the function a result for a value outside the enum.
    return {};
}

// Shared by errorHalt, which fetches the fault alone, and informationPanelNamesTheFailedCheck,
// which also uses the name of the label expected to be visible and its text.
void UnitCallTest::addFaultRows()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");

    // The first two faults report in the same label, so only the text tells them apart. The string
    // literals may fill QString columns because Qt Test converts a const char* to QString here.
    QTest::newRow("no parameters") << Fault::NoParameters << "InfoErrBoxA" << "Param 1 zero length error";
    QTest::newRow("missing program") << Fault::MissingProgram << "InfoErrBoxA" << "This program does not exist.";
    QTest::newRow("own path") << Fault::OwnPath << "InfoErrBoxC"
                              << "Error  -  this program is calling it's self  -  loop danger.";
    QTest::newRow("83 characters") << Fault::TooLong << "InfoErrBoxB" << "83 characters exceeds the maximum of 78";
}

// childAt finds the innermost visible child at the point, so this names what a mouse would meet
// there. The result is empty where the point hits no child or one without an object name.
QString UnitCallTest::nameAt(const QPoint& point) const
{
    const QWidget* widget = form->childAt(point);
    return widget ? widget->objectName() : QString();
}

// Looks at a single point, so callers choose one where the panels in question differ, or check two
// points to show that a panel covers both areas.
bool UnitCallTest::onTop(const QString& panel, const QPoint& point) const
{
    return testing_support::isOnTopAt(*form, *child(panel), point);
}

// Delivers the click to whatever lies in front at that point, as a real mouse would. mouseClick
// expects coordinates of the target, hence mapFrom: for a child at 10, 30 the window point 100, 40
// becomes 90, 10. A failed QVERIFY leaves this helper only; the calling test is marked as failed
// but runs on.
void UnitCallTest::clickAt(const QPoint& point)
{
    QWidget* target = form->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.data(), point));
}

void UnitCallTest::clickControl(const QString& name)
{
    const QWidget* control = child(name);
    const QPoint centre = control->mapTo(form.data(), control->rect().center());
    // Fails before clicking when another widget covers the centre of the control, so a test cannot
    // press something the user could not reach.
    QCOMPARE(nameAt(centre), name);
    clickAt(centre);
}

// Calls the handler directly, so ticks arrive even while Timer1 is stopped; the pause and error
// tests rely on that to show that late ticks have no effect. The loop ends early once the window
// is gone, as there is nothing left to call.
void UnitCallTest::tick(int times)
{
    for (int i = 0; i < times && form; ++i)
        form->Timer1Timer();
}

// An immediate look at the record file, without waiting. A started program needs a moment before
// it has written its record, so tests that expect a launch use awaitLaunchedProgram instead.
bool UnitCallTest::launched() const
{
    return !readStartRecords(recordFileOf(recorder)).empty();
}

// Waits until the launched program has run.
void UnitCallTest::awaitLaunchedProgram()
{
    QCOMPARE(awaitLaunchedRecorders(recordFileOf(recorder), 1).size(), std::size_t(1));
}

void UnitCallTest::windowIsFramelessOnTopAndCentred()
{
    open({recorder});
    QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form->size(), QSize(534, 308));
    const QRect screen = form->screen()->availableGeometry();
    // Integer centres are rounded, which can shift each axis by a pixel: a width of 534 starting
    // at 0 gives 266, not 266.5. A summed distance of 2 allows for one pixel in x and one in y.
    // The available geometry leaves out areas such as task bars.
    QVERIFY((form->geometry().center() - screen.center()).manhattanLength() <= 2);
    QCOMPARE(form->palette().color(QPalette::Window), QColor(166, 202, 240));
    QCOMPARE(child("PanelBase")->geometry(), QRect(1, 1, 531, 307));
    QCOMPARE(form->windowTitle(), QStringLiteral("  Starts a program defined in the calling parameter strings."));
}

void UnitCallTest::startPanelWithoutMessage()
{
    open({recorder});
    QCOMPARE(child<QLabel>("StartTxt2")->text(), startText);
    QCOMPARE(child<QLabel>("StartTxt3")->text(), waitText);
    QCOMPARE(child<QLabel>("MessageTxt")->text(), QString());
    // isHidden reads the widget's own state, whereas isVisible would also be false because of a
    // hidden parent.
    QVERIFY(child("BackErrBut")->isHidden());
    QVERIFY(child("PanelError")->isHidden());
    // The information panel is only built when it is first asked for.
    const QWidget* information = form->findChild<QWidget*>(QStringLiteral("Panel_Info"));
    // Looked up with findChild, because a null result is a correct outcome here.
    QVERIFY(!information || information->isHidden());
    QVERIFY(onTop("PanelStart", titlePoint));
    QVERIFY(onTop("PanelStart", middlePoint));
    QCOMPARE(nameAt(titlePoint), QStringLiteral("TitleTrigger"));

    const auto* timer = child<QTimer>("Timer1");
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 400);
    // A coarse timer may be off by 5 percent, which is 20 ms on 400; the precise type keeps the
    // count to the millisecond as far as the system can.
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
}

void UnitCallTest::startPanelShowsTheMessageAsTyped()
{
    const QString message = QStringLiteral("Tom & Jerry <b>back</b> soon");
    open({recorder, message.toStdString()});
    auto* messageLine = child<QLabel>("MessageTxt");
    QCOMPARE(messageLine->text(), message);
    // text() returns the string as it was set in either format, so the comparison above cannot
    // show how the tags are drawn. Plain text is what makes them appear as typed letters.
    QCOMPARE(messageLine->textFormat(), Qt::PlainText);
    QCOMPARE(messageLine->geometry(), QRect(8, 168, 505, 33));
    QCOMPARE(messageLine->font().pixelSize(), 19);
    QVERIFY(messageLine->font().bold());
    // The label's geometry is relative to its parent. 168 is its top, 16 about half its height of
    // 33, and 6 carries the result into window coordinates, which gives y = 190.
    QCOMPARE(nameAt(QPoint(260, 6 + 168 + 16)), QStringLiteral("MessageTxt"));
    QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("start-panel-with-message")));
}

void UnitCallTest::errorHalt_data()
{
    addFaultRows();
}

// The error panel covers the middle; the title stays uncovered.
void UnitCallTest::errorHalt()
{
    QFETCH(Fault, fault);
    open(faultyCall(fault));

    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QVERIFY(form->isVisible());
    QVERIFY(onTop("PanelError", middlePoint));
    QCOMPARE(child("PanelError")->geometry(), QRect(9, 69, 513, 209));
    QCOMPARE(nameAt(titlePoint), QStringLiteral("TitleTrigger"));
    QCOMPARE(child<QLabel>("StartTxt2")->text(), stoppedText);
    QCOMPARE(child<QLabel>("StartTxt3")->text(), closeHintText);
    QCOMPARE(child<QLabel>("MessageTxt")->text(), QString());
    // The button is shown but lies beneath the error panel, so its own hidden flag is tested and
    // not whether it can be clicked.
    QVERIFY(!child("BackErrBut")->isHidden());
    QVERIFY(!child<QPushButton>("BackErrBut")->icon().isNull());
    if (fault == Fault::MissingProgram)
        QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("error-halt")));
    // Even if ticks still came after the halt, they must neither close the window nor start
    // anything.
    tick(20);
    QVERIFY(form);
    QVERIFY(!launched());
}

void UnitCallTest::informationPanelNamesTheFailedCheck_data()
{
    addFaultRows();
}

// The title above the error panel opens the information panel over it, and
// one error line names the check that failed.
void UnitCallTest::informationPanelNamesTheFailedCheck()
{
    QFETCH(Fault, fault);
    QFETCH(QString, line);
    QFETCH(QString, text);
    open(faultyCall(fault));

    clickAt(titlePoint);
    QVERIFY(onTop("Panel_Info", middlePoint));
    // Together with the middle point this shows that the panel covers the title line too, which
    // the error panel leaves free.
    QVERIFY(onTop("Panel_Info", titlePoint));
    // Exactly one of the three labels equals the expected name in each row, so the loop demands
    // that one be visible and the other two not.
    for (const QString name : {"InfoErrBoxA", "InfoErrBoxB", "InfoErrBoxC"})
        QCOMPARE(child(name)->isVisible(), line == name);
    QCOMPARE(child<QLabel>(line)->text(), text);
    // The label's centre is in its parent's coordinates; the 6, 6 moves it into window
    // coordinates. The check proves that nothing covers the error line.
    QCOMPARE(nameAt(child(line)->geometry().center() + QPoint(6, 6)), line);
    QVERIFY(!child("InfoButGoOn")->isEnabled());
    QCOMPARE(child<QPushButton>("InfoButClose")->text(), QStringLiteral("Close Utility"));
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    if (fault == Fault::MissingProgram)
        QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("info-panel-after-error")));
    QVERIFY(!launched());
}

void UnitCallTest::errorHaltKeepsAHiddenRunVisible()
{
    // A third parameter of 0 asks for a hidden run, which would hide the window at its second
    // tick, and the count is 2. The four ticks below pass both moments, so the error must have
    // overruled the hiding.
    open({dir->file("missing"), "0", "0", "2"});
    QVERIFY(form->isVisible());
    tick(4);
    QVERIFY(form->isVisible());
    QVERIFY(onTop("PanelError", middlePoint));
}

void UnitCallTest::infoPanelDuringCountdown()
{
    open({recorder, "Back soon", "1", "10"});
    tick(3);
    clickAt(titlePoint);
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QVERIFY(onTop("Panel_Info", middlePoint));
    QVERIFY(child("InfoButGoOn")->isEnabled());
    QCOMPARE(child<QPushButton>("InfoButClose")->text(), QStringLiteral("Cancel/Close"));
    QCOMPARE(child("InfoButClose")->toolTip(), QStringLiteral("Close All.            "));
    QCOMPARE(child("InfoButGoOn")->toolTip(), QStringLiteral("Return to program.  "));
    for (const QString name : {"InfoErrBoxA", "InfoErrBoxB", "InfoErrBoxC"})
        QVERIFY(child(name)->isHidden());
    QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("info-panel-during-countdown")));

    // Paused: ticks that still arrive change nothing.
    tick(20);
    QVERIFY(form);
    QVERIFY(!launched());
}

void UnitCallTest::infoPanelShowsTheRawParametersEachTime_data()
{
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QStringList>("shown");
    // Parameter 1 is the recorder, put in by the test.
    QTest::newRow("as they arrived, not as applied")
        << QStringList{"0", " 0", "$14"} << QStringList{"0", " 0", "$14"};
    // Parameters missing from the call must show as empty fields, so one value given leaves two
    // empty strings to expect.
    QTest::newRow("an ampersand as typed, absent ones empty")
        << QStringList{"A & B"} << QStringList{"A & B", "", ""};
    QTest::newRow("markup as typed") << QStringList{"<i>x</i>", "1", "4"} << QStringList{"<i>x</i>", "1", "4"};
}

void UnitCallTest::infoPanelShowsTheRawParametersEachTime()
{
    QFETCH(QStringList, parameters);
    QFETCH(QStringList, shown);
    std::vector<std::string> call{recorder};
    for (const QString& parameter : parameters)
        call.push_back(parameter.toStdString());
    open(call);

    // The second round opens the panel again after it was put away, and so catches text that was
    // changed or dropped by the first showing.
    for (int time = 0; time < 2; ++time) {
        clickAt(titlePoint);
        QCOMPARE(child<QLabel>("InfoSeeParam1")->text(), QString::fromStdString(recorder));
        int index = 0;
        for (const QString name : {"InfoSeeParam2", "InfoSeeParam3", "InfoSeeParam4"}) {
            QCOMPARE(child<QLabel>(name)->text(), shown.at(index++));
            QCOMPARE(child<QLabel>(name)->textFormat(), Qt::PlainText);
        }
        clickAt(infoBackgroundPoint);
    }
}

void UnitCallTest::longParameterIsCutAtTheFieldWidth()
{
    // The same length sum as in faultyCall, here for 100 characters. W is a wide letter, so the
    // path is sure to outgrow the field.
    const std::string program = dir->writeFile(std::string(100 - dir->path().size() - 1, 'W'));
    open({program});
    clickAt(titlePoint);
    QCOMPARE(child<QLabel>("InfoErrBoxB")->text(), QStringLiteral("100 characters exceeds the maximum of 78"));
    auto* field = child<QLabel>("InfoSeeParam1");
    // The label keeps the full path; the cut comes from its width of 454 pixels alone. The font
    // measurement below confirms that the text really is wider than that.
    QCOMPARE(field->text(), QString::fromStdString(program));
    QCOMPARE(field->size(), QSize(454, 24));
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > 454);
    QCOMPARE(child<QScrollArea>("xInfoScroll1")->widget()->width(), 4000);
    QVERIFY(testing_support::saveScreenshot(*form, QStringLiteral("info-panel-long-parameter")));
}

void UnitCallTest::continueRestartsTheCountFromZero()
{
    open({recorder, "0", "1", "10"});
    tick(3);
    clickAt(titlePoint);
    clickControl("InfoButGoOn");
    QVERIFY(child("Panel_Info")->isHidden());
    QVERIFY(child<QTimer>("Timer1")->isActive());
    QVERIFY(onTop("PanelStart", middlePoint));

    // Had the count gone on from 3, these 9 ticks would bring it to 12, past the 10. The window
    // must still be there, and only the next tick, the tenth since Continue, launches.
    tick(9);
    QVERIFY(form);
    QVERIFY(!launched());
    tick();
    // The window is deleted while events are processed, so the check is repeated until the guarded
    // pointer is null.
    QTRY_VERIFY(!form);
    awaitLaunchedProgram();
    // The recorder sees its own path as the sole argument: the message, the visibility flag and
    // the count are not handed on to it.
    QCOMPARE(readStartRecords(recordFileOf(recorder)).front().arguments, std::vector<std::string>{recorder});
}

void UnitCallTest::clickingInfoBackgroundUncoversWhatLayBelow_data()
{
    QTest::addColumn<bool>("afterError");
    QTest::addColumn<QString>("below");
    QTest::newRow("during the countdown") << false << "PanelStart";
    QTest::newRow("after an error") << true << "PanelError";
}

void UnitCallTest::clickingInfoBackgroundUncoversWhatLayBelow()
{
    QFETCH(bool, afterError);
    QFETCH(QString, below);
    open({afterError ? dir->file("missing") : recorder, "0", "1", "4"});
    clickAt(titlePoint);
    QCOMPARE(nameAt(infoBackgroundPoint), QStringLiteral("Panel_Info"));
    // The panel is made as it is first shown, its glyphs with it.
    for (const char* button : {"InfoButClose", "InfoButHelp", "InfoButGoOn"})
        QVERIFY2(!child<QPushButton>(button)->icon().isNull(), button);
    clickAt(infoBackgroundPoint);
    QVERIFY(onTop(below, middlePoint));

    // The countdown stays stopped until Continue.
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    // More ticks than the count of 4, so a countdown resumed by the click on the background would
    // have launched.
    tick(10);
    QVERIFY(form);
    QVERIFY(!launched());

    // Opened again, it offers what it offered before.
    clickAt(titlePoint);
    QVERIFY(onTop("Panel_Info", middlePoint));
    QCOMPARE(child("InfoButGoOn")->isEnabled(), !afterError);
    QCOMPARE(child<QPushButton>("InfoButClose")->text(),
             afterError ? QStringLiteral("Close Utility") : QStringLiteral("Cancel/Close"));
}

void UnitCallTest::clickingAControlIsNotAClickOnTheBackground()
{
    open({recorder, "0", "1", "4"});
    clickAt(titlePoint);
    // A label leaves mouse presses unhandled and Qt then offers them to its parent, so the panel
    // can receive this click as well and must tell it from one on its own bare surface.
    QTest::mouseClick(child("InfoSeeParam3"), Qt::LeftButton);
    QVERIFY(onTop("Panel_Info", middlePoint));
}

void UnitCallTest::errorTitleIgnoresClicks()
{
    open({dir->file("missing")});
    const QWidget* title = child("xErrTitle1");
    const QPoint titleCentre = title->mapTo(form.data(), title->rect().center());
    // The mask lies over the title and takes the click, so neither the information panel opens nor
    // the window closes.
    QCOMPARE(nameAt(titleCentre), QStringLiteral("xErrMask1"));
    clickAt(titleCentre);
    QVERIFY(form);
    QVERIFY(child("Panel_Info")->isHidden());
    QVERIFY(onTop("PanelError", middlePoint));
    QVERIFY(!launched());
}

void UnitCallTest::hiddenRunHidesAtTheSecondTickAndLaunches()
{
    // With a third parameter of 0 and a count of 4, tick 1 leaves the window visible, tick 2 hides
    // it, tick 3 changes nothing and tick 4 launches.
    open({recorder, "0", "0", "4"});
    tick();
    QVERIFY(form->isVisible());
    tick();
    QVERIFY(!form->isVisible());
    tick();
    QVERIFY(!launched());
    tick();
    QTRY_VERIFY(!form);
    awaitLaunchedProgram();
}

void UnitCallTest::escapeForcesVisibility()
{
    open({recorder, "0", "0", "10"});
    tick();
    // The window takes the key before the control that has the focus.
    clickAt(titlePoint);
    QWidget* focused = child("InfoButGoOn");
    focused->setFocus();
    QTest::keyClick(focused, Qt::Key_Escape);
    // Continue sets the count back to zero, so the two ticks that follow reach the second tick, at
    // which a hidden run hides. The window stays visible because Escape was pressed during the
    // pause.
    QTest::mouseClick(focused, Qt::LeftButton);
    tick(2);
    QVERIFY(form->isVisible());
}

void UnitCallTest::f1OpensTheHelpOnlyAfterAnError_data()
{
    QTest::addColumn<bool>("afterError");
    QTest::addColumn<QString>("shown");
    QTest::newRow("during the countdown") << false << "PanelStart";
    QTest::newRow("after an error") << true << "PanelHelp";
}

void UnitCallTest::f1OpensTheHelpOnlyAfterAnError()
{
    QFETCH(bool, afterError);
    QFETCH(QString, shown);
    open({afterError ? dir->file("missing") : recorder, "0", "1", "10"});
    QTest::keyClick(form.data(), Qt::Key_F1);
    QVERIFY(onTop(shown, middlePoint));
}

void UnitCallTest::closeButtonsEndWithoutLaunching_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("afterError");
    // 1: the call line failed its checks; 2: the user cancelled.
    QTest::addColumn<int>("exitStatus");
    QTest::newRow("Cancel/Close") << "InfoButClose" << false << 2;
    QTest::newRow("Close Utility") << "InfoButClose" << true << 1;
    QTest::newRow("Ok") << "ErrorButOk" << true << 1;
    QTest::newRow("Error Close") << "BackErrBut" << true << 1;
}

void UnitCallTest::closeButtonsEndWithoutLaunching()
{
    QFETCH(QString, button);
    QFETCH(bool, afterError);
    QFETCH(int, exitStatus);
    // A program of 83 characters exists but fails the checks.
    const std::string longProgram = dir->installProgram(RECORDER_PATH, std::string(83 - dir->path().size() - 1, 'p'));
    // The count of 2 would run out after about 800 ms in the loop below, so the button has to be
    // pressed at once. The program that is too long is a working recorder too; a launch in spite
    // of the error would therefore leave a record, which the last line looks for.
    open({afterError ? longProgram : recorder, "0", "1", "2"});
    // The buttons end the application's event loop with the exit status, so
    // they are pressed from inside a running loop.
    QTimer::singleShot(0, form.data(), [this, &button] {
        // The close button sits on the information panel, which must first be opened through the
        // title.
        if (button == QLatin1String("InfoButClose"))
            clickAt(titlePoint);
        if (button == QLatin1String("BackErrBut"))
            child<QPushButton>("BackErrBut")->click();  // covered by the error panel: reached only through its binding
        else
            clickControl(button);
    });
    // Ends the loop should the button not end it.
    QTimer bound;
    bound.setSingleShot(true);
    // -1 differs from both expected statuses, so a button that fails to end the loop shows as a
    // wrong exit status after 20 seconds and does not hang the run.
    connect(&bound, &QTimer::timeout, &bound, [] { QCoreApplication::exit(-1); });
    bound.start(std::chrono::seconds(20));
    QCOMPARE(QCoreApplication::exec(), exitStatus);
    QTRY_VERIFY(!form);
    QVERIFY(!launched());
    QVERIFY(readStartRecords(recordFileOf(longProgram)).empty());
}

void UnitCallTest::tabReachesOnlyThePanelOnTop_data()
{
    QTest::addColumn<bool>("afterError");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("reached");

    // These lists are in alphabetical order because the test sorts the names it collected before
    // comparing; they say nothing about the tab order.
    const QStringList information{"InfoButClose", "InfoButGoOn", "InfoButHelp", "xInfoScroll1", "xInfoScroll2"};
    // InfoButGoOn is left out: it is disabled after an error, and Tab skips disabled controls.
    const QStringList informationAfterError{"InfoButClose", "InfoButHelp", "xInfoScroll1", "xInfoScroll2"};
    const QStringList help{"HelpBox1", "HelpButClose", "HelpButPrint", "HelpButSave", "HelpMemo"};
    QTest::newRow("counting") << false << QStringList{} << QStringList{"TitleTrigger"};
    QTest::newRow("paused") << false << QStringList{"TitleTrigger"} << information;
    QTest::newRow("help over the information panel") << false << QStringList{"TitleTrigger", "InfoButHelp"} << help;
    QTest::newRow("paused, the information panel put away")
        << false << QStringList{"TitleTrigger", "InfoButGoOn", "TitleTrigger", "Panel_Info"}
        << QStringList{"TitleTrigger"};
    // The title line lies above the error panel, uncovered.
    QTest::newRow("error") << true << QStringList{} << QStringList{"ErrorButOk", "TitleTrigger"};
    QTest::newRow("information over the error") << true << QStringList{"TitleTrigger"} << informationAfterError;
    QTest::newRow("help over the information and the error")
        << true << QStringList{"TitleTrigger", "InfoButHelp"} << help;
    QTest::newRow("help closed again") << true << QStringList{"TitleTrigger", "InfoButHelp", "HelpButClose"}
                                       << informationAfterError;
}

// Tab moves the focus among the controls of the panel on top only, so that
// neither the focus nor Space reaches a control the user cannot see.
void UnitCallTest::tabReachesOnlyThePanelOnTop()
{
    QFETCH(bool, afterError);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, reached);

    open({afterError ? dir->file("missing") : recorder, "0", "1", "10"});
    // Focus and Tab work in the active window only, so the test waits for activation. A count of
    // 10 at 400 ms leaves about 4 seconds before a launch, in case Timer1 fires during the wait.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (const QString& name : clicks) {
        // The panel's centre may lie under one of its controls, so a known bare spot is clicked
        // instead.
        if (name == QLatin1String("Panel_Info"))
            clickAt(infoBackgroundPoint);
        else
            clickControl(name);
    }

    QStringList focused;
    // The longest expected list has 5 names, so 20 presses go round it several times and would
    // also show focus straying to a covered control later on.
    for (int press = 0; press < 20; ++press) {
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from ? from : form.data(), Qt::Key_Tab);
        // A panel may hold the focus between controls; only controls count.
        const QWidget* to = QApplication::focusWidget();
        if (to && (to->focusPolicy() & Qt::TabFocus) && !focused.contains(to->objectName()))
            focused << to->objectName();
    }
    focused.sort();
    QVERIFY2(focused == reached, qPrintable(focused.join(QLatin1Char(' '))));
    QVERIFY(form);
    QVERIFY(!launched());
}

// The save dialog changes the current directory; a relative program path
// still names the file that the check found when Boomerun started, and the
// program starts in the directory Boomerun started in.
void UnitCallTest::relativeProgramIsTheOneFoundAtTheStart()
{
    // Both folders hold a program of the same name, so the relative path "prog" would start the
    // second one if it were resolved anew after the directory change.
    const std::string first = dir->installProgram(RECORDER_PATH, "one/prog");
    const std::string second = dir->installProgram(RECORDER_PATH, "two/prog");
    const std::filesystem::path previous = std::filesystem::current_path();
    // The current directory belongs to the whole process. The guard restores it even when a failed
    // check leaves the test early, and before cleanup removes the directory.
    const auto restore = qScopeGuard([&previous] { std::filesystem::current_path(previous); });
    std::filesystem::current_path(dir->file("one"));

    open({"prog", "0", "1", "2"});
    clickAt(titlePoint);
    QCOMPARE(child<QLabel>("InfoSeeParam1")->text(), QStringLiteral("prog"));
    clickControl("InfoButHelp");
    // Set up before the click on Save, because the dialog is modal and must be operated while that
    // click is still being handled.
    testing_support::ModalWatcher watcher([this](QWidget* modal) {
        auto* dialog = qobject_cast<TFormSave*>(modal);
        if (!dialog)
            return false;
        // As a double click on "two" in the directory list opens it.
        testing_support::child<desktop::DirectoryList>(*dialog, QStringLiteral("DirBox"))
            ->openDirectory(dir->file("two"));
        testing_support::child<QPushButton>(*dialog, QStringLiteral("HuntButCancel"))->click();
        return true;
    });
    clickControl("HelpButSave");
    QVERIFY(watcher.acted());
    // Cancelling the dialog leaves the directory changed. Without this check the test could pass
    // although the directory had never moved.
    QVERIFY(std::filesystem::equivalent(std::filesystem::current_path(), dir->file("two")));
    clickControl("HelpButClose");
    clickControl("InfoButGoOn");
    tick(2);
    QTRY_VERIFY(!form);
    const auto records = awaitLaunchedRecorders(recordFileOf(first), 1);
    QCOMPARE(records.size(), std::size_t(1));
    QVERIFY(readStartRecords(recordFileOf(second)).empty());
    QVERIFY(std::filesystem::equivalent(records.front().currentDirectory, dir->file("one")));
}

void UnitCallTest::keyboardAlonePausesContinuesAndCancels_data()
{
    QTest::addColumn<Qt::Key>("titleKey");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Pausing, continuing, the help and cancelling, with keys alone.
void UnitCallTest::keyboardAlonePausesContinuesAndCancels()
{
    QFETCH(Qt::Key, titleKey);
    // Events are processed while waiting for activation, so Timer1 may tick; a count of 10 gives
    // about 4 seconds before it would launch.
    open({recorder, "0", "1", "10"});
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto* timer = form->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());

    // Reaches the control with Tab and then sends the key to the window, so a control that Tab
    // cannot reach fails the test under its own name. The QVERIFY2 leaves the lambda only, not the
    // test.
    const auto press = [this](const char* control, Qt::Key key) {
        QVERIFY2(testing_support::tabTo(*form, QLatin1String(control)), control);
        testing_support::pressKey(*form, key);
    };
    press("TitleTrigger", titleKey);
    QVERIFY(child("Panel_Info")->isVisible());
    QVERIFY(!timer->isActive());

    press("InfoButGoOn", Qt::Key_Space);
    QVERIFY(!child("Panel_Info")->isVisible());
    QVERIFY(timer->isActive());

    press("TitleTrigger", titleKey);
    QVERIFY(!timer->isActive());
    press("InfoButHelp", Qt::Key_Space);
    QVERIFY(child("PanelHelp")->isVisible());
    // Closing the help leads back to the information panel, with the count still paused, and not
    // straight to the countdown.
    press("HelpButClose", Qt::Key_Space);
    QVERIFY(!child("PanelHelp")->isVisible());
    QVERIFY(child("Panel_Info")->isVisible());

    // The close button ends the event loop with a status, so the press is queued here and carried
    // out once exec is running.
    QTimer::singleShot(0, form, [this] {
        QVERIFY(testing_support::tabTo(*form, QStringLiteral("InfoButClose")));
        testing_support::pressKey(*form, Qt::Key_Space);
    });
    // 2: the user cancelled.
    QCOMPARE(QCoreApplication::exec(), 2);
    QTRY_VERIFY(!form);
    QVERIFY(!launched());
}

void UnitCallTest::screenReaderHearsWhatTheWindowSays_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The description joins the lines of the error panel with spaces. The last sentence belongs to
    // the missing program, which is the fault this test uses.
    const QString errorLines = QStringLiteral(
        "An error has prevented the operation from being completed. Incorrect parameters This program does not exist.");
    QTest::newRow("counting with a message") << false << "Back in a moment" << startText << "Back in a moment";
    // A second parameter of 0 stands for no message, so the description is empty and does not read
    // "0".
    QTest::newRow("counting without a message") << false << "0" << startText << "";
    // After an error the message is left out of the description, although the call contained one.
    QTest::newRow("error halt") << true << "Back in a moment" << stoppedText << errorLines;
}

// What a screen reader says when the window appears: the window's name and
// description.
void UnitCallTest::screenReaderHearsWhatTheWindowSays()
{
    QFETCH(bool, faulty);
    QFETCH(QString, message);
    QFETCH(QString, name);
    QFETCH(QString, description);

    open({faulty ? dir->file("not there") : recorder, message.toStdString(), "1", "10"});
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.data());
    QVERIFY(window);
    QCOMPARE(window->text(QAccessible::Name), name);
    QCOMPARE(window->text(QAccessible::Description), description);
    if (faulty) {
        QApplication::setActiveWindow(form);
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Focus moves after the window has become active, hence the repeated check. It lands on
        // Ok, so that key presses act on the error panel.
        QTRY_COMPARE(QApplication::focusWidget(), child("ErrorButOk"));
    }
}

void UnitCallTest::everyStateNamesItsControlsApart_data()
{
    QTest::addColumn<bool>("afterError");
    QTest::addColumn<QStringList>("clicks");

    QTest::newRow("counting") << false << QStringList{};
    QTest::newRow("information") << false << QStringList{"TitleTrigger"};
    QTest::newRow("help") << false << QStringList{"TitleTrigger", "InfoButHelp"};
    QTest::newRow("error") << true << QStringList{};
    QTest::newRow("information over the error") << true << QStringList{"TitleTrigger"};
    QTest::newRow("help after the error") << true << QStringList{"TitleTrigger", "InfoButHelp"};
}

// Every control that can take the focus has a name of its own, so a screen
// reader tells the controls apart.
void UnitCallTest::everyStateNamesItsControlsApart()
{
    QFETCH(bool, afterError);
    QFETCH(QStringList, clicks);

    open({afterError ? dir->file("missing") : recorder, "0", "1", "10"});
    for (const QString& name : clicks)
        clickControl(name);
    // The helper returns the offending controls, so the list must be empty; otherwise it is
    // printed as the failure text, one per line.
    const QStringList problems = testing_support::indistinctControls(*form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Supplies main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(UnitCallTest)
#include "UnitCallTest.moc"
