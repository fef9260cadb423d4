/*
 * Checks the countdown window from its start panel to the launch or the error halt. Tests open a
 * window with a parameter list, advance the countdown by calling the timer's handler, click at
 * points where a user would see a control, and look at which panel is on top. Two things tell how
 * a run ended: the pointer to the window turns null once the window has deleted itself, and a
 * recorder program, installed afresh for each test, leaves a record if it was started.
 */
#include "relauncher/UnitCall.h"
#include "relauncher/UnitSave.h"

#include "platform/DirectoryList.h"

#include "ModalWatcher.h"

#include "StartRecord.h"
#include "TempDirectory.h"

#include "common/OwnPath.h"

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::readStartRecords;
using testing_support::recordFileOf;
using testing_support::TempDirectory;

namespace {

const QString startText = QStringLiteral("The program is restarting.");
const QString waitText = QStringLiteral("Please wait ...");
const QString stoppedText = QStringLiteral("Error - Program stopped.");
const QString closeHintText = QStringLiteral("Click the \"Error Close\" button.");

// Points in window coordinates where the panels differ: the title line (above
// the error panel), the middle of the start panel (under the error panel),
// and a bare spot of the information panel.
const QPoint titlePoint(100, 40);
const QPoint middlePoint(40, 200);
const QPoint infoBackgroundPoint(60, 48);

}  // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one. A slot whose
// name ends in _data fills a table, and the test it is named after runs once for each row, again
// with a fresh init() and cleanup().
class UnitCallTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowIsFramelessOnTopAndCentred();
    void startPanelWithoutMessage();
    void startPanelShowsTheMessageAsTyped();
    void errorHalt_data();
    void errorHalt();
    void errorHaltKeepsAHiddenRunVisible();
    void infoPanelDuringCountdown();
    void infoPanelShowsTheRawParametersEachTime();
    void longParameterIsCutAtTheFieldWidth();
    void continueRestartsTheCountFromZero();
    void clickingInfoBackgroundReturnsToWhatLayBelow();
    void errorTitleIgnoresClicks();
    void hiddenRunHidesAtTheSecondTickAndLaunches();
    void escapeForcesVisibility();
    void closeButtonsEndWithoutLaunching_data();
    void closeButtonsEndWithoutLaunching();
    void tabReachesOnlyThePanelOnTop_data();
    void tabReachesOnlyThePanelOnTop();
    void relativeProgramIsTheOneFoundAtTheStart();

private:
    // Creates the window as Boomerun's start does; it deletes itself on shutdown.
    TFormCall* open(const std::vector<std::string>& parameters);
    template <typename T = QWidget>
    T* child(const char* name) const;
    QString nameAt(const QPoint& point) const;
    QString panelAt(const QPoint& point) const;
    void clickAt(const QPoint& point);
    // Clicks the middle of a control where the user sees it: it must be on top there.
    void clickControl(const char* name);
    void tick(int times = 1);
    void screenshot(const QString& name);
    bool launched() const;
    void awaitLaunchedProgram();

    std::unique_ptr<TempDirectory> dir;
    std::string recorder;
    // Does not own the window. It becomes null when the window is deleted, by itself or by the
    // test, and tests read a null here as the end of the run.
    QPointer<TFormCall> form;
};

void UnitCallTest::init()
{
    dir = std::make_unique<TempDirectory>();
    // The spaces in the path must survive the launch: continueRestartsTheCountFromZero() expects
    // the recorder to see its whole path as one argument.
    recorder = dir->installProgram(RECORDER_PATH, "to call back/recorder");
}

void UnitCallTest::cleanup()
{
    delete form.data();
    dir.reset();
}

TFormCall* UnitCallTest::open(const std::vector<std::string>& parameters)
{
    // The printer opener reports failure, so no test here prints. A test that opens a second
    // window deletes the first beforehand, because this assignment drops the old pointer without
    // deleting the window.
    form = new TFormCall(parameters, [] { return platform::OpenedPrinter{nullptr, "no printer in these tests"}; });
    form->show();
    return form;
}

