/*
 * Runs a small frameless window that waits and then starts the program named on the call line,
 * with panels for errors, the received parameters and the help. Clicks, keys, timer ticks and
 * process ends are passed as events to run_, and perform carries out the answer it returns:
 * timers, panels, launch and shutdown, in a fixed order. With a hand-over, the end of the old
 * process and a bound on that wait feed run_ too, and the launched program may be watched for a
 * settling time. The start and error panels are built in the constructor, the information and help
 * panels on first need, so code that touches the widgets of those two goes through ensureInfoPanel
 * or ensureHelpPanel first.
 */
#include "relauncher/ui/UnitCall.h"

#include "relauncher/model/CallLineCheck.h"
#include "relauncher/model/HelpText.h"
#include "relauncher/model/StartFailure.h"
#include "relauncher/ui/ProcessEndNotifier.h"
#include "relauncher/ui/UnitSave.h"

#include "desktop/forms/ClickLabel.h"
#include "desktop/forms/CoveredControls.h"
#include "desktop/forms/DefaultErrorBox.h"
#include "desktop/forms/LaidOutLines.h"
#include "desktop/forms/FormBuilder.h"
#include "desktop/forms/Local8BitText.h"
#include "desktop/forms/NamedColours.h"
#include "desktop/forms/SystemFont.h"
#include "desktop/icons/ThemeIcon.h"
#include "desktop/forms/WheelRouting.h"

#include "common/CallLineRules.h"
#include "common/process/Launch.h"
#include "common/paths/OwnPath.h"
#include "common/process/ProcessParameters.h"
#include "common/handover/RunRecord.h"
#include "common/handover/RunRecordFile.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using namespace desktop::colours;
using desktop::Control;
using desktop::fromLocal8;
using desktop::pixelFont;
using desktop::sansFont;

const QColor startBlue(0, 128, 192);

// These two lines serve both the labels of the error panel and its accessible description, so that
// what is drawn and what a screen reader reads stay the same. FailureHalt later puts another text
// in place of the second one.
const QString errorPanelLine1 = QStringLiteral("An error has prevented the operation from being completed.");
const QString errorPanelLine2 = QStringLiteral("Incorrect parameters");

// The width to which the information panel narrows its two long fields.
constexpr int paramFieldWidth = 454;
// The scrolled area is exactly as high as the field but far wider: the field covers x 2 to 455 of
// the 4000 pixels, and the rest is empty.
constexpr int paramFieldHeight = 24;
constexpr int paramScrollRange = 4000;

// One copy of the help document, as a multi-line field holds it.
QString helpDocument(const QString& resource)
{
    QFile file(resource);
    // Both callers pass a path under ":/", a resource built into the program, so a failure to open
    // it is a broken build and not something the user can mend. qFatal ends the process there.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The help document %s is missing from the program", qPrintable(resource));
    return fromLocal8(relauncher::fieldTextOf(file.readAll().toStdString()));
}

// A word-wrapping multi-line field without scroll bars of its own, its tabs
// eight average characters apart.
QPlainTextEdit* makeHelpField(QWidget* parent, const Control& control, const QString& text)
{
    auto* field = new QPlainTextEdit(parent);
    desktop::applyControl(field, control);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines break between words; a word is split only when it is wider than the field by itself.
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    field->setFont(sansFont());
    // Measured with the field's own font, so this has to follow setFont: at an average width of 7
    // pixels the stops would lie 56 pixels apart.
    field->setTabStopDistance(8 * field->fontMetrics().averageCharWidth());
    field->setPlainText(text);
    return field;
}

// A button with a glyph from the desktop theme and, when it has one, a hint.
struct GlyphButton {
    Control control;
    QString glyph;
    QStyle::StandardPixmap fallback;
    // Empty unless a row gives one, and an empty tool tip shows nothing.
    QString hint = {};
};

QPushButton* makeGlyphButton(QWidget* panel, const GlyphButton& row)
{
    QPushButton* button = desktop::makeButton(panel, row.control, desktop::themeIcon(row.glyph, row.fallback, panel));
    button->setToolTip(row.hint);
    return button;
}

// The Print and Save to File captions carry the count of completed prints
// and saves once there is one.
QString withCount(const QString& caption, int count)
{
    // " Print" stays as it is at 0 and becomes " Print [2]" at 2.
    return count == 0 ? caption : caption + QStringLiteral(" [%1]").arg(count);
}

// Parameters 1 to 4 of the call line, as they arrived.
relauncher::CallParameters callParametersOf(const std::vector<std::string>& callParameters)
{
    // Filled by position, so the order counts: the information panel shows these four as program,
    // message, visibility and pause count.
    return {common::parameterAt(callParameters, 1), common::parameterAt(callParameters, 2),
            common::parameterAt(callParameters, 3), common::parameterAt(callParameters, 4)};
}

// The directory the window starts the program in without a hand-over.
relauncher::RunStart startHere()
{
    // The run's two start times are set as this object is made, so here the run begins with the
    // window.
    relauncher::RunStart start;
    std::error_code error;
    // With an error code the call does not throw; if the directory cannot be read, the start
    // directory is left empty.
    start.startDirectory = std::filesystem::current_path(error).string();
    return start;
}

}  // namespace

// For a caller that took no RunStart of its own: there is no hand-over, and everything else is
// done by the constructor below.
TFormCall::TFormCall(const std::vector<std::string>& callParameters, desktop::TextPrinter printer,
                     QWidget* parent)
    : TFormCall(callParameters, std::move(printer), startHere(), parent)
{
}

