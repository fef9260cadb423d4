/*
 * Draws the window that counts down to starting another program, and leaves the decisions to run_,
 * which holds the state of the run. Timer ticks, Esc, F1 and the clicks that steer the run call a
 * method of run_, and perform() applies the answer it returns to the window, the timer, the
 * panels, the launch and the exit. The constructor builds the start and error panels. The
 * information and help panels are built when first needed, so their pointers, and those of the
 * controls on them, must not be used before ensureInfoPanel() or ensureHelpPanel() has run.
 */
#include "relauncher/UnitCall.h"

#include "relauncher/CallLineCheck.h"
#include "relauncher/ClickLabel.h"
#include "relauncher/HelpText.h"
#include "relauncher/StartFailure.h"
#include "relauncher/UnitSave.h"

#include "platform/DefaultErrorBox.h"
#include "platform/FieldLines.h"
#include "platform/NamedColours.h"
#include "platform/SystemFont.h"
#include "platform/ThemeIcon.h"

#include "common/CallLineRules.h"
#include "common/Launch.h"
#include "common/OwnPath.h"
#include "common/ProcessParameters.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

#include <cstdio>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using namespace platform::colours;

const QColor startBlue(0, 128, 192);

// The width to which the information panel narrows its two long fields.
constexpr int paramFieldWidth = 454;
constexpr int paramFieldHeight = 24;
constexpr int paramScrollRange = 4000;
// How far one wheel notch moves the help text, and what a notch is worth.
constexpr int helpWheelStep = 20;
// Qt counts 120 units of wheel angle to a notch; HelpBox1MouseWheel() adds up smaller movements
// until they reach it.
constexpr int wheelNotch = QWheelEvent::DefaultDeltasPerStep;

// Decodes text in the local 8-bit encoding for display. The length is passed along so that a zero
// byte inside the text does not end it early.
QString fromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QFont sansFont()
{
    return platform::systemFont(QFont::SansSerif, 8);
}

// A size and weight only: the family comes from the window's font.
QFont pixelFont(int pixelSize, bool bold)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// A child widget normally lets its parent show through, so the new background colour has no effect
// until the widget is told to fill itself.
void paint(QWidget* widget, const QColor& background)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The geometry is relative to the parent: PanelStart at (5, 5) inside PanelBase at (1, 1) lies at
// (6, 6) in the window.
QFrame* makePanel(QWidget* parent, const char* name, const QRect& geometry, const QColor& background)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(geometry);
    paint(panel, background);
    return panel;
}