template <typename T>
T* UnitCallTest::child(const char* name) const
{
    T* found = form->findChild<T*>(QLatin1String(name));
    // Ends the whole test program, since callers use the result without testing it. A control that
    // may not exist yet, such as Panel_Info, has to be looked up with findChild instead.
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

QString UnitCallTest::nameAt(const QPoint& point) const
{
    const QWidget* widget = form->childAt(point);
    return widget ? widget->objectName() : QString();
}

// The panel of the base panel that the user sees at the point.
QString UnitCallTest::panelAt(const QPoint& point) const
{
    const QWidget* panelBase = child("PanelBase");
    // Climbs from the innermost widget to the one directly inside PanelBase. At titlePoint on a
    // fresh window the widget is TitleTrigger, and the climb ends at PanelStart.
    for (const QWidget* widget = form->childAt(point); widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() == panelBase)
            return widget->objectName();
    }
    return QString();
}

void UnitCallTest::clickAt(const QPoint& point)
{
    QWidget* target = form->childAt(point);
    QVERIFY(target);
    // The point is given in window coordinates and mouseClick wants it in the target's own, hence
    // the mapping. A failed QVERIFY above returns from this helper but not from the test.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(form.data(), point));
}

void UnitCallTest::clickControl(const char* name)
{
    const QWidget* control = child(name);
    const QPoint centre = control->mapTo(form.data(), control->rect().center());
    // Fails without clicking if something else lies over the control's centre, so a test cannot
    // pass by pressing a button that the user could not reach.
    QCOMPARE(nameAt(centre), QLatin1String(name));
    clickAt(centre);
}

void UnitCallTest::tick(int times)
{
    // Calling the handler directly makes the count independent of the clock. The window may be
    // gone after a launch, so the pointer is looked at before each call.
    for (int i = 0; i < times && form; ++i)
        form->Timer1Timer();
}