// run_ is set up from start_.handOver, and members are initialised in the order in which the class
// declares them, not in the order of this list. start_ must therefore stay declared before run_.
TFormCall::TFormCall(const std::vector<std::string>& callParameters, desktop::TextPrinter printer,
                     relauncher::RunStart start, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      start_(std::move(start)),
      run_(callParametersOf(callParameters),
           start_.handOver ? relauncher::RunKind::HandOver : relauncher::RunKind::Plain),
      wheelRouting_(new desktop::WheelRouting(this)),
      printer_(std::move(printer))
{
    setObjectName(QStringLiteral("FormCall"));
    setWindowTitle(QStringLiteral("  Starts a program defined in the calling parameter strings."));
    setFixedSize(534, 308);
    desktop::setColours(this, {.background = skyBlue});

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(common::call_line::tickMilliseconds);
    // Qt's default coarse timer may be off by up to 5 per cent of its interval, which would show
    // in a countdown made of many ticks.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TFormCall::Timer1Timer);
    waitBound_ = new QTimer(this);
    waitBound_->setObjectName(QStringLiteral("WaitBound"));
    // Single-shot, because the bound is reached at most once per wait. It is started in
    // watchOldInstance and stopped as soon as the old process has ended.
    waitBound_->setSingleShot(true);
    connect(waitBound_, &QTimer::timeout, this, [this] { perform(run_.onWaitBoundReached()); });
    settleTimer_ = new QTimer(this);
    settleTimer_->setObjectName(QStringLiteral("SettleTimer"));
    // Started by watchStartedProgram after a launch. If it runs out before the new program's end
    // is reported, run_ is told that the program has settled.
    settleTimer_->setSingleShot(true);
    connect(settleTimer_, &QTimer::timeout, this, [this] { perform(run_.onSettled()); });

    PanelBase = desktop::makePanel(
        this, {.name = QStringLiteral("PanelBase"), .rect = {1, 1, 531, 307}, .colours = {.background = skyBlue}},
        QFrame::Panel | QFrame::Raised);
    createStartPanel();
    createErrorPanel();
    // Only the two panels that exist by now are registered here; the other two are added when
    // ensureInfoPanel and ensureHelpPanel create them.
    coveredControls_ = new desktop::CoveredControls(PanelBase);
    coveredControls_->addPanel(PanelStart);
    coveredControls_->addPanel(PanelError);

    desktop::centreOnScreen(this);

    // The window takes the key presses before the focused control does.
    qApp->installEventFilter(this);

    // Comes after the timers, the panels and coveredControls_, because it calls perform, which can
    // already use all of them while the window is still being constructed.
    FormCreate();
    // The first look-up of the system's font family loads the whole font
    // database. The countdown is already running by now, so the pause does not
    // wait for it; every control takes the family from here.
    setFont(sansFont());
}

void TFormCall::createStartPanel()
{
    PanelStart = desktop::makePanel(PanelBase, {.name = QStringLiteral("PanelStart"), .rect = {5, 5, 521, 297},
                                                 .colours = {.background = startBlue}});

    const QString title = QStringLiteral("The Boomerun developers");
    desktop::makeLabel(PanelStart, {.name = QStringLiteral("xStartTitle1"), .text = title, .rect = {24, 24, 495, 33},
                                     .colours = {.text = white}, .font = pixelFont(24, true)});
    // The maroon copy, a little lower and to the left, lies above the white one:
    // together they draw a shadowed title, and this copy takes the clicks.
    // It takes the focus too, so that Enter or Space on it pauses as a click does.
    TitleTrigger = desktop::makeLabel<desktop::ClickLabel>(
        PanelStart, {.name = QStringLiteral("TitleTrigger"), .text = title, .rect = {23, 26, 480, 33},
                     .colours = {.text = maroon}, .font = pixelFont(24, true)});
    // The visible text is only a title; without this name a screen reader would not tell that the
    // label acts as a button.
    TitleTrigger->setAccessibleName(QStringLiteral("Pause and show the information panel"));
    connect(TitleTrigger, &desktop::ClickLabel::clicked, this, &TFormCall::TitleTriggerClick);

    // Siblings made later lie above earlier ones, so the frame has to be made before the three
    // text lines and the button that are drawn on it.
    auto* frame = new QFrame(PanelStart);
    frame->setObjectName(QStringLiteral("xStartShape1"));
    frame->setGeometry(4, 106, 513, 157);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(166, 202, 240);"
                                        " border: 2px solid rgb(128, 0, 0); }"));

    // The message line lies midway between the two fixed lines.
    StartTxt2 = desktop::makeLabel(
        PanelStart, {.name = QStringLiteral("StartTxt2"), .text = QStringLiteral("The program is restarting."),
                     .rect = {41, 112, 433, 24}, .colours = {.text = white}, .font = pixelFont(19, true),
                     .alignment = Qt::AlignCenter});
    // Its middle, near y 184, is halfway between the middles of the lines around it, 124 and 244.
    // It has no text yet: FormCreate fills it for an accepted call, and ErrorHalt and FailureHalt
    // empty it.
    MessageTxt = desktop::makeLabel(PanelStart, {.name = QStringLiteral("MessageTxt"), .rect = {8, 168, 505, 33},
                                                  .colours = {.text = white}, .font = pixelFont(19, true),
                                                  .alignment = Qt::AlignCenter});
    StartTxt3 = desktop::makeLabel(
        PanelStart, {.name = QStringLiteral("StartTxt3"), .text = QStringLiteral("Please wait ..."),
                     .rect = {41, 232, 433, 24}, .colours = {.text = white}, .font = pixelFont(16, true),
                     .alignment = Qt::AlignCenter});

    // The button takes the place of the message, y 172 to 196 within the label's 168 to 200. It
    // stays hidden until ErrorHalt or FailureHalt has cleared that label, or the two would be
    // drawn over each other.
    BackErrBut = desktop::makeButton(
        PanelStart,
        {.name = QStringLiteral("BackErrBut"), .text = QStringLiteral(" Error Close"), .rect = {201, 172, 113, 25}});
    BackErrBut->setAccessibleName(QStringLiteral("Close Boomerun after the error"));
    BackErrBut->hide();
    connect(BackErrBut, &QPushButton::clicked, this, &TFormCall::InfoButCloseClick);
}