// A label showing its text as typed: plain text, no mnemonic, no wrapping.
template <typename Label = QLabel>
Label* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                 const QColor& colour, const QFont& font, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    // Label must be constructible from a parent alone, as ClickLabel is through the constructors
    // it inherits from QLabel.
    auto* label = new Label(parent);
    label->setObjectName(QLatin1String(name));
    // Holds for later setText() calls too: a call-line value that contains tags is shown literally
    // instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setText(text);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setAlignment(alignment);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry,
                        const QIcon& glyph = {})
{
    auto* button = new QPushButton(glyph, text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

// One copy of the help document, as a multi-line field holds it.
QString helpDocument(const QString& resource)
{
    // Both callers pass a ":" path, a resource built into the program, so a failed open means a
    // faulty build and not a user's mistake; qFatal() ends the process.
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("The help document %s is missing from the program", qPrintable(resource));
    return fromLocal(relauncher::fieldTextOf(file.readAll().toStdString()));
}

// A word-wrapping multi-line field without scroll bars of its own, its tabs
// eight average characters apart.
QPlainTextEdit* makeHelpField(QWidget* parent, const char* name, const QRect& geometry, const QString& text)
{
    auto* field = new QPlainTextEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    field->setFont(sansFont());
    // Measured after setFont(), because the metrics are those of the font just set. An average
    // width of 6 pixels, for example, puts the tab stops 48 pixels apart.
    field->setTabStopDistance(8 * field->fontMetrics().averageCharWidth());
    field->setPlainText(text);
    return field;
}

// Parameters 1 to 4 of the call line, as they arrived.
relauncher::CallParameters callParametersOf(const std::vector<std::string>& callParameters)
{
    return {common::parameterAt(callParameters, 1), common::parameterAt(callParameters, 2),
            common::parameterAt(callParameters, 3), common::parameterAt(callParameters, 4)};
}

}  // namespace

// The order of the steps matters. The timer and the first two panels have to exist before
// FormCreate(), which writes into their labels and whose answer may start the timer and show or
// stack the panels.
TFormCall::TFormCall(const std::vector<std::string>& callParameters, platform::PrinterOpener openPrinter,
                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      run_(callParametersOf(callParameters)),
      openPrinter_(std::move(openPrinter))
{
    setObjectName(QStringLiteral("FormCall"));
    setWindowTitle(QStringLiteral("  Starts a program defined in the calling parameter strings."));
    setFixedSize(534, 308);
    paint(this, skyBlue);

    // Made here but not started: perform() starts and stops it as the answers from run_ ask.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(common::call_line::tickMilliseconds);
    // Qt's default coarse timer may stray by about 5 percent of its interval, and over a countdown
    // of many ticks that would add up.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TFormCall::Timer1Timer);

    PanelBase = makePanel(this, "PanelBase", QRect(1, 1, 531, 307), skyBlue);
    PanelBase->setFrameStyle(QFrame::Panel | QFrame::Raised);
    createStartPanel();
    createErrorPanel();

    // Centres the window in the area that taskbars leave free. With 1920 by 1040 pixels free from
    // (0, 0), the centre (959, 519) less the window's own (266, 153) puts the top left corner at
    // (693, 366).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The window takes the key presses before the focused control does.
    qApp->installEventFilter(this);

    FormCreate();
    // The first look-up of the system's font family loads the whole font
    // database. The countdown is already running by now, so the pause does not
    // wait for it; every control takes the family from here.
    setFont(sansFont());
}

void TFormCall::createStartPanel()
{
    PanelStart = makePanel(PanelBase, "PanelStart", QRect(5, 5, 521, 297), startBlue);

    const QString title = QStringLiteral("The Boomerun developers");
    makeLabel(PanelStart, "xStartTitle1", title, QRect(24, 24, 495, 33), white, pixelFont(24, true));
    // The maroon copy, a little lower and to the left, lies above the white one:
    // together they draw a shadowed title, and this copy takes the clicks.
    TitleTrigger = makeLabel<ClickLabel>(PanelStart, "TitleTrigger", title, QRect(23, 26, 480, 33), maroon,
                                         pixelFont(24, true));
    connect(TitleTrigger, &ClickLabel::clicked, this, &TFormCall::TitleTriggerClick);

    // Made before the texts and the button, because siblings made later are stacked above earlier
    // ones: those controls lie on top of this box.
    auto* frame = new QFrame(PanelStart);
    frame->setObjectName(QStringLiteral("xStartShape1"));
    frame->setGeometry(4, 106, 513, 157);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(166, 202, 240);"
                                        " border: 2px solid rgb(128, 0, 0); }"));

    const Qt::Alignment centred = Qt::AlignCenter;
    StartTxt2 = makeLabel(PanelStart, "StartTxt2", QStringLiteral("The program is restarting."),
                          QRect(41, 112, 433, 24), white, pixelFont(19, true), centred);
    MessageTxt = makeLabel(PanelStart, "MessageTxt", QString(), QRect(8, 168, 505, 33), white, pixelFont(19, true),
                           centred);
    StartTxt3 = makeLabel(PanelStart, "StartTxt3", QStringLiteral("Please wait ..."), QRect(41, 232, 433, 24), white,
                          pixelFont(16, true), centred);

    BackErrBut = makeButton(PanelStart, "BackErrBut", QStringLiteral(" Error Close"), QRect(201, 172, 113, 25));
    // Shares its place with MessageTxt, which covers y 168 to 200 while the button covers 172 to
    // 196. ErrorHalt() therefore clears that text when it shows the button.
    BackErrBut->hide();
    connect(BackErrBut, &QPushButton::clicked, this, &TFormCall::InfoButCloseClick);
}

