#pragma once

// Boomprobe, the program in brief (a map; each class says more of itself):
//   ui/main.cpp, BoomprobeStartup  read the options, start Qt (desktop/startup)
//                                  and make the window
//   TFormTest (here)               the window: the rows of the call's values,
//                                  the call string, the help and terms panels
//   TFormFind (ui/UnitFind)        the program chooser; it hands its pick back
//                                  through CallValueSink, which TFormTest is
//   UpDownArrows, ByteLengthValidator, TextScrollBox
//                                  the window's own small widgets and helpers;
//                                  desktop/forms keeps covered controls out
//                                  of the focus chain
//   PreparedCall (model/)          the call's values, its call string and
//                                  what each button may do next; the string
//                                  itself comes from the restart library
//   model/ (EntryRules, PanelPlacement, HelpContents, ...)
//                                  the smaller window-free rules
// An event's way: a handler here (ButCallClick, CallProgSeChange, ...) reads
// the widget, hands it to PreparedCall and shows the answer; "Make the Call"
// launches the call string through common/.

#include "test_caller/model/PreparedCall.h"
#include "test_caller/ui/CallValueSink.h"

#include <QWidget>

#include <array>
#include <functional>
#include <string>

class QButtonGroup;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TextScrollBox;
class UpDownArrows;

namespace desktop {
class ClickLabel;
class CoveredControls;
class WheelRouting;
}  // namespace desktop

// Boomprobe's main window: one row per value of the call string, the composed
// call string with its length, and the buttons that launch it or close.
class TFormTest : public QWidget, public CallValueSink {
    Q_OBJECT
public:
    // ownPath is Boomprobe's own full path, beep sounds the system beep.
    TFormTest(std::string ownPath, std::function<void()> beep, QWidget* parent = nullptr);

    // Where the program chooser puts the program it picked.
    void setProgramToCall(const std::string& path) override;
    void setProgramToCallBack(const std::string& path) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildPanel();
    void buildCallProgRow();
    void buildCallBackRow();
    void buildMessageRow();
    void buildVisibleRow();
    void buildPauseRow();
    void buildCallStringBox();
    void buildButtonBar();
    // The buttons that show a glyph.
    std::array<QPushButton*, 10> glyphButtons() const;
    // Puts the glyphs and the window's icon in place, once the window has been
    // drawn.
    void showGlyphs();
    void buildCoveringPanels();
    void buildHelpPanel();
    void buildLicencePanel();
    void connectHandlers();
    // The main panel wears the desktop's face colours over the teal window,
    // the ones in force now.
    void paintMainPanel();

    void FormCreate();
    void CallProgSeChange();
    void ButNewCallClick();
    void ButFindClick();
    void CallBackProgSeeChange();
    void ButNewReCallClick();
    void ButRecallFindClick();
    void ThisProgNameSeeClick();
    void MessageBoxChange();
    void ButMessageClick();
    void VisiblePickClick(int index, bool checked);
    void PauseEditChange();
    void PauseAcceptClick();
    void ButCallClick();
    void ButCloseClick();
    void FormKeyDown(int key);
    void FormResize();
    void ButHelpClick();
    void HelpDropListChange();
    void HelpButDoneClick();
    void ButLicenseClick();
    void LicenceButDoneClick();
    void HelpBoxMouseWheelDown();
    void HelpBoxMouseWheelUp();
    void LicBoxMouseWheelDown();
    void LicBoxMouseWheelUp();
    void ComposeCallString();
    void MakeCall();
    void ShutDown();

    // Performs what the call answered to an event and shows the buttons as it
    // offers them.
    void showAnswer(const test_caller::CallAnswer& answer);

    // The call's values, its call string and what each button may do next.
    test_caller::PreparedCall call_;
    std::function<void()> beep_;
    desktop::WheelRouting* wheelRouting_;
    desktop::CoveredControls* coveredControls_;

    QFrame* Panel1 = nullptr;
    QLineEdit* CallProgSee = nullptr;
    QPushButton* ButNewCall = nullptr;
    QPushButton* ButFind = nullptr;
    QLineEdit* CallBackProgSee = nullptr;
    QPushButton* ButNewReCall = nullptr;
    QPushButton* ButRecallFind = nullptr;
    desktop::ClickLabel* ThisProgNameSee = nullptr;
    QLineEdit* MessageBox = nullptr;
    QPushButton* ButMessage = nullptr;
    QGroupBox* VisiblePick = nullptr;
    QButtonGroup* VisibleChoice = nullptr;
    QLabel* VisibleSay = nullptr;
    QLabel* PauseSee = nullptr;
    UpDownArrows* PausePick = nullptr;
    QLineEdit* PauseEdit = nullptr;
    QPushButton* PauseAccept = nullptr;
    QLabel* CallSeeCount = nullptr;
    QScrollArea* CallSeeBox = nullptr;
    QLabel* CallSee = nullptr;
    QPushButton* ButClose = nullptr;
    QPushButton* ButLicence = nullptr;
    QPushButton* ButHelp = nullptr;
    QPushButton* ButCall = nullptr;

    QFrame* PanelHelp = nullptr;
    QComboBox* HelpDropList = nullptr;
    QPushButton* HelpButDone = nullptr;
    TextScrollBox* HelpBox = nullptr;
    QFrame* PanelLicence = nullptr;
    QPushButton* LicenceButDone = nullptr;
    TextScrollBox* LicBox = nullptr;
};