void TFormCall::createErrorPanel()
{
    const desktop::Colours onSilver{.background = silver};
    PanelError = desktop::makePanel(
        PanelBase, {.name = QStringLiteral("PanelError"), .rect = {9, 69, 513, 209}, .colours = onSilver},
        QFrame::Panel | QFrame::Sunken);

    auto* hatch = desktop::makePanel(PanelError, {.name = QStringLiteral("xErrShape1"), .rect = {25, 19, 459, 174},
                                                   .colours = {.text = maroon}},
                                      QFrame::Box | QFrame::Plain);
    // The pattern is a brush in the palette's Window role, which a child widget paints only with
    // autoFillBackground switched on; both steps are needed for the hatching to show.
    QPalette hatchPalette = hatch->palette();
    hatchPalette.setBrush(QPalette::Window, QBrush(maroon, Qt::DiagCrossPattern));
    hatch->setPalette(hatchPalette);
    hatch->setAutoFillBackground(true);

    const desktop::Colours maroonOnSilver{.text = maroon, .background = silver};
    const std::array captions{
        Control{.name = QStringLiteral("xErrTitle1"), .text = QStringLiteral("Error"), .rect = {211, 32, 91, 33},
                .colours = maroonOnSilver, .font = pixelFont(24, true), .alignment = Qt::AlignCenter},
        Control{.name = QStringLiteral("xErrTxt1"),
                .text = errorPanelLine1,
                .rect = {8, 80, 497, 24}, .colours = maroonOnSilver, .font = pixelFont(16, false),
                .alignment = Qt::AlignCenter},
        Control{.name = QStringLiteral("xErrTxt2"), .text = errorPanelLine2,
                .rect = {166, 108, 181, 24}, .colours = maroonOnSilver, .font = pixelFont(16, false),
                .alignment = Qt::AlignCenter},
    };
    desktop::makeLabels(PanelError, captions);

    // Lies over the whole hatched box, title included, and swallows every
    // click on it, so that only the Ok button reacts.
    QLabel* mask = desktop::makeLabel(PanelError, {.name = QStringLiteral("xErrMask1"), .rect = {24, 16, 460, 177}});
    mask->setAttribute(Qt::WA_NoMousePropagation);

    // Made after the mask and so above it. Its area, x 214 to 298 and y 142 to 178, lies within
    // the mask, which would otherwise take the clicks meant for Ok.
    QFrame* okBox = desktop::makePanel(
        PanelError, {.name = QStringLiteral("xErrBox1"), .rect = {214, 142, 85, 37}, .colours = onSilver},
        QFrame::Panel | QFrame::Sunken);
    ErrorButOk = desktop::makeButton(
        okBox, {.name = QStringLiteral("ErrorButOk"), .text = QStringLiteral("Ok"), .rect = {5, 6, 75, 25}});
    ErrorButOk->setAccessibleName(QStringLiteral("Acknowledge the error and close Boomerun"));
    // The captions were made from a table, so this label is fetched by its object name. The name
    // must match the one in the table: a null pointer here would only come to light when
    // FailureHalt uses it.
    ErrorTxt2 = PanelError->findChild<QLabel*>(QStringLiteral("xErrTxt2"));
    connect(ErrorButOk, &QPushButton::clicked, this, &TFormCall::InfoButCloseClick);
    PanelError->setAccessibleName(QStringLiteral("Error"));
    // ErrorHalt reads this description back and adds the failed check to it.
    PanelError->setAccessibleDescription(errorPanelLine1 + QLatin1Char(' ') + errorPanelLine2);

    PanelError->hide();
}