void TFormCall::createErrorPanel()
{
    // Begins below the title: in PanelBase the TitleTrigger label ends at 5 + 26 + 33 = 64 and
    // this panel starts at 69, so the title can still be clicked while the error is shown.
    PanelError = makePanel(PanelBase, "PanelError", QRect(9, 69, 513, 209), silver);
    PanelError->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* hatch = new QFrame(PanelError);
    hatch->setObjectName(QStringLiteral("xErrShape1"));
    hatch->setGeometry(25, 19, 459, 174);
    hatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette hatchPalette = hatch->palette();
    // The pattern brush paints just the crossing maroon lines; between them the silver of the
    // panel shows through.
    hatchPalette.setBrush(QPalette::Window, QBrush(maroon, Qt::DiagCrossPattern));
    hatchPalette.setColor(QPalette::WindowText, maroon);
    hatch->setPalette(hatchPalette);
    hatch->setAutoFillBackground(true);

    // Gives a label a silver ground of its own, so that the hatching does not run through its
    // text.
    const auto onSilver = [](QLabel* label) {
        paint(label, silver);
        return label;
    };
    onSilver(makeLabel(PanelError, "xErrTitle1", QStringLiteral("Error"), QRect(211, 32, 91, 33), maroon,
                       pixelFont(24, true), Qt::AlignCenter));
    onSilver(makeLabel(PanelError, "xErrTxt1",
                       QStringLiteral("An error has prevented the operation from being completed."),
                       QRect(8, 80, 497, 24), maroon, pixelFont(16, false), Qt::AlignCenter));
    onSilver(makeLabel(PanelError, "xErrTxt2", QStringLiteral("Incorrect parameters"), QRect(166, 108, 181, 24),
                       maroon, pixelFont(16, false), Qt::AlignCenter));

    // Lies over the whole hatched box, title included, and swallows every
    // click on it, so that only the Ok button reacts.
    auto* mask = new QLabel(PanelError);
    mask->setObjectName(QStringLiteral("xErrMask1"));
    mask->setGeometry(24, 16, 460, 177);
    // A mouse event that a label ignores would otherwise climb to its parent; this attribute ends
    // it at the mask.
    mask->setAttribute(Qt::WA_NoMousePropagation);

    // Made after the mask and so stacked above it, which is what keeps the Ok button clickable.
    auto* okBox = makePanel(PanelError, "xErrBox1", QRect(214, 142, 85, 37), silver);
    okBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ErrorButOk = makeButton(okBox, "ErrorButOk", QStringLiteral("Ok"), QRect(5, 6, 75, 25));
    connect(ErrorButOk, &QPushButton::clicked, this, &TFormCall::InfoButCloseClick);

    PanelError->hide();
}