void UnitCallTest::screenshot(const QString& name)
{
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    QVERIFY(form->grab().save(QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
}

bool UnitCallTest::launched() const
{
    return !readStartRecords(recordFileOf(recorder)).empty();
}

// The launched program is this process's child; wait until it has run.
void UnitCallTest::awaitLaunchedProgram()
{
    int status = 0;
    // Blocks until the child has ended, so its record is complete when it is read. With no child
    // at all waitpid returns -1, and the check fails at once.
    QVERIFY(::waitpid(-1, &status, 0) > 0);
    QCOMPARE(readStartRecords(recordFileOf(recorder)).size(), std::size_t(1));
}

void UnitCallTest::windowIsFramelessOnTopAndCentred()
{
    open({recorder});
    QVERIFY(form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form->size(), QSize(534, 308));
    const QRect screen = form->screen()->availableGeometry();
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
    QVERIFY(child("BackErrBut")->isHidden());
    QVERIFY(child("PanelError")->isHidden());
    // The information panel is only built when it is first asked for.
    const QWidget* information = form->findChild<QWidget*>(QStringLiteral("Panel_Info"));
    QVERIFY(!information || information->isHidden());
    QCOMPARE(panelAt(titlePoint), QStringLiteral("PanelStart"));
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelStart"));
    QCOMPARE(nameAt(titlePoint), QStringLiteral("TitleTrigger"));

    const auto* timer = child<QTimer>("Timer1");
    QVERIFY(timer->isActive());
    // At 400 ms a count of 10 takes 4 seconds. Qt lets a coarse timer drift by up to 5 percent, so
    // the precise type is checked as well.
    QCOMPARE(timer->interval(), 400);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
}

void UnitCallTest::startPanelShowsTheMessageAsTyped()
{
    // In a label that detects rich text the tags would vanish and the word turn bold; plain text
    // shows the message just as it was passed.
    const QString message = QStringLiteral("Tom & Jerry <b>back</b> soon");
    open({recorder, message.toStdString()});
    auto* messageLine = child<QLabel>("MessageTxt");
    QCOMPARE(messageLine->text(), message);
    QCOMPARE(messageLine->textFormat(), Qt::PlainText);
    QCOMPARE(messageLine->geometry(), QRect(8, 168, 505, 33));
    QCOMPARE(messageLine->font().pixelSize(), 19);
    QVERIFY(messageLine->font().bold());
    // The label's middle in window coordinates: 168 is its top, 16 half its height of 33, and 6
    // the offset of the panel in the window, which makes 190.
    QCOMPARE(nameAt(QPoint(260, 6 + 168 + 16)), QStringLiteral("MessageTxt"));
    screenshot(QStringLiteral("start-panel-with-message"));
}

void UnitCallTest::errorHalt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("text");

    QTest::newRow("no parameters") << "empty" << "InfoErrBoxA" << "Param 1 zero length error";
    QTest::newRow("missing program") << "missing" << "InfoErrBoxA" << "This program does not exist.";
    QTest::newRow("own path") << "own" << "InfoErrBoxC"
                              << "Error  -  this program is calling it's self  -  loop danger.";
    QTest::newRow("83 characters") << "long" << "InfoErrBoxB" << "83 characters exceeds the maximum of 78";
}

void UnitCallTest::errorHalt()
{
    QFETCH(QString, kind);
    QFETCH(QString, line);
    QFETCH(QString, text);

    // The kind "empty" matches no branch and leaves the list empty. For "long" the file name fills
    // up the path: a directory path of 20 characters, a slash and a name of 83 - 20 - 1 = 62 make
    // 83. The file is created so that its length, not its absence, is what fails. The directory
    // path has to be shorter than 82 characters to leave room for a name.
    std::vector<std::string> parameters;
    if (kind == QLatin1String("missing"))
        parameters = {dir->file("not there")};
    else if (kind == QLatin1String("own"))
        parameters = {common::ownExecutablePath()};
    else if (kind == QLatin1String("long"))
        parameters = {dir->writeFile(std::string(83 - dir->path().size() - 1, 'p'))};
    open(parameters);

    // The error panel covers the middle; the title stays uncovered.
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QVERIFY(form->isVisible());
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelError"));
    QCOMPARE(child("PanelError")->geometry(), QRect(9, 69, 513, 209));
    QCOMPARE(nameAt(titlePoint), QStringLiteral("TitleTrigger"));
    QCOMPARE(child<QLabel>("StartTxt2")->text(), stoppedText);
    QCOMPARE(child<QLabel>("StartTxt3")->text(), closeHintText);
    QCOMPARE(child<QLabel>("MessageTxt")->text(), QString());
    QVERIFY(!child("BackErrBut")->isHidden());
    if (kind == QLatin1String("missing"))
        screenshot(QStringLiteral("error-halt"));

    clickAt(titlePoint);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("Panel_Info"));
    QCOMPARE(panelAt(titlePoint), QStringLiteral("Panel_Info"));
    for (const char* name : {"InfoErrBoxA", "InfoErrBoxB", "InfoErrBoxC"})
        QCOMPARE(child(name)->isVisible(), line == QLatin1String(name));
    QCOMPARE(child<QLabel>(line.toLatin1().constData())->text(), text);
    // The box's geometry is relative to the panel around it, so 6 pixels each way turn its centre
    // into window coordinates. This shows that the box is uncovered, which isVisible() does not
    // tell.
    QCOMPARE(nameAt(child(line.toLatin1().constData())->geometry().center() + QPoint(6, 6)), line);
    QVERIFY(!child("InfoButGoOn")->isEnabled());
    QCOMPARE(child<QPushButton>("InfoButClose")->text(), QStringLiteral("Close Utility"));
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    if (kind == QLatin1String("missing"))
        screenshot(QStringLiteral("info-panel-after-error"));
    QVERIFY(!launched());
}