void TFormCall::createInfoPanel()
{
    Panel_Info = desktop::makePanel(
        PanelBase,
        {.name = QStringLiteral("Panel_Info"),
         .rect = {5, 5, 521, 297},
         .colours = {.text = black, .background = silver}},
        QFrame::Panel | QFrame::Raised);
    // Clicks on the panel's own background close it (Panel_InfoClick).
    Panel_Info->installEventFilter(this);

    desktop::makeLabel(Panel_Info, {.name = QStringLiteral("xInfoTitle1"),
                                     .text = QStringLiteral("Boomerun  -  Information"), .rect = {8, 6, 505, 24},
                                     .colours = {.text = navy}, .font = pixelFont(16, true),
                                     .alignment = Qt::AlignCenter});

    // One row under the title; the check shows the line of the failed check.
    const desktop::Colours maroonOnSilver{.text = maroon, .background = silver};
    // The three lines share one row at y 33 and overlap, so they all start hidden and ErrorHalt
    // shows just the one it needs. The text of line B is a placeholder until then.
    const std::array errorLines{
        Control{.name = QStringLiteral("InfoErrBoxA"), .text = QStringLiteral("This program does not exist."),
                .rect = {162, 33, 193, 19}, .colours = maroonOnSilver, .font = sansFont(),
                .alignment = Qt::AlignCenter},
        Control{.name = QStringLiteral("InfoErrBoxB"),
                .text = QStringLiteral("??? characters exceeds the maximum of 78"), .rect = {114, 33, 289, 19},
                .colours = maroonOnSilver, .font = sansFont(), .alignment = Qt::AlignCenter},
        Control{.name = QStringLiteral("InfoErrBoxC"),
                .text = QStringLiteral("Error  -  this program is calling it's self  -  loop danger."),
                .rect = {110, 33, 345, 19}, .colours = maroonOnSilver, .font = sansFont(),
                .alignment = Qt::AlignCenter},
    };
    // Runs parallel to errorLines, entry by entry. A line added to one needs its entry at the same
    // place in the other, and a case in ErrorHalt.
    QLabel** const errorLineLabels[] = {&InfoErrBoxA, &InfoErrBoxB, &InfoErrBoxC};
    for (std::size_t line = 0; line < errorLines.size(); ++line) {
        QLabel* label = desktop::makeLabel(Panel_Info, errorLines[line]);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->hide();
        *errorLineLabels[line] = label;
    }

    // Parameters 1 and 2: a field in a box that scrolls over a wide range, so
    // that only the field's own width limits what is seen.
    const auto longParameterBox = [this](const QString& boxName, const QString& caption, const QString& scrollName,
                                         const QString& fieldName, const QString& accessibleName, int top) {
        auto* box = new QGroupBox(caption, Panel_Info);
        box->setObjectName(boxName);
        box->setGeometry(8, top, 505, 62);
        auto* scroll = new QScrollArea(box);
        scroll->setObjectName(scrollName);
        scroll->setAccessibleName(caption + QStringLiteral(" as received: ") + accessibleName);
        scroll->setGeometry(8, 17, 489, 42);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Made without a parent because setWidget gives it to the scroll area, which then deletes
        // it. Its fixed size is what the area scrolls over: 24 pixels high, it leaves room in the
        // 42 for the horizontal bar.
        auto* range = new QWidget;
        range->setFixedSize(paramScrollRange, paramFieldHeight);
        desktop::setColours(range, {.background = silver});
        scroll->setWidget(range);
        QLabel* field =
            desktop::makeLabel(range, {.name = fieldName, .rect = {2, 0, paramFieldWidth, paramFieldHeight},
                                        .colours = {.text = black}, .font = sansFont()});
        return std::pair{box, field};
    };
    // Only the field is kept here. The second call needs the box as well, since the "Message"
    // legend is placed on that box's title line.
    InfoSeeParam1 = longParameterBox(QStringLiteral("xInfoBox1"), QStringLiteral("Param1"),
                                     QStringLiteral("xInfoScroll1"), QStringLiteral("InfoSeeParam1"),
                                     QStringLiteral("the program to call back"), 56)
                        .second;
    QGroupBox* messageBox = nullptr;
    std::tie(messageBox, InfoSeeParam2) = longParameterBox(QStringLiteral("xInfoBox2"), QStringLiteral("Param2"),
                                                           QStringLiteral("xInfoScroll2"),
                                                           QStringLiteral("InfoSeeParam2"),
                                                           QStringLiteral("the message"), 122);
    desktop::makeLabel(messageBox, {.name = QStringLiteral("xInfoLegend2"), .text = QStringLiteral("Message"),
                                     .rect = {430, 0, 60, 16}, .colours = {.text = black, .background = silver},
                                     .font = sansFont(), .alignment = Qt::AlignCenter});

    // Parameters 3 and 4: short fields shown in full.
    const auto shortParameterBox = [this](const QString& boxName, const QString& caption, const Control& legend,
                                          const QString& fieldName, int left) {
        auto* box = new QGroupBox(caption, Panel_Info);
        box->setObjectName(boxName);
        box->setGeometry(left, 188, 250, 68);
        desktop::makeLabel(box, legend);
        QLabel* field = desktop::makeLabel(box, {.name = fieldName, .rect = {64, 36, 121, 25},
                                                  .colours = {.text = black}, .font = sansFont(),
                                                  .alignment = Qt::AlignCenter});
        field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return field;
    };
    InfoSeeParam3 = shortParameterBox(
        QStringLiteral("xInfoBox3"), QStringLiteral("Param3"),
        {.name = QStringLiteral("xInfoLegend3"), .text = QStringLiteral("Visible  0=false, 1=true [string] "),
         .rect = {8, 17, 234, 16}, .colours = {.text = black}, .font = sansFont()},
        QStringLiteral("InfoSeeParam3"), 8);
    InfoSeeParam4 = shortParameterBox(
        QStringLiteral("xInfoBox4"), QStringLiteral("Param4"),
        {.name = QStringLiteral("xInfoLegend4"), .text = QStringLiteral("Pause count                    [string] "),
         .rect = {8, 17, 234, 16}, .colours = {.text = black}, .font = sansFont()},
        QStringLiteral("InfoSeeParam4"), 263);

    // Each row holds a reference to the member pointer of its button, so the assignment in the
    // loop below sets InfoButClose, InfoButHelp and InfoButGoOn themselves, although the table is
    // const.
    const struct {
        QPushButton*& button;
        GlyphButton look;
        void (TFormCall::*click)();
        QString accessibleName;
    } buttons[] = {
        {InfoButClose,
         {{.name = QStringLiteral("InfoButClose"), .text = QStringLiteral("Cancel/Close"), .rect = {36, 263, 113, 27}},
          QStringLiteral("window-close"), QStyle::SP_DialogCancelButton, QStringLiteral("Close All.            ")},
         &TFormCall::InfoButCloseClick, QStringLiteral("Close Boomerun without starting the program")},
        {InfoButHelp,
         {{.name = QStringLiteral("InfoButHelp"), .text = QStringLiteral(" Help"), .rect = {204, 263, 113, 27}},
          QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton},
         &TFormCall::InfoButHelpClick, QStringLiteral("Show the help")},
        {InfoButGoOn,
         {{.name = QStringLiteral("InfoButGoOn"), .text = QStringLiteral(" Continue"), .rect = {372, 263, 113, 27}},
          QStringLiteral("go-next"), QStyle::SP_ArrowForward, QStringLiteral("Return to program.  ")},
         &TFormCall::InfoButGoOnClick, QStringLiteral("Continue the countdown")},
    };
    for (const auto& row : buttons) {
        row.button = makeGlyphButton(Panel_Info, row.look);
        row.button->setAccessibleName(row.accessibleName);
        connect(row.button, &QPushButton::clicked, this, row.click);
    }

    // Stays hidden until showPanels finds the panel among those that run_ shows. Its parent may
    // already be on screen when it is created.
    Panel_Info->hide();
}