void TFormCall::createInfoPanel()
{
    Panel_Info = makePanel(PanelBase, "Panel_Info", QRect(5, 5, 521, 297), silver);
    Panel_Info->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Clicks on the panel's own background close it (Panel_InfoClick).
    Panel_Info->installEventFilter(this);

    makeLabel(Panel_Info, "xInfoTitle1", QStringLiteral("Boomerun  -  Information"), QRect(8, 6, 505, 24), navy,
              pixelFont(16, true), Qt::AlignCenter);

    // The three error lines share one strip at y 33 and start hidden; ErrorHalt() fills in and
    // shows the one that applies.
    const auto errorLine = [this](const char* name, const QString& text, const QRect& geometry) {
        QLabel* line = makeLabel(Panel_Info, name, text, geometry, maroon, sansFont(), Qt::AlignCenter);
        line->setFrameStyle(QFrame::Panel | QFrame::Raised);
        paint(line, silver);
        line->hide();
        return line;
    };
    InfoErrBoxA = errorLine("InfoErrBoxA", QStringLiteral("This program does not exist."), QRect(162, 33, 193, 19));
    InfoErrBoxB = errorLine("InfoErrBoxB", QStringLiteral("??? characters exceeds the maximum of 78"),
                            QRect(114, 33, 289, 19));
    InfoErrBoxC = errorLine("InfoErrBoxC",
                            QStringLiteral("Error  -  this program is calling it's self  -  loop danger."),
                            QRect(110, 33, 345, 19));

    // Parameters 1 and 2: a field in a box that scrolls over a wide range, so
    // that only the field's own width limits what is seen.
    const auto longParameterBox = [this](const char* boxName, const QString& caption, const char* scrollName,
                                         const char* fieldName, int top) {
        auto* box = new QGroupBox(caption, Panel_Info);
        box->setObjectName(QLatin1String(boxName));
        box->setGeometry(8, top, 505, 62);
        auto* scroll = new QScrollArea(box);
        scroll->setObjectName(QLatin1String(scrollName));
        scroll->setGeometry(8, 17, 489, 42);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Has no parent yet: setWidget() below hands it to the scroll area, which owns it from
        // then on.
        auto* range = new QWidget;
        range->setFixedSize(paramScrollRange, paramFieldHeight);
        paint(range, silver);
        scroll->setWidget(range);
        QLabel* field = makeLabel(range, fieldName, QString(), QRect(2, 0, paramFieldWidth, paramFieldHeight), black,
                                  sansFont());
        // The box is returned along with the field because the second parameter puts its "Message"
        // legend on it; the first parameter uses the field alone.
        return std::pair{box, field};
    };
    InfoSeeParam1 = longParameterBox("xInfoBox1", QStringLiteral("Param1"), "xInfoScroll1", "InfoSeeParam1", 56).second;
    QGroupBox* messageBox = nullptr;
    std::tie(messageBox, InfoSeeParam2) =
        longParameterBox("xInfoBox2", QStringLiteral("Param2"), "xInfoScroll2", "InfoSeeParam2", 122);
    auto* messageLegend = makeLabel(messageBox, "xInfoLegend2", QStringLiteral("Message"), QRect(430, 0, 60, 16),
                                    black, sansFont(), Qt::AlignCenter);
    paint(messageLegend, silver);

    // Parameters 3 and 4: short fields shown in full.
    const auto shortParameterBox = [this](const char* boxName, const QString& caption, const char* legendName,
                                          const QString& legend, const char* fieldName, int left) {
        auto* box = new QGroupBox(caption, Panel_Info);
        box->setObjectName(QLatin1String(boxName));
        box->setGeometry(left, 188, 250, 68);
        makeLabel(box, legendName, legend, QRect(8, 17, 234, 16), black, sansFont());
        QLabel* field = makeLabel(box, fieldName, QString(), QRect(64, 36, 121, 25), black, sansFont(), Qt::AlignCenter);
        field->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return field;
    };
    InfoSeeParam3 = shortParameterBox("xInfoBox3", QStringLiteral("Param3"), "xInfoLegend3",
                                      QStringLiteral("Visible  0=false, 1=true [string] "), "InfoSeeParam3", 8);
    InfoSeeParam4 = shortParameterBox("xInfoBox4", QStringLiteral("Param4"), "xInfoLegend4",
                                      QStringLiteral("Pause count                    [string] "), "InfoSeeParam4", 263);

    InfoButClose = makeButton(Panel_Info, "InfoButClose", QStringLiteral("Cancel/Close"), QRect(36, 263, 113, 27),
                              platform::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCancelButton, this));
    InfoButClose->setToolTip(QStringLiteral("Close All.            "));
    connect(InfoButClose, &QPushButton::clicked, this, &TFormCall::InfoButCloseClick);

    InfoButHelp = makeButton(Panel_Info, "InfoButHelp", QStringLiteral(" Help"), QRect(204, 263, 113, 27),
                             platform::themeIcon(QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton, this));
    connect(InfoButHelp, &QPushButton::clicked, this, &TFormCall::InfoButHelpClick);

    InfoButGoOn = makeButton(Panel_Info, "InfoButGoOn", QStringLiteral(" Continue"), QRect(372, 263, 113, 27),
                             platform::themeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward, this));
    InfoButGoOn->setToolTip(QStringLiteral("Return to program.  "));
    connect(InfoButGoOn, &QPushButton::clicked, this, &TFormCall::InfoButGoOnClick);


    // Starts hidden, since ErrorHalt() and printCopy() may build this panel just to write on it or
    // to hang a child from it. Whether it is seen is settled in showPanels().
    Panel_Info->hide();
}