void UnitCallTest::errorHaltKeepsAHiddenRunVisible()
{
    // With "0" as third parameter a valid call hides at its second tick and launches when its
    // count, here 2, is reached. Four ticks go past both points, and the error must stay in view.
    open({dir->file("missing"), "0", "0", "2"});
    QVERIFY(form->isVisible());
    tick(4);
    QVERIFY(form->isVisible());
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelError"));
}

void UnitCallTest::infoPanelDuringCountdown()
{
    open({recorder, "Back soon", "1", "10"});
    // Three of the ten ticks are used up before the pause, so the 20 ticks further down would run
    // well past the end if they were counted.
    tick(3);
    clickAt(titlePoint);
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    QCOMPARE(panelAt(middlePoint), QStringLiteral("Panel_Info"));
    QVERIFY(child("InfoButGoOn")->isEnabled());
    QCOMPARE(child<QPushButton>("InfoButClose")->text(), QStringLiteral("Cancel/Close"));
    QCOMPARE(child("InfoButClose")->toolTip(), QStringLiteral("Close All.            "));
    QCOMPARE(child("InfoButGoOn")->toolTip(), QStringLiteral("Return to program.  "));
    for (const char* name : {"InfoErrBoxA", "InfoErrBoxB", "InfoErrBoxC"})
        QVERIFY(child(name)->isHidden());
    screenshot(QStringLiteral("info-panel-during-countdown"));

    // Paused: ticks that still arrive change nothing.
    tick(20);
    QVERIFY(form);
    QVERIFY(!launched());
}

void UnitCallTest::infoPanelShowsTheRawParametersEachTime()
{
    // The leading space and the dollar sign must come out as typed. The second round opens the
    // panel again after a click on its background has put it away.
    open({recorder, "0", " 0", "$14"});
    for (int time = 0; time < 2; ++time) {
        clickAt(titlePoint);
        QCOMPARE(child<QLabel>("InfoSeeParam1")->text(), QString::fromStdString(recorder));
        QCOMPARE(child<QLabel>("InfoSeeParam2")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>("InfoSeeParam3")->text(), QStringLiteral(" 0"));
        QCOMPARE(child<QLabel>("InfoSeeParam4")->text(), QStringLiteral("$14"));
        clickAt(infoBackgroundPoint);
    }
    delete form.data();

    open({recorder, "A & B"});
    clickAt(titlePoint);
    QCOMPARE(child<QLabel>("InfoSeeParam2")->text(), QStringLiteral("A & B"));
    QCOMPARE(child<QLabel>("InfoSeeParam2")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>("InfoSeeParam3")->text(), QString());
    QCOMPARE(child<QLabel>("InfoSeeParam4")->text(), QString());
}

void UnitCallTest::longParameterIsCutAtTheFieldWidth()
{
    // 100 characters in all, counted as in errorHalt(). The wide letter W makes the text broader
    // than the field's 454 pixels, while the label still holds the full string.
    const std::string program = dir->writeFile(std::string(100 - dir->path().size() - 1, 'W'));
    open({program});
    clickAt(titlePoint);
    QCOMPARE(child<QLabel>("InfoErrBoxB")->text(), QStringLiteral("100 characters exceeds the maximum of 78"));
    auto* field = child<QLabel>("InfoSeeParam1");
    QCOMPARE(field->text(), QString::fromStdString(program));
    QCOMPARE(field->size(), QSize(454, 24));
    QVERIFY(field->fontMetrics().horizontalAdvance(field->text()) > 454);
    QCOMPARE(child<QScrollArea>("xInfoScroll1")->widget()->width(), 4000);
    screenshot(QStringLiteral("info-panel-long-parameter"));
}

void UnitCallTest::continueRestartsTheCountFromZero()
{
    open({recorder, "0", "1", "10"});
    tick(3);
    clickAt(titlePoint);
    clickControl("InfoButGoOn");
    QVERIFY(child("Panel_Info")->isHidden());
    QVERIFY(child<QTimer>("Timer1")->isActive());
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelStart"));

    // Three ticks came before the pause. Had they been kept, the count of 10 would be reached at
    // the seventh tick here; instead nine pass and the tenth launches.
    tick(9);
    QVERIFY(form);
    QVERIFY(!launched());
    tick();
    QTRY_VERIFY(!form);
    awaitLaunchedProgram();
    QCOMPARE(readStartRecords(recordFileOf(recorder)).front().arguments, std::vector<std::string>{recorder});
}