void TFormCall::createHelpPanel()
{
    PanelHelp = desktop::makePanel(
        PanelBase, {.name = QStringLiteral("PanelHelp"), .rect = {11, 16, 504, 281}, .colours = {.background = silver}},
        QFrame::Panel | QFrame::Raised);

    const struct {
        QPushButton*& button;
        GlyphButton look;
        void (TFormCall::*click)();
        QString accessibleName;
    } buttons[] = {
        {HelpButSave,
         {{.name = QStringLiteral("HelpButSave"), .text = QStringLiteral(" Save to File"), .rect = {12, 8, 135, 25}},
          QStringLiteral("document-save"), QStyle::SP_DialogSaveButton},
         &TFormCall::HelpButSaveClick, QStringLiteral("Save the help to a file")},
        {HelpButPrint,
         {{.name = QStringLiteral("HelpButPrint"), .text = QStringLiteral(" Print"), .rect = {185, 8, 135, 25}},
          QStringLiteral("document-print"), QStyle::SP_FileIcon},
         &TFormCall::HelpButPrintClick, QStringLiteral("Print the help")},
        {HelpButClose,
         {{.name = QStringLiteral("HelpButClose"), .text = QStringLiteral(" Close Help"), .rect = {358, 8, 135, 25}},
          QStringLiteral("window-close"), QStyle::SP_DialogCloseButton},
         &TFormCall::HelpButCloseClick, QStringLiteral("Close the help")},
    };
    // As in the information panel, row.button is a reference, so this loop is what sets the three
    // HelpBut members. The captions of Save and Print are later rewritten with their counts.
    for (const auto& row : buttons) {
        row.button = makeGlyphButton(PanelHelp, row.look);
        row.button->setAccessibleName(row.accessibleName);
        connect(row.button, &QPushButton::clicked, this, row.click);
    }

    HelpBox1 = new QScrollArea(PanelHelp);
    HelpBox1->setObjectName(QStringLiteral("HelpBox1"));
    HelpBox1->setGeometry(8, 40, 489, 233);
    HelpBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Lets the box take the focus by Tab and by click, which the wheel depends on: it moves the
    // text only while the focus is in the box.
    HelpBox1->setFocusPolicy(Qt::StrongFocus);
    HelpBox1->setAccessibleName(QStringLiteral("Help document, scrolled by the wheel"));
    // The box scrolls over its content: the field and its 4-pixel offset.
    constexpr QRect memoGeometry(4, 4, 461, 3136);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("xHelpContent1"));
    // QRect's right and bottom name the last pixel inside, hence the + 1: 4 + 461 - 1 = 464 gives
    // a width of 465, and 4 + 3136 - 1 = 3139 gives a height of 3140.
    content->setFixedSize(memoGeometry.right() + 1, memoGeometry.bottom() + 1);
    desktop::setColours(content, {.background = silver});
    HelpBox1->setWidget(content);

    // The field is made as tall as memoGeometry, far taller than the 233 pixels of the box, so
    // that HelpBox1 does the scrolling. A help text that outgrows this height would need a larger
    // rectangle, as the field has no bars.
    HelpMemo = makeHelpField(content, {.name = QStringLiteral("HelpMemo"), .rect = memoGeometry},
                             helpDocument(QStringLiteral(":/help/BoomerunHelp.txt")));
    HelpMemo->setAccessibleName(QStringLiteral("Help document"));
    QPalette memoPalette = HelpMemo->palette();
    memoPalette.setColor(QPalette::Base, cream);
    memoPalette.setColor(QPalette::Text, black);
    HelpMemo->setPalette(memoPalette);

    // The wheel moves the help text while the focus is in the box, wherever
    // the pointer is; without the focus there it leaves the text alone. The
    // text field has no scrolling of its own: its notches move the box too.
    wheelRouting_->routeOver(PanelHelp);
    for (QWidget* control : {static_cast<QWidget*>(HelpBox1), static_cast<QWidget*>(HelpMemo)})
        wheelRouting_->handleNotches(control, [this] { HelpBox1MouseWheelUp(); }, [this] { HelpBox1MouseWheelDown(); });

    PanelHelp->hide();
}

// May be called any number of times: only the first call builds the panel, and a null Panel_Info
// is the sign that this is still to be done. The panel is registered with coveredControls_ in the
// same step, so that controls it covers leave the focus chain.
void TFormCall::ensureInfoPanel()
{
    if (Panel_Info != nullptr)
        return;
    createInfoPanel();
    coveredControls_->addPanel(Panel_Info);
}

// Works as ensureInfoPanel does, with PanelHelp as the sign. Until it has run, HelpBox1, HelpMemo
// and the three help buttons must not be used.
void TFormCall::ensureHelpPanel()
{
    if (PanelHelp != nullptr)
        return;
    createHelpPanel();
    coveredControls_->addPanel(PanelHelp);
}

// Made on the first print and reused afterwards. The field is a child of the information panel, so
// that panel is created first if it is not there yet; the width of 541 decides where the printed
// lines break.
QPlainTextEdit* TFormCall::printCopy()
{
    if (MemoP == nullptr) {
        ensureInfoPanel();
        // The help document laid out for paper at this width in the window's
        // font, which is the printer's font too.
        MemoP = makeHelpField(Panel_Info, {.name = QStringLiteral("MemoP"), .rect = {8, 300, 541, 89}},
                              helpDocument(QStringLiteral(":/help/BoomerunHelpPrint.txt")));
        // Hidden explicitly, so that it does not appear along with its parent when the information
        // panel is shown.
        MemoP->hide();
    }
    return MemoP;
}

// Checks the call line and puts the window into its first state. The texts are set before perform
// runs, so that a window shown by the answer has its message or its error from the start.
void TFormCall::FormCreate()
{
    const relauncher::RunAnswer answer =
        run_.validate(relauncher::checkCallLine(run_.parameters(), common::ownExecutablePath()));
    if (const std::optional<relauncher::CallRejected>& rejected = run_.rejection())
        ErrorHalt(*rejected);
    else
        MessageTxt->setText(fromLocal8(run_.message()));
    if (!run_.rejection())
        describeWindow(StartTxt2->text(), MessageTxt->text());
    // For a rejected call ErrorHalt has run by now: the information panel exists with its error
    // line, and the focus is on Ok.
    perform(answer);
    // A rejected call has nothing to launch, so the old process is not watched for it.
    if (start_.handOver && !run_.rejection())
        watchOldInstance();
}