void TFormCall::createHelpPanel()
{
    PanelHelp = makePanel(PanelBase, "PanelHelp", QRect(11, 16, 504, 281), silver);
    PanelHelp->setFrameStyle(QFrame::Panel | QFrame::Raised);

    HelpButSave = makeButton(PanelHelp, "HelpButSave", QStringLiteral(" Save to File"), QRect(12, 8, 135, 25),
                             platform::themeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton, this));
    connect(HelpButSave, &QPushButton::clicked, this, &TFormCall::HelpButSaveClick);
    HelpButPrint = makeButton(PanelHelp, "HelpButPrint", QStringLiteral(" Print"), QRect(185, 8, 135, 25),
                              platform::themeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon, this));
    connect(HelpButPrint, &QPushButton::clicked, this, &TFormCall::HelpButPrintClick);
    HelpButClose = makeButton(PanelHelp, "HelpButClose", QStringLiteral(" Close Help"), QRect(358, 8, 135, 25),
                              platform::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, this));
    connect(HelpButClose, &QPushButton::clicked, this, &TFormCall::HelpButCloseClick);

    HelpBox1 = new QScrollArea(PanelHelp);
    HelpBox1->setObjectName(QStringLiteral("HelpBox1"));
    HelpBox1->setGeometry(8, 40, 489, 233);
    HelpBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    HelpBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The box must be able to hold the focus, because HelpBox1MouseWheel() scrolls while the focus
    // is on it or inside it.
    HelpBox1->setFocusPolicy(Qt::StrongFocus);
    // The box scrolls over its content: the field and its 4-pixel offset.
    constexpr QRect memoGeometry(4, 4, 461, 3136);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("xHelpContent1"));
    // QRect::right() is the last pixel inside, 4 + 461 - 1 = 464, so adding 1 gives a width of
    // 465; the height comes to 3140 in the same way.
    content->setFixedSize(memoGeometry.right() + 1, memoGeometry.bottom() + 1);
    paint(content, silver);
    HelpBox1->setWidget(content);

    // The field has no scroll bars and HelpBox1 does the scrolling, so a longer help text needs a
    // taller memoGeometry to stay within reach.
    HelpMemo = makeHelpField(content, "HelpMemo", memoGeometry, helpDocument(QStringLiteral(":/help/BoomerunHelp.txt")));
    QPalette memoPalette = HelpMemo->palette();
    memoPalette.setColor(QPalette::Base, cream);
    memoPalette.setColor(QPalette::Text, black);
    HelpMemo->setPalette(memoPalette);

    PanelHelp->hide();
}

// Builds the panel on the first call and does nothing on later ones, so code that is about to use
// the panel's controls can call it without asking whether they exist.
void TFormCall::ensureInfoPanel()
{
    if (Panel_Info == nullptr)
        createInfoPanel();
}

void TFormCall::ensureHelpPanel()
{
    if (PanelHelp == nullptr)
        createHelpPanel();
}

// Made at the first print and then kept. It stays hidden, below the lower edge of its 297-pixel
// parent, and serves for its font and line breaks, which PrintHelp() reads.
QPlainTextEdit* TFormCall::printCopy()
{
    if (MemoP == nullptr) {
        ensureInfoPanel();
        // The help document laid out for paper at this width in the window's
        // font, which is the printer's font too.
        MemoP = makeHelpField(Panel_Info, "MemoP", QRect(8, 300, 541, 89),
                              helpDocument(QStringLiteral(":/help/BoomerunHelpPrint.txt")));
        MemoP->hide();
    }
    return MemoP;
}