void UnitCallTest::clickingInfoBackgroundReturnsToWhatLayBelow()
{
    open({recorder, "0", "1", "4"});
    clickAt(titlePoint);
    QCOMPARE(nameAt(infoBackgroundPoint), QStringLiteral("Panel_Info"));
    clickAt(infoBackgroundPoint);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelStart"));
    // The countdown stays stopped until Continue.
    QVERIFY(!child<QTimer>("Timer1")->isActive());
    tick(10);
    QVERIFY(form);

    // Clicking a control on the panel is not a click on its background.
    clickAt(titlePoint);
    // Qt passes a mouse press that a plain label does not handle to its parent, so the panel has
    // to tell such a click from one on itself.
    QTest::mouseClick(child("InfoSeeParam3"), Qt::LeftButton);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("Panel_Info"));
    delete form.data();

    open({dir->file("missing")});
    clickAt(titlePoint);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("Panel_Info"));
    clickAt(infoBackgroundPoint);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelError"));
    // Opened again after the error, it still offers only closing.
    clickAt(titlePoint);
    QVERIFY(!child("InfoButGoOn")->isEnabled());
}

void UnitCallTest::errorTitleIgnoresClicks()
{
    open({dir->file("missing")});
    const QWidget* title = child("xErrTitle1");
    const QPoint titleCentre = title->mapTo(form.data(), title->rect().center());
    // The widget xErrMask1 lies over the title and receives the click, which must neither open the
    // information panel nor close the window.
    QCOMPARE(nameAt(titleCentre), QStringLiteral("xErrMask1"));
    clickAt(titleCentre);
    QVERIFY(form);
    QVERIFY(child("Panel_Info")->isHidden());
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelError"));
    QVERIFY(!launched());
}