// Ends in one of two ways: the old process is gone already and OldInstanceEnded runs at once, or a
// notifier and waitBound_ are both set and the event loop goes on. Needs a hand-over, which
// FormCreate checks before the call.
void TFormCall::watchOldInstance()
{
    oldInstance_ = std::make_unique<common::OldInstance>(start_.handOver->callerPid, start_.handOver->callerStart);
    if (oldInstance_->hasEnded()) {
        OldInstanceEnded();
        return;
    }
    auto* notifier = new ProcessEndNotifier(oldInstance_->waitHandle(), this);
    connect(notifier, &ProcessEndNotifier::ended, this, &TFormCall::OldInstanceEnded);
    // Whichever comes first is reported first. With a wait of 5000 ms, an old process that ends
    // after 1200 ms stops this timer; one still running at 5000 ms makes it call
    // onWaitBoundReached.
    waitBound_->start(std::chrono::milliseconds(start_.handOver->waitMilliseconds));
}

void TFormCall::OldInstanceEnded()
{
    // Stopped before run_ is told, so that the bound cannot run out after the end was reported.
    // When the process was gone from the beginning the timer is not running, and stopping it does
    // nothing.
    waitBound_->stop();
    oldInstance_.reset();
    perform(run_.onOldInstanceEnded());
}

void TFormCall::watchStartedProgram()
{
    // Without a hand-over the time is 0, so the timer fires as soon as control is back in the
    // event loop, not within this call.
    settleTimer_->start(std::chrono::milliseconds(start_.handOver ? start_.handOver->settleMilliseconds : 0));
    // Without a handle to wait on, the end of the program cannot be noticed, and the settle timer
    // alone decides.
    if (!startedProgram_ || startedProgram_->waitHandle() < 0)
        return;
    auto* notifier = new ProcessEndNotifier(startedProgram_->waitHandle(), this);
    connect(notifier, &ProcessEndNotifier::ended, this, &TFormCall::StartedProgramEnded);
}

void TFormCall::StartedProgramEnded()
{
    // Without an end to report the settle timer keeps running, and its timeout answers instead.
    if (const std::optional<common::ProgramEnd> end = startedProgram_->end()) {
        // The program has ended within the settling time, so onSettled must not follow
        // onProgramEnded.
        settleTimer_->stop();
        perform(run_.onProgramEnded(*end));
    }
}

// Shows a failure that came after the call line was accepted. perform calls it after showPanels,
// so the panels already stand as run_ wants them; here only their texts, the close button and the
// focus change.
void TFormCall::FailureHalt()
{
    // Neither wait may report anything more once the run has failed.
    waitBound_->stop();
    settleTimer_->stop();
    MessageTxt->clear();
    StartTxt2->setText(QStringLiteral("Error - Program stopped."));
    StartTxt3->setText(QStringLiteral("Click the \"Error Close\" button."));
    BackErrBut->setIcon(desktop::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, this));
    BackErrBut->show();
    // The error panel's second line tells what failed, across the panel's width.
    ErrorTxt2->setGeometry(8, 108, 497, 24);
    ErrorTxt2->setText(fromLocal8(run_.failure()));
    describeWindow(StartTxt2->text(), errorPanelLine1 + QLatin1Char(' ') + ErrorTxt2->text());
    // Works only because showPanels has run before: Qt ignores setFocus on a disabled control.
    ErrorButOk->setFocus();
}

// Shows a call line that failed its checks. Unlike FailureHalt it runs before perform, and the
// reason goes to the information panel, while the error panel keeps its general text.
void TFormCall::ErrorHalt(const relauncher::CallRejected& rejected)
{
    // The information panel names the failed check on one of its three lines.
    ensureInfoPanel();
    // Whatever is neither A nor B lands on line C, so a new ErrorLine value needs its own case
    // here.
    QLabel* line = rejected.line == relauncher::ErrorLine::A   ? InfoErrBoxA
                   : rejected.line == relauncher::ErrorLine::B ? InfoErrBoxB
                                                               : InfoErrBoxC;
    line->setText(fromLocal8(rejected.text));
    line->raise();
    line->show();

    MessageTxt->clear();
    StartTxt2->setText(QStringLiteral("Error - Program stopped."));
    StartTxt3->setText(QStringLiteral("Click the \"Error Close\" button."));
    BackErrBut->setIcon(desktop::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, this));
    BackErrBut->show();

    // The error panel is what a screen reader announces, with the failed check.
    describeWindow(StartTxt2->text(), PanelError->accessibleDescription() + QLatin1Char(' ') + line->text());
    ErrorButOk->setFocus();
}

void TFormCall::describeWindow(const QString& headline, const QString& details)
{
    setAccessibleName(headline);
    setAccessibleDescription(details);
}

// The order of the steps matters. The timer stops before the panels change and starts only after
// that, so that building a panel takes no time from the countdown. The launch comes before
// settling, which watches the started program, and the shutdown is last. A field that is not set
// leaves its part of the window as it is.
void TFormCall::perform(const relauncher::RunAnswer& answer)
{
    using Timer = relauncher::RunAnswer::Timer;
    if (answer.windowVisible)
        setVisible(*answer.windowVisible);
    if (answer.timer == Timer::Stop)
        Timer1->stop();
    // Done before the panels are shown, so that the information panel does not appear with old or
    // empty fields.
    if (answer.fillInformation)
        fillInfoPanel();
    showPanels();
    // Has to follow showPanels: HelpBox1 does not exist until the help panel has been opened for
    // the first time.
    if (answer.helpToTop)
        HelpBox1->verticalScrollBar()->setValue(0);
    if (answer.timer == Timer::Start)
        Timer1->start();
    if (answer.failureHalt)
        FailureHalt();
    if (answer.launch) {
        // After a failed launch the rest of this answer no longer applies. Its settling and
        // shutdown are dropped, and the answer of onLaunchFailed is carried out in its place.
        if (!LaunchTarget()) {
            perform(run_.onLaunchFailed());
            return;
        }
        // Tells the outside that a program is running; runUntilWindowEnds uses it to keep the
        // process alive a moment longer. It is not emitted for a failed launch.
        emit programLaunched();
    }
    if (answer.settle)
        watchStartedProgram();
    if (answer.shutDown)
        ShutDown(*answer.shutDown);
}