void TFormCall::FormCreate()
{
    // The program's own path goes into the check so that a call line naming this very program can
    // be recognised, the case the text of InfoErrBoxC describes.
    const relauncher::RunAnswer answer =
        run_.validate(relauncher::checkCallLine(run_.parameters(), common::ownExecutablePath()));
    if (const std::optional<relauncher::CallRejected>& rejected = run_.rejection())
        ErrorHalt(*rejected);
    else
        MessageTxt->setText(fromLocal(run_.message()));
    // Comes last because the answer may show the window: by then either the message or the error
    // texts are in place.
    perform(answer);
}

// Changes texts and controls only. Which panel lies on top and whether the timer runs follow from
// the answer that FormCreate() performs afterwards.
void TFormCall::ErrorHalt(const relauncher::CallRejected& rejected)
{
    // The information panel names the failed check on one of its three lines.
    ensureInfoPanel();
    // Any line other than A or B falls to the third box.
    QLabel* line = rejected.line == relauncher::ErrorLine::A   ? InfoErrBoxA
                   : rejected.line == relauncher::ErrorLine::B ? InfoErrBoxB
                                                               : InfoErrBoxC;
    line->setText(fromLocal(rejected.text));
    line->raise();
    line->show();

    MessageTxt->clear();
    StartTxt2->setText(QStringLiteral("Error - Program stopped."));
    StartTxt3->setText(QStringLiteral("Click the \"Error Close\" button."));
    BackErrBut->setIcon(platform::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, this));
    BackErrBut->show();
}

// Applies one answer from run_ in a fixed order. The timer is stopped before the panels change and
// started after them, so that a new interval begins once the display work is done. Launch and
// shutdown come at the end, as either may finish the run.
void TFormCall::perform(const relauncher::RunAnswer& answer)
{
    using Timer = relauncher::RunAnswer::Timer;
    // An empty optional leaves the window as it is, while one holding false hides it, so the test
    // is for presence and the value is read separately.
    if (answer.windowVisible)
        setVisible(*answer.windowVisible);
    if (answer.timer == Timer::Stop)
        Timer1->stop();
    if (answer.fillInformation)
        fillInfoPanel();
    showPanels();
    // Has to follow showPanels(), which builds the help panel, and HelpBox1 with it, when it is
    // first shown.
    if (answer.helpToTop)
        HelpBox1->verticalScrollBar()->setValue(0);
    if (answer.timer == Timer::Start)
        Timer1->start();
    if (answer.launch) {
        if (!LaunchTarget()) {
            // A failed launch replaces the rest of this answer: run_ supplies a new one, and
            // returning here keeps the old answer's shutdown from being carried out as well.
            perform(run_.onLaunchFailed());
            return;
        }
        // Emitted before ShutDown(), so that runWindow() has noted the launch by the time its
        // event loop ends.
        emit programLaunched();
    }
    if (answer.shutDown)
        ShutDown(*answer.shutDown);
}

// Gives null for an information or help panel that has not been built yet, which is why the loops
// in showPanels() test the result.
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

void TFormCall::showPanels()
{
    const relauncher::PanelStack& panels = run_.panels();
    // An unchanged stack is left alone, so an answer that moves no panel causes no restacking and
    // no change of focus.
    if (panels == shownPanels_)
        return;
    shownPanels_ = panels;
    // Panels about to be shown are built here. One that is neither built nor shown stays unbuilt,
    // and the loops below pass over it.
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

    // Only the panel on top takes the keyboard: a control the user cannot see
    // can neither hold the focus nor be pressed with Space. The start panel
    // stays enabled, as its title takes clicks above the error panel; its one
    // button lies under the error panel whenever it is shown.
    const relauncher::Panel top = run_.topPanel();
    // Used without a null test, which relies on run_ naming as top a panel that it also reports as
    // shown: those have been built above.
    QWidget* topWidget = panelWidget(top);
    // The focus moves before the loop below disables the covered panels, because Qt would
    // otherwise pass the focus of a disabled control to the next one in the tab order. A focus
    // already inside the top panel is left where it is.
    if (const QWidget* focused = focusWidget(); focused && focused != topWidget && !topWidget->isAncestorOf(focused))
        topWidget->setFocus();
    for (const relauncher::Panel panel : {relauncher::Panel::Error, relauncher::Panel::Information,
                                          relauncher::Panel::Help}) {
        if (QWidget* widget = panelWidget(panel))
            widget->setEnabled(panel == top);
    }
    // The loop above does not disable the start panel, so its button is taken out of the tab order
    // instead while another panel lies on top.
    BackErrBut->setFocusPolicy(top == relauncher::Panel::Start ? Qt::StrongFocus : Qt::NoFocus);
}

