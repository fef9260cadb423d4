#pragma once

// Boomerun, the program in brief (a map; each class says more of itself):
//   ui/main.cpp, BoomerunStartup  read the call line, answer --help/--version,
//                                 start Qt (desktop/startup) and make the window
//   TFormCall (here)              the window: its panels, timer and handlers
//   TFormSave (ui/UnitSave)       the dialog that saves the help document
//   RelaunchRun (model/)          the run: its state and its answer to each event
//   CallLineCheck, Countdown, ... the window-free rules the run applies
//   desktop/ rooms                forms, lists, printing, icons, start-up
// An event's way: Qt calls a handler here (Timer1Timer, a click, a key); the
// handler hands the event to RelaunchRun, which answers what to show, whether
// the timer runs and whether to launch; perform() shows the answer, launches
// through common/ and, when the run ends, closes the window.

#include "relauncher/model/RelaunchRun.h"
#include "relauncher/model/RunStart.h"

#include "common/process/ChildProcess.h"
#include "common/process/OldInstance.h"

#include "desktop/printing/TextPrinting.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace desktop {
class ClickLabel;
class CoveredControls;
class WheelRouting;
}  // namespace desktop

class QFrame;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class ProcessEndNotifier;

// Boomerun's window. Its panels take turns on a base panel: the start panel
// (the program is restarting), the error panel (the call line failed its
// checks), the information panel (the parameters as they arrived) and the
// help panel (the help document, which can be printed and saved). The
// window reads and checks the call line once, when it is created, then either
// counts the pause and launches the program or stops on the error panel. What
// happens is the run's to decide (RelaunchRun): each handler hands it the
// event and shows its answer.
class TFormCall : public QWidget {
    Q_OBJECT

public:
    // callParameters: parameters 1 to 4 of the call line (element 0 is
    // parameter 1); further elements are ignored. printer is where the help
    // is printed (the program gives the default printer).
    TFormCall(const std::vector<std::string>& callParameters, desktop::TextPrinter printer,
              QWidget* parent = nullptr);
    // As Boomerun starts it: with what it knew before the window, the
    // hand-over among it. With a hand-over the window waits for the old
    // instance before the launch and watches the program after it.
    TFormCall(const std::vector<std::string>& callParameters, desktop::TextPrinter printer, relauncher::RunStart start,
              QWidget* parent = nullptr);

    // The tick handler, public so that a test can act as the timer.
    void Timer1Timer();

signals:
    // The program to call has just been started; the window's own ending
    // follows at once.
    void programLaunched();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createStartPanel();
    void createErrorPanel();
    // The information and help panels, and the copy of the help laid out for
    // paper, are built when first needed: most runs never show them, and
    // building them would delay the window's first appearance.
    void createInfoPanel();
    void createHelpPanel();
    void ensureInfoPanel();
    void ensureHelpPanel();
    QPlainTextEdit* printCopy();

    void FormCreate();
    void ErrorHalt(const relauncher::CallRejected& rejected);
    // The run stopped after the checks (the old instance did not close, the
    // program stopped at once): the error panel shows the run's failure line.
    void FailureHalt();
    void watchOldInstance();
    void OldInstanceEnded();
    void watchStartedProgram();
    void StartedProgramEnded();
    // Appends the run's line to the run record as the run ends.
    void recordRun();
    void perform(const relauncher::RunAnswer& answer);
    void showPanels();
    QWidget* panelWidget(relauncher::Panel panel) const;
    void fillInfoPanel();
    // What a screen reader says of the window when it appears: the lines of
    // the start panel, or those of the error panel after an error halt.
    void describeWindow(const QString& headline, const QString& details);
    // Returns whether the program was started.
    bool LaunchTarget();
    // Ends the process with the exit status that tells how the run ended.
    void ShutDown(relauncher::RunEnd end);

    void TitleTriggerClick();
    void InfoButCloseClick();
    void InfoButGoOnClick();
    void Panel_InfoClick();
    // Returns whether the key was taken.
    bool FormKeyDown(const QKeyEvent& event);
    void InfoButHelpClick();
    void HelpButCloseClick();
    void HelpButSaveClick();
    void HelpFileSaved();
    void HelpButPrintClick();
    void PrintHelp();
    void HelpBox1MouseWheelDown();
    void HelpBox1MouseWheelUp();

    relauncher::RunStart start_;
    relauncher::RelaunchRun run_;
    // The old instance that handed over, until it ends; the program started,
    // once it is.
    std::unique_ptr<common::OldInstance> oldInstance_;
    std::optional<common::ChildProcess> startedProgram_;
    // When the launch was made, for the run record.
    std::optional<std::chrono::steady_clock::time_point> launchedAt_;
    // The bound on waiting for the old instance, and the settle time.
    QTimer* waitBound_ = nullptr;
    QTimer* settleTimer_ = nullptr;
    // The panels as last shown, so that they are raised only when they change.
    relauncher::PanelStack shownPanels_;

    QTimer* Timer1 = nullptr;

    QFrame* PanelBase = nullptr;

    QFrame* PanelStart = nullptr;
    desktop::ClickLabel* TitleTrigger = nullptr;
    QLabel* StartTxt2 = nullptr;
    QLabel* MessageTxt = nullptr;
    QLabel* StartTxt3 = nullptr;
    QPushButton* BackErrBut = nullptr;

    QFrame* PanelError = nullptr;
    QPushButton* ErrorButOk = nullptr;
    QLabel* ErrorTxt2 = nullptr;

    QFrame* Panel_Info = nullptr;
    QLabel* InfoSeeParam1 = nullptr;
    QLabel* InfoSeeParam2 = nullptr;
    QLabel* InfoSeeParam3 = nullptr;
    QLabel* InfoSeeParam4 = nullptr;
    QLabel* InfoErrBoxA = nullptr;
    QLabel* InfoErrBoxB = nullptr;
    QLabel* InfoErrBoxC = nullptr;
    QPushButton* InfoButClose = nullptr;
    QPushButton* InfoButHelp = nullptr;
    QPushButton* InfoButGoOn = nullptr;
    // The help document laid out for paper: never shown.
    QPlainTextEdit* MemoP = nullptr;

    QFrame* PanelHelp = nullptr;
    QPushButton* HelpButSave = nullptr;
    QPushButton* HelpButPrint = nullptr;
    QPushButton* HelpButClose = nullptr;
    QScrollArea* HelpBox1 = nullptr;
    QPlainTextEdit* HelpMemo = nullptr;

    desktop::WheelRouting* wheelRouting_;
    desktop::CoveredControls* coveredControls_ = nullptr;
    desktop::TextPrinter printer_;
    // Completed prints and saves of the help document, shown on their buttons.
    int printCount_ = 0;
    int saveCount_ = 0;
};