// Gives null for the information and help panels until they are created, so a caller must either
// check the result or have the panel made first.
QWidget* TFormCall::panelWidget(relauncher::Panel panel) const
{
    switch (panel) {
    case relauncher::Panel::Start:
        return PanelStart;
    case relauncher::Panel::Error:
        return PanelError;
    case relauncher::Panel::Information:
        return Panel_Info;
    case relauncher::Panel::Help:
        return PanelHelp;
    }
    return nullptr;
}

// Brings the widgets into line with the panel stack of run_: creates what is needed, orders and
// shows it, then moves the focus and disables what is covered.
void TFormCall::showPanels()
{
    const relauncher::PanelStack& panels = run_.panels();
    // perform comes here for every answer, ticks included. Without this return each of them would
    // raise the panels and could move the focus again.
    if (panels == shownPanels_)
        return;
    shownPanels_ = panels;
    if (run_.shown(relauncher::Panel::Information))
        ensureInfoPanel();
    if (run_.shown(relauncher::Panel::Help))
        ensureHelpPanel();
    // Raised bottom to top, the last one raised covers the others.
    for (const relauncher::Panel panel : panels.order) {
        if (QWidget* widget = panelWidget(panel)) {
            widget->raise();
            widget->setVisible(run_.shown(panel));
        }
    }

    // Only the panel on top takes the keyboard and the pointer: a control the
    // user cannot see can neither hold the focus nor be pressed with Space. A
    // covered panel is disabled, so that the strips the help panel leaves of
    // the information panel take nothing either; a hidden one keeps its
    // controls' own states. The start panel stays enabled, as its title takes
    // clicks above the error panel; the controls a panel covers of it (its
    // button under the error panel, all of it under the others) are kept out
    // of the focus chain by coveredControls_.
    const relauncher::Panel top = run_.topPanel();
    QWidget* topWidget = panelWidget(top);
    // When the help opens over the information panel, the focus is still on the Help button below,
    // outside PanelHelp, so it moves to PanelHelp. A focus already inside the top panel is left
    // where it is. This comes before the disabling below, which would make Qt pick another control
    // itself.
    if (const QWidget* focused = focusWidget(); focused && focused != topWidget && !topWidget->isAncestorOf(focused))
        topWidget->setFocus();
    for (const relauncher::Panel panel : {relauncher::Panel::Error, relauncher::Panel::Information,
                                          relauncher::Panel::Help}) {
        // With the help over the information panel, the help is enabled and the information panel
        // disabled; an error panel that is not shown counts as enabled, ready for its next use.
        if (QWidget* widget = panelWidget(panel))
            widget->setEnabled(panel == top || !run_.shown(panel));
    }
}

// Shows the parameters as they arrived, not the values the run made of them, so that the user can
// see what the calling program really passed.
void TFormCall::fillInfoPanel()
{
    // perform calls this ahead of showPanels, so the panel may not exist yet.
    ensureInfoPanel();
    const relauncher::CallParameters& raw = run_.parameters();
    InfoSeeParam1->setText(fromLocal8(raw.program));
    InfoSeeParam2->setText(fromLocal8(raw.message));
    // The two buttons go together: when the run cannot be continued, Continue is disabled and the
    // other one offers only to close.
    InfoButGoOn->setEnabled(run_.continueEnabled());
    InfoButClose->setText(run_.continueEnabled() ? QStringLiteral("Cancel/Close") : QStringLiteral("Close Utility"));
    InfoSeeParam3->setText(fromLocal8(raw.visibility));
    InfoSeeParam4->setText(fromLocal8(raw.pauseCount));

    // Fixed width: a longer value is cut at the field's right edge.
    InfoSeeParam1->resize(paramFieldWidth, paramFieldHeight);
    InfoSeeParam2->resize(paramFieldWidth, paramFieldHeight);
}

// The window counts nothing itself: each tick goes to run_, whose answer says what follows.
void TFormCall::Timer1Timer()
{
    perform(run_.onTick());
}

// Starts the program and keeps the result in startedProgram_, which the settling watch and the run
// record use later. False makes perform report the failure to run_.
bool TFormCall::LaunchTarget()
{
    // The program started is the path that passed the checks, made absolute
    // when it was checked, and not split again from a quoted text: a path may
    // itself hold a double quote.
    launchedAt_ = std::chrono::steady_clock::now();
    // The case without a hand-over: no arguments, the directory Boomerun was started in, and no
    // restart mark. A hand-over replaces all three below, but not the path.
    common::ProgramStart programStart {run_.launchPath(), {}, start_.startDirectory, false};
    if (start_.handOver) {
        // Exactly as the old instance handed them over, in its directory.
        programStart.arguments = start_.handOver->arguments;
        programStart.workingDirectory = start_.handOver->workingDirectory;
        programStart.markRestarted = true;
    }
    startedProgram_ = common::startWatchedProgram(programStart);
    if (startedProgram_)
        return true;
    // The window shows nothing of it; whoever started Boomerun learns it from
    // the exit status and this line.
    std::fputs(relauncher::startFailureLine(run_.launchPath()).c_str(), stderr);
    return false;
}