void TFormCall::fillInfoPanel()
{
    // perform() fills the panel before it calls showPanels(), so this may be the first use of it.
    ensureInfoPanel();
    // These are the values given to the check and not its results, so a refused call line can be
    // read here as it was typed.
    const relauncher::CallParameters& raw = run_.parameters();
    InfoSeeParam1->setText(fromLocal(raw.program));
    InfoSeeParam2->setText(fromLocal(raw.message));
    InfoButGoOn->setEnabled(run_.continueEnabled());
    InfoButClose->setText(fromLocal(run_.closeCaption()));
    InfoSeeParam3->setText(fromLocal(raw.visibility));
    InfoSeeParam4->setText(fromLocal(raw.pauseCount));

    // Fixed width: a longer value is cut at the field's right edge.
    InfoSeeParam1->resize(paramFieldWidth, paramFieldHeight);
    InfoSeeParam2->resize(paramFieldWidth, paramFieldHeight);
}

void TFormCall::Timer1Timer()
{
    perform(run_.onTick());
}

bool TFormCall::LaunchTarget()
{
    // The program started is the path that passed the checks, made absolute
    // when it was checked, and not split again from a quoted text: a path may
    // itself hold a double quote.
    if (common::launchProgram(run_.launchPath()))
        return true;
    // The window shows nothing of it; whoever started Boomerun learns it from
    // the exit status and this line.
    std::fputs(relauncher::startFailureLine(run_.launchPath()).c_str(), stderr);
    return false;
}

void TFormCall::ShutDown(relauncher::RunEnd end)
{
    // The form deletes itself, so it must be created with new, as runBoomerun() does. The deletion
    // is deferred because the callers are still running inside the form's own methods.
    deleteLater();
    // The number behind the enum value becomes what application.exec() returns in runWindow(), and
    // from there the exit status.
    QCoreApplication::exit(static_cast<int>(end));
}

// Like the short handlers that follow, this reports the click and nothing more: run_ decides from
// its state what it means, so a change of behaviour belongs there.
void TFormCall::TitleTriggerClick()
{
    perform(run_.onTitleClick());
}

// Shared by the "Error Close", "Ok" and "Cancel/Close" buttons, which run_ therefore cannot tell
// apart.
void TFormCall::InfoButCloseClick()
{
    perform(run_.onClose());
}

void TFormCall::InfoButGoOnClick()
{
    perform(run_.onContinue());
}

// Called from eventFilter(), as a plain QFrame has no clicked signal to connect.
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
    // setValue() keeps the value within the bar's range, so neither end needs a check here or in
    // the method below.
    bar->setValue(bar->value() + helpWheelStep);
}

void TFormCall::HelpBox1MouseWheelUp()
{
    QScrollBar* bar = HelpBox1->verticalScrollBar();
    bar->setValue(bar->value() - helpWheelStep);
}

// Returns true when the event was taken, even if the movement was too small to scroll. PanelHelp
// must exist; eventFilter() tests that before calling.
bool TFormCall::HelpBox1MouseWheel(const QWheelEvent& event)
{
    // The notches go to the control with the focus and up through its parents:
    // they reach the box only while the focus is on it or inside it.
    const QWidget* focused = focusWidget();
    if (!PanelHelp->isVisible() || !focused || (focused != HelpBox1 && !HelpBox1->isAncestorOf(focused)))
        return false;
    // Fine-grained wheels and touchpads send parts of a notch. Three deltas of 50 add up to 150,
    // which scrolls up one step of 20 pixels and leaves 30 for the next event; a delta of -130
    // from zero scrolls down once and leaves -10. After the loops the remainder is always smaller
    // than a notch.
    wheelRemainder_ += event.angleDelta().y();
    for (; wheelRemainder_ >= wheelNotch; wheelRemainder_ -= wheelNotch)
        HelpBox1MouseWheelUp();
    for (; wheelRemainder_ <= -wheelNotch; wheelRemainder_ += wheelNotch)
        HelpBox1MouseWheelDown();
    return true;
}