void UnitCallTest::hiddenRunHidesAtTheSecondTickAndLaunches()
{
    // The ticks count to 4: visible after the first, hidden after the second, still waiting after
    // the third, launched by the fourth. Hiding must not delete the window, which goes on
    // counting.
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
    // Continue starts the count afresh, so the two ticks after it are the first and second, the
    // point at which hiddenRunHidesAtTheSecondTickAndLaunches() sees the window disappear. Escape
    // was pressed before that, and its effect must outlast the restart.
    QTest::mouseClick(focused, Qt::LeftButton);
    tick(2);
    QVERIFY(form->isVisible());

    // F1 opens the help only after an error.
    QTest::keyClick(form.data(), Qt::Key_F1);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelStart"));
    delete form.data();
    open({dir->file("missing")});
    QTest::keyClick(form.data(), Qt::Key_F1);
    QCOMPARE(panelAt(middlePoint), QStringLiteral("PanelHelp"));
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
    open({afterError ? longProgram : recorder, "0", "1", "2"});
    // The buttons end the application's event loop with the exit status, so
    // they are pressed from inside a running loop.
    QTimer::singleShot(0, form.data(), [this, &button] {
        if (button == QLatin1String("InfoButClose"))
            clickAt(titlePoint);
        if (button == QLatin1String("BackErrBut"))
            child<QPushButton>("BackErrBut")->click();  // covered by the error panel: reached only through its binding
        else
            clickControl(button.toLatin1().constData());
    });
    // Ends the loop should the button not end it.
    QTimer bound;
    // The status -1 is in no row of the table, so a button that does nothing fails the comparison
    // after 20 seconds instead of hanging the run.
    bound.setSingleShot(true);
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

    // The lists are in sorted order because the names found are sorted before the comparison;
    // capitals come before small letters, so xInfoScroll1 follows InfoButHelp. InfoButGoOn is
    // missing after an error because it is disabled then.
    const QStringList information{"InfoButClose", "InfoButGoOn", "InfoButHelp", "xInfoScroll1", "xInfoScroll2"};
    const QStringList informationAfterError{"InfoButClose", "InfoButHelp", "xInfoScroll1", "xInfoScroll2"};
    const QStringList help{"HelpBox1", "HelpButClose", "HelpButPrint", "HelpButSave", "HelpMemo"};
    QTest::newRow("counting") << false << QStringList{} << QStringList{};
    QTest::newRow("paused") << false << QStringList{"TitleTrigger"} << information;
    QTest::newRow("help over the information panel") << false << QStringList{"TitleTrigger", "InfoButHelp"} << help;
    QTest::newRow("paused, the information panel put away")
        << false << QStringList{"TitleTrigger", "InfoButGoOn", "TitleTrigger", "Panel_Info"} << QStringList{};
    // BackErrBut is also shown after an error but lies under the error panel, so Tab must skip it.
    QTest::newRow("error") << true << QStringList{} << QStringList{"ErrorButOk"};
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

    // In the row "counting" the real timer runs whenever events are handled. Ten ticks of 400 ms
    // leave 4 seconds before a launch, and the last checks need the window still open.
    open({afterError ? dir->file("missing") : recorder, "0", "1", "10"});
    // Without an active window Qt reports no focus widget, and the way of the focus could not be
    // followed.
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    for (const QString& name : clicks) {
        if (name == QLatin1String("Panel_Info"))
            clickAt(infoBackgroundPoint);
        else
            clickControl(name.toLatin1().constData());
    }

    QStringList focused;
    // Twenty presses go round the longest list, five controls, several times, which also catches a
    // control reached on a later round.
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
// still names the file that the check found when Boomerun started.
void UnitCallTest::relativeProgramIsTheOneFoundAtTheStart()
{
    // Two copies with the same name, so that the records tell in which directory the relative path
    // was resolved.
    const std::string first = dir->installProgram(RECORDER_PATH, "one/prog");
    const std::string second = dir->installProgram(RECORDER_PATH, "two/prog");
    const std::filesystem::path previous = std::filesystem::current_path();
    // A failed check returns from the test at once, so a guard puts the directory back. It runs
    // before cleanup() lets go of the temporary directory, which holds the current one until then.
    const auto restore = qScopeGuard([&previous] { std::filesystem::current_path(previous); });
    std::filesystem::current_path(dir->file("one"));

    open({"prog", "0", "1", "2"});
    clickAt(titlePoint);
    QCOMPARE(child<QLabel>("InfoSeeParam1")->text(), QStringLiteral("prog"));
    clickControl("InfoButHelp");
    testing_support::ModalWatcher watcher([this](QWidget* modal) {
        auto* dialog = qobject_cast<TFormSave*>(modal);
        if (!dialog)
            return false;
        // As a double click on "two" in the directory list opens it.
        dialog->findChild<platform::DirectoryList*>(QStringLiteral("DirBox"))->openDirectory(dir->file("two"));
        // Cancel closes the dialog without saving, yet the directory opened in it stays current,
        // as the check below confirms. A path resolved only at the launch would therefore lead to
        // the second program.
        dialog->findChild<QPushButton*>(QStringLiteral("HuntButCancel"))->click();
        return true;
    });
    clickControl("HelpButSave");
    QVERIFY(watcher.acted());
    QVERIFY(std::filesystem::equivalent(std::filesystem::current_path(), dir->file("two")));
    clickControl("HelpButClose");
    clickControl("InfoButGoOn");
    tick(2);
    QTRY_VERIFY(!form);
    int status = 0;
    QVERIFY(::waitpid(-1, &status, 0) > 0);
    QCOMPARE(readStartRecords(recordFileOf(first)).size(), std::size_t(1));
    QVERIFY(readStartRecords(recordFileOf(second)).empty());
}

QTEST_MAIN(UnitCallTest)
#include "UnitCallTest.moc"