void TFormCall::recordRun()
{
    using namespace std::chrono;
    // The wait ends at the launch attempt, or now if there was none. Begun at 0, launched at 3000
    // ms and closed at 3500 ms gives 3000; closed at 3500 ms without an attempt gives 3500.
    const steady_clock::time_point waitedUntil = launchedAt_.value_or(steady_clock::now());
    // Measured with the steady clock, which a change of the system time does not disturb; the
    // system clock's began goes into the record only as the moment of the start.
    const long long waited = duration_cast<milliseconds>(waitedUntil - start_.beganSteady).count();
    // Stays empty when no program was started, so that the record can tell this from a real
    // process number.
    std::optional<long long> pid;
    if (startedProgram_)
        pid = startedProgram_->pid();
    // A record that cannot be written is left out: the run goes on as it would.
    common::appendRunRecord(common::runRecordLine(run_.record(start_.began, waited, pid)));
}

// The record is written first, while the state of the run is still whole. The window was made
// without an owner that would delete it, and this can be called from one of its own slots, so it
// is deleted later and not here. The value of end becomes the exit status of the event loop.
void TFormCall::ShutDown(relauncher::RunEnd end)
{
    recordRun();
    deleteLater();
    QCoreApplication::exit(static_cast<int>(end));
}

// The click handlers from here to HelpButCloseClick hold no logic: what a click means in the
// present state is decided in run_, and perform carries it out.
void TFormCall::TitleTriggerClick()
{
    perform(run_.onTitleClick());
}

// Shared by Cancel/Close on the information panel, Error Close on the start panel and Ok on the
// error panel; run_ has to tell from its own state which kind of end this is.
void TFormCall::InfoButCloseClick()
{
    perform(run_.onClose());
}

void TFormCall::InfoButGoOnClick()
{
    perform(run_.onContinue());
}

// Called from eventFilter, not by a signal: a plain panel has no click signal to connect.
void TFormCall::Panel_InfoClick()
{
    perform(run_.onInfoBackgroundClick());
}

void TFormCall::InfoButHelpClick()
{
    perform(run_.onHelp());
}

void TFormCall::HelpButCloseClick()
{
    perform(run_.onCloseHelp());
}

void TFormCall::HelpBox1MouseWheelDown()
{
    QScrollBar* bar = HelpBox1->verticalScrollBar();
    // The scroll bar keeps the value within its range, so a notch at the end of the text, or at
    // its top in the method below, changes nothing.
    bar->setValue(bar->value() + desktop::WheelRouting::notchDistance);
}

void TFormCall::HelpBox1MouseWheelUp()
{
    QScrollBar* bar = HelpBox1->verticalScrollBar();
    bar->setValue(bar->value() - desktop::WheelRouting::notchDistance);
}

void TFormCall::HelpButSaveClick()
{
    // Takes the focus off the button before the dialog opens, so that a Space or Enter pressed
    // after it has closed does not open it again.
    PanelHelp->setFocus();
    auto* dialog = new TFormSave(this, HelpMemo->toPlainText());
    connect(dialog, &TFormSave::helpFileSaved, this, &TFormCall::HelpFileSaved);
    // Runs an event loop of its own until the dialog closes, so the window's timers and
    // HelpFileSaved can run before this line returns.
    dialog->exec();
}

void TFormCall::HelpFileSaved()
{
    ++saveCount_;
    // Built anew from the plain caption each time; adding to the button's present text would give
    // "[1] [2]".
    HelpButSave->setText(withCount(QStringLiteral(" Save to File"), saveCount_));
}

void TFormCall::HelpButPrintClick()
{
    PrintHelp();
}

void TFormCall::PrintHelp()
{
    // The text printed is the separate paper version, not the one on screen, and its lines are
    // taken as the hidden field has wrapped them.
    const QPlainTextEdit* paperCopy = printCopy();
    // One print at a time: the button waits for the printer's answer, which
    // may come later while the window goes on.
    HelpButPrint->setEnabled(false);
    // An empty failure text means that the print succeeded. The button is enabled again in both
    // cases, but only a success raises the count; a failure shows its text in a box.
    printer_(*this, paperCopy->font(), desktop::laidOutLines(*paperCopy), [this](const std::string& failure) {
        HelpButPrint->setEnabled(true);
        if (!failure.empty()) {
            desktop::showDefaultErrorBox(this, failure);
            return;
        }
        ++printCount_;
        HelpButPrint->setText(withCount(QStringLiteral(" Print"), printCount_));
    });
}

// True means that the key is used up and the focused control does not see it. Other keys give
// false, so Tab, Space and Enter work in the controls as usual.
bool TFormCall::FormKeyDown(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        perform(run_.onEscape());
        return true;
    case Qt::Key_F1:
        // run_ is told whether the window is visible, since it does not know the widget's state
        // itself.
        perform(run_.onF1(isVisible()));
        return true;
    default:
        return false;
    }
}

// Installed on the application and on the information panel, so it sees the events of every object
// in the program and has to pick out its own.
bool TFormCall::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Key presses also pass through objects that are not widgets, such as the native window;
        // the cast gives null for these, and they go on unhandled.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A dialog is a window of its own, so Escape in the save dialog closes that dialog and
        // does not reach run_.
        if (widget && widget->window() == this)
            return FormKeyDown(static_cast<const QKeyEvent&>(*event));
    }
    // Before the information panel exists Panel_Info is null, which matches no watched object, so
    // nothing below touches it.
    if (watched == Panel_Info && event->type() == QEvent::MouseButtonRelease) {
        const auto& click = static_cast<const QMouseEvent&>(*event);
        const QPoint position = click.position().toPoint();
        // Only a left click on bare background counts. The panel also receives releases outside
        // its area, after a press inside it, and those that its labels pass up; the first fail the
        // rect test, the second the childAt test.
        if (click.button() == Qt::LeftButton && Panel_Info->rect().contains(position) &&
            !Panel_Info->childAt(position)) {
            Panel_InfoClick();
            // The application's filter runs before the panel's own, and true ends the delivery
            // there, so that one click is not handled twice.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