void TFormCall::HelpButSaveClick()
{
    // Takes the focus off the button, so that pressing Space after the dialog has closed does not
    // press Save again.
    PanelHelp->setFocus();
    // The field is not read-only, so the text handed over includes whatever the user has typed
    // into it.
    auto* dialog = new TFormSave(this, HelpMemo->toPlainText());
    // The result of exec() is not looked at: a finished save is learned from this signal alone.
    connect(dialog, &TFormSave::helpFileSaved, this, &TFormCall::HelpFileSaved);
    dialog->exec();
}

void TFormCall::HelpFileSaved()
{
    // The state changes first, because the caption set next is read back from it.
    run_.onSaveDone();
    HelpButSave->setText(fromLocal(run_.saveCaption()));
}

void TFormCall::HelpButPrintClick()
{
    PrintHelp();
}

void TFormCall::PrintHelp()
{
    // Font and lines come from the same copy, since breaks laid out for one font would not suit
    // another. Edits made in HelpMemo do not reach the paper.
    const QPlainTextEdit* paperCopy = printCopy();
    const std::string failure =
        platform::printTextLines(openPrinter_, paperCopy->font(), platform::laidOutLines(*paperCopy));
    // An empty text means that the job was sent. After a failure the method returns early, so run_
    // is not told of a print and the button keeps its caption.
    if (!failure.empty()) {
        platform::showDefaultErrorBox(this, failure);
        return;
    }
    run_.onPrintDone();
    HelpButPrint->setText(fromLocal(run_.printCaption()));
}

// True means that the key has been used and goes no further; with false it travels on to the
// focused control, so typing and Tab work as usual.
bool TFormCall::FormKeyDown(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        perform(run_.onEscape());
        return true;
    case Qt::Key_F1:
        perform(run_.onF1(isVisible()));
        return true;
    default:
        return false;
    }
}

// Serves two installations: on the application, where it sees the events of all objects in the GUI
// thread, and on Panel_Info. Each branch therefore first checks whom the event is for, and
// returning true stops the event.
bool TFormCall::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Qt delivers a key to the native window object before the focused widget. The cast gives
        // null for the former, so a key press is not acted on twice.
        const auto* widget = qobject_cast<QWidget*>(watched);
        // A dialog is its own window(), so its Esc and F1 are left to it.
        if (widget && widget->window() == this)
            return FormKeyDown(static_cast<const QKeyEvent&>(*event));
    }
    // Only the help panel's text scrolls with the wheel; before that panel
    // exists, the wheel has nothing to move.
    if (event->type() == QEvent::Wheel && PanelHelp != nullptr) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            if (HelpBox1MouseWheel(static_cast<const QWheelEvent&>(*event)))
                return true;
            // Under the pointer but without the focus, the help text stays put.
            if (widget == HelpBox1 || HelpBox1->isAncestorOf(widget))
                return true;
        }
    }
    // Before the panel is built the pointer is null and cannot equal watched, so this needs no
    // separate test.
    if (watched == Panel_Info && event->type() == QEvent::MouseButtonRelease) {
        const auto& click = static_cast<const QMouseEvent&>(*event);
        // A label ignores the mouse, and Qt then offers the event to its parent with the position
        // converted. A release over a label thus arrives as the panel's own, and childAt() tells
        // it from one on the bare background.
        const QPoint position = click.position().toPoint();
        if (click.button() == Qt::LeftButton && Panel_Info->rect().contains(position) &&
            !Panel_Info->childAt(position)) {
            // The application's filter runs before the panel's own and both lead here; returning
            // true on the first pass ends the event, so one click counts once.
            Panel_InfoClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
