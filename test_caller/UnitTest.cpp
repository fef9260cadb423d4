/*
 * Runs the window in which the user sets up a command line and launches it. Typed paths and the
 * message wait in their fields until an Accept button copies them to CallProg, CallBackProg or
 * CallMessage, while the file chooser sets the paths directly; visibility and pause are read from
 * their controls. ComposeCallString joins these values into CallString, which MakeCall launches
 * before the program ends. Controls are built first, then connected, then given starting values,
 * so the handlers already run during start-up. The help and licence panels are built on first use
 * and cover the main panel.
 */
#include "test_caller/UnitTest.h"

#include "test_caller/UnitFind.h"

#include "common/CallLineRules.h"
#include "common/FileExists.h"
#include "common/Launch.h"
#include "platform/NamedColours.h"
#include "platform/ThemeIcon.h"
#include "test_caller/ByteLengthValidator.h"
#include "test_caller/CallComposer.h"
#include "test_caller/DefaultCallProgram.h"
#include "test_caller/EntryRules.h"
#include "test_caller/HelpContents.h"
#include "test_caller/PanelPlacement.h"
#include "test_caller/TextBoxes.h"
#include "test_caller/TextScrollBox.h"
#include "test_caller/UpDownArrows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace platform::colours;

// Both limits count bytes, not characters, and hold for typing only; setFieldText can put in
// longer text, such as a deep path from the chooser.
constexpr int pathTypingLimit = 84;
constexpr int messageTypingLimit = 50;
constexpr int boxLeft = 8;
constexpr int boxWidth = 593;

// The help and terms panels: the same size as the main panel, which they cover.
constexpr int panelWidth = 610;
constexpr int panelHeight = 410;
// Fits the panel below its title row: the right edge is at 8 + 593 = 601 of 610 and the lower edge
// at 42 + 361 = 403 of 410.
const QRect textBoxGeometry(8, 42, 593, 361);
// Has to leave room for the last section: from its top at 707 the box runs to 1040 - 36 = 1004, a
// height of 297.
constexpr int helpContentHeight = 1040;
constexpr std::array helpSectionTops{8, 202, 465, 707};
// Here the last box runs from 360 to 564 - 36 = 528, a height of 168.
constexpr int licenceContentHeight = 564;
constexpr std::array licenceBoxTops{8, 120, 248, 360};
// Each box ends a little above the next one; the last one above the END label.
constexpr int boxGap = 8;
constexpr int endLabelSpace = 36;
constexpr int authorPictureSize = 48;
// How far one wheel notch moves a text box.
constexpr int wheelStep = 20;

// Values are held as bytes in the local 8-bit encoding, the form that is composed, measured and
// launched. Characters which that encoding lacks do not survive the conversion.
std::string toText(const QString& text)
{
    return text.toLocal8Bit().toStdString();
}

// The size is passed along, so the text does not end at a NUL byte.
QString toQString(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

void setColours(QWidget* widget, QPalette::ColorRole background, const QColor& backgroundColour,
                QPalette::ColorRole foreground, const QColor& foregroundColour)
{
    QPalette palette = widget->palette();
    palette.setColor(background, backgroundColour);
    palette.setColor(foreground, foregroundColour);
    widget->setPalette(palette);
    // Child widgets normally let their parent show through, so without this a background set for
    // the Window role would not be painted.
    widget->setAutoFillBackground(true);
}

QFont smallSerifFont()
{
    QFont font;
    font.setStyleHint(QFont::Serif);
    font.setFamily(QStringLiteral("Serif"));
    font.setPointSize(7);
    return font;
}

// A lowered box that holds one row of the panel.
QFrame* makeBox(QWidget* parent, const QString& name, int y, int height)
{
    auto* box = new QFrame(parent);
    box->setObjectName(name);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setGeometry(boxLeft, y, boxWidth, height);
    return box;
}

// A fixed caption; every label shows its text exactly, never as markup.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setGeometry(geometry);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
}

QLineEdit* makeField(QWidget* parent, const QString& name, int typingLimit, const QRect& geometry)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // The field is the validator's parent and so deletes it.
    field->setValidator(new ByteLengthValidator(typingLimit, field));
    field->setGeometry(geometry);
    return field;
}

// Sets a field's text from the program. The typing limit does not apply, and
// the field's change rule runs when the text differs, as it does for typing.
void setFieldText(QLineEdit* field, const QString& text)
{
    // The field does not own its validator through setValidator, so taking it off leaves the
    // object alive to be put back.
    const QValidator* typingLimit = field->validator();
    field->setValidator(nullptr);
    field->setText(text);
    // Put back last: from here typing is limited again, while the text just set stays whatever its
    // length.
    field->setValidator(typingLimit);
}

// A panel's long text, kept as a resource so that its wording reads as prose.
std::vector<test_caller::TextBox> panelText(const QString& resource)
{
    QFile file(resource);
    // A resource that cannot be opened gives no boxes, and the panel then opens with an empty text
    // box.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return test_caller::parseTextBoxes(file.readAll().toStdString());
}

// Fills a scroll box with the boxes of its text, each from its top down to
// just above the next box, the last one down to just above the END label.
template <std::size_t Count>
std::vector<QFrame*> fillTextBox(TextScrollBox* textBox, const QString& resource, const std::array<int, Count>& tops,
                                 int contentHeight)
{
    const std::vector<test_caller::TextBox> boxes = panelText(resource);
    std::vector<QFrame*> frames;
    // Stops at the shorter of the two lists, so spare texts are dropped and spare positions stay
    // empty.
    for (std::size_t index = 0; index < Count && index < boxes.size(); ++index) {
        // The first help box runs from 8 to 202 - 8 = 194, a height of 186. The last position has
        // no successor and is measured from the content's end instead.
        const int bottom = index + 1 < Count ? tops[index + 1] - boxGap : contentHeight - endLabelSpace;
        frames.push_back(textBox->addBox(boxes[index], tops[index], bottom - tops[index]));
    }
    // The caller can compare the number of frames with the number of positions to learn whether
    // all of the text was there.
    return frames;
}

// Made with the same place and size as Panel1 and kept hidden; the click handlers raise and show
// it.
QFrame* makeCoveringPanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(4, 4, panelWidth, panelHeight);
    setColours(panel, QPalette::Window, silver, QPalette::WindowText, black);
    panel->hide();
    return panel;
}

QLabel* makePanelTitle(QWidget* panel, const QString& name, const QString& text)
{
    QLabel* title = makeLabel(panel, name, text, {10, 8, 320, 28});
    QFont font = title->font();
    font.setPixelSize(16);
    font.setBold(true);
    title->setFont(font);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, navy);
    title->setPalette(palette);
    return title;
}

const QString enterPathHint = QStringLiteral("Enter a full Unc name then click >>");
// VisiblePickClick chooses between this text and the next one; FormCreate shows this one at the
// start.
const QString visibleText = QStringLiteral("Boomerun is visible during the pause.");
const QString hiddenText = QStringLiteral("Boomerun to flash & pause in background.");

}  // namespace

// The beep function must not be empty, because the change handlers call it without testing it, and
// they already run from FormCreate.
TFormTest::TFormTest(std::string ownPath, std::function<void()> beep, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      OwnPath(std::move(ownPath)),
      beep_(std::move(beep))
{
    setObjectName(QStringLiteral("FormTest"));
    setWindowTitle(QStringLiteral("   Boomprobe   ::   Calls the program designated with the parameters defined here."));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    setFont(font);
    setColours(this, QPalette::Window, teal, QPalette::WindowText, black);
    // Windows gives the frame a fixed size that can still be maximised. Other
    // window managers cannot combine the two, so the size is set once rather
    // than fixed, and maximising keeps working.
    resize(620, 418);
    // Centred by the client area, before the window is shown. Without a screen the window system
    // places it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The program's icon: the restart it exists to test.
    setWindowIcon(platform::themeIcon(QStringLiteral("view-refresh"), QStyle::SP_BrowserReload, this));

    // The size was set above before Panel1 exists. Qt holds back the resize event of a hidden
    // window until it is shown, so FormResize runs when the panel is there.
    buildPanel();
    connectHandlers();
    // The window sees key presses before its controls do.
    qApp->installEventFilter(this);
    // Last, because it sets the fields and relies on their change handlers being connected.
    FormCreate();
}

// Tab visits the controls in the order they are made, so moving a row's call changes the keyboard
// order too.
void TFormTest::buildPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(4, 4, 610, 410);
    // The panel keeps the system's face colour over the teal window.
    setColours(Panel1, QPalette::Window, QApplication::palette().color(QPalette::Window), QPalette::WindowText,
               QApplication::palette().color(QPalette::WindowText));
    // The rows have fixed places with a gap of 4 between them: the first covers 6 to 67, the
    // second starts at 71, and the button bar ends at 404 in a panel 410 high. A change to one
    // row's height means moving all rows below it.
    buildCallProgRow();
    buildCallBackRow();
    buildMessageRow();
    buildVisibleRow();
    buildPauseRow();
    buildCallStringBox();
    // Must come after the rows, since it gives icons and fonts to buttons that they create and
    // switches the accept buttons off.
    buildButtonBar();
}

void TFormTest::buildCallProgRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box01"), 6, 61);
    makeLabel(box, QStringLiteral("xP1Txt01"), QStringLiteral("Prog to call :"), {8, 6, 120, 20});
    makeLabel(box, QStringLiteral("xP1Txt02"), enterPathHint, {130, 6, 266, 20}, Qt::AlignRight | Qt::AlignVCenter);
    ButNewCall = makeButton(box, QStringLiteral("ButNewCall"), QStringLiteral("Accept "), {400, 4, 70, 24});
    makeLabel(box, QStringLiteral("xP1Txt03"), QStringLiteral("or >>"), {474, 6, 38, 20});
    ButFind = makeButton(box, QStringLiteral("ButFind"), QStringLiteral("Search "), {512, 4, 74, 24});
    CallProgSee = makeField(box, QStringLiteral("CallProgSee"), pathTypingLimit, {8, 32, 577, 22});
    setColours(CallProgSee, QPalette::Base, navy, QPalette::Text, white);
}

void TFormTest::buildCallBackRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box02"), 71, 85);
    makeLabel(box, QStringLiteral("xP1Txt04"), QStringLiteral("Parameter 1"), {8, 6, 76, 20});
    makeLabel(box, QStringLiteral("xP1Txt05"), QStringLiteral("Prog to call back :"), {86, 6, 120, 20});
    makeLabel(box, QStringLiteral("xP1Txt06"), enterPathHint, {200, 6, 196, 20}, Qt::AlignRight | Qt::AlignVCenter);
    ButNewReCall = makeButton(box, QStringLiteral("ButNewReCall"), QStringLiteral("Accept "), {400, 4, 70, 24});
    makeLabel(box, QStringLiteral("xP1Txt07"), QStringLiteral("or >>"), {474, 6, 38, 20});
    ButRecallFind = makeButton(box, QStringLiteral("ButRecallFind"), QStringLiteral("Search "), {512, 4, 74, 24});
    CallBackProgSee = makeField(box, QStringLiteral("CallBackProgSee"), pathTypingLimit, {8, 32, 577, 22});
    makeLabel(box, QStringLiteral("xP1Txt08"), QStringLiteral("This program :"), {8, 59, 86, 20});
    // A plain label has no click signal; eventFilter watches for the mouse release on it and calls
    // ThisProgNameSeeClick.
    ThisProgNameSee = makeLabel(box, QStringLiteral("ThisProgNameSee"), QString(), {94, 59, 491, 20});
    ThisProgNameSee->setToolTip(
        QStringLiteral("Click to enter this name & address in the box above (Call back program)   "));
    ThisProgNameSee->setCursor(Qt::PointingHandCursor);
    QPalette palette = ThisProgNameSee->palette();
    palette.setColor(QPalette::WindowText, navy);
    ThisProgNameSee->setPalette(palette);
}

void TFormTest::buildMessageRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box03"), 160, 36);
    makeLabel(box, QStringLiteral("xP1Txt09"), QStringLiteral("Parameter 2"), {8, 8, 76, 20});
    makeLabel(box, QStringLiteral("xP1Txt10"), QStringLiteral("Message"), {86, 8, 60, 20});
    MessageBox = makeField(box, QStringLiteral("MessageBox"), messageTypingLimit, {150, 7, 352, 22});
    ButMessage = makeButton(box, QStringLiteral("ButMessage"), QStringLiteral("Accept "), {512, 6, 74, 24});
}

void TFormTest::buildVisibleRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box04"), 200, 38);
    makeLabel(box, QStringLiteral("xP1Txt11"), QStringLiteral("Parameter 3"), {8, 9, 76, 20});
    makeLabel(box, QStringLiteral("xP1Txt12"), QStringLiteral("Visible"), {86, 9, 60, 20});
    VisiblePick = new QGroupBox(box);
    VisiblePick->setObjectName(QStringLiteral("VisiblePick"));
    VisiblePick->setGeometry(150, 3, 160, 32);
    auto* columns = new QHBoxLayout(VisiblePick);
    columns->setContentsMargins(8, 0, 8, 0);
    // The group is exclusive by default, so checking one button unchecks the other. The frame only
    // holds them; the state is read from the group.
    VisibleChoice = new QButtonGroup(VisiblePick);
    const QString items[] = {QStringLiteral("False"), QStringLiteral("True")};
    for (int index = 0; index < 2; ++index) {
        auto* item = new QRadioButton(items[index], VisiblePick);
        columns->addWidget(item);
        // The id is the value that goes into the call string, 0 for False and 1 for True, so the
        // order of the items must not change.
        VisibleChoice->addButton(item, index);
    }
    VisibleSay = makeLabel(box, QStringLiteral("VisibleSay"), QString(), {320, 9, 265, 20});
}

void TFormTest::buildPauseRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box05"), 242, 38);
    makeLabel(box, QStringLiteral("xP1Txt13"), QStringLiteral("Parameter 4"), {8, 9, 76, 20});
    makeLabel(box, QStringLiteral("xP1Txt14"), QStringLiteral("Pause count"), {86, 9, 72, 20});
    PauseSee = makeLabel(box, QStringLiteral("PauseSee"), QString(), {160, 5, 36, 28}, Qt::AlignCenter);
    QFont digits = PauseSee->font();
    digits.setPixelSize(16);
    digits.setBold(true);
    PauseSee->setFont(digits);
    PauseSee->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setColours(PauseSee, QPalette::Window, cream, QPalette::WindowText, navy);
    // The arrows hold the pause that ComposeCallString uses. The label beside them and the hidden
    // field only pass on and show its text.
    PausePick = new UpDownArrows(box);
    PausePick->setObjectName(QStringLiteral("PausePick"));
    // Keeps the value within the rules of the call line, so no later step has to check the pause.
    PausePick->setRange(common::call_line::minimumPause, common::call_line::maximumPause);
    PausePick->setSingleStep(1);
    PausePick->setGeometry(197, 5, 18, 28);
    PauseEdit = new QLineEdit(box);
    PauseEdit->setObjectName(QStringLiteral("PauseEdit"));
    // Never shown. Its textChanged signal is what carries a new position to PauseEditChange.
    PauseEdit->hide();
    makeLabel(box, QStringLiteral("xP1Txt15"), QStringLiteral("2 to 20   [1=400ms approx]"), {224, 9, 200, 20});
    PauseAccept = makeButton(box, QStringLiteral("PauseAccept"), QStringLiteral("Apply "), {512, 6, 74, 24});
}

void TFormTest::buildCallStringBox()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box06"), 284, 76);
    setColours(box, QPalette::Window, purple, QPalette::WindowText, white);
    makeLabel(box, QStringLiteral("xP1Txt16"), QStringLiteral("The full command \"call string\""), {8, 5, 200, 20});
    makeLabel(box, QStringLiteral("xP1Txt17"), QStringLiteral("Number of characters in full \"call string\" ="),
              {210, 5, 330, 20}, Qt::AlignRight | Qt::AlignVCenter);
    CallSeeCount = makeLabel(box, QStringLiteral("CallSeeCount"), QString(), {544, 5, 37, 20}, Qt::AlignCenter);
    // ComposeCallString fits this label to its number with adjustSize; the minimum keeps the black
    // field from shrinking under a short one.
    CallSeeCount->setMinimumWidth(37);
    CallSeeCount->setFont(smallSerifFont());
    CallSeeCount->setContentsMargins(3, 0, 3, 0);
    setColours(CallSeeCount, QPalette::Window, black, QPalette::WindowText, white);

    CallSeeBox = new QScrollArea(box);
    CallSeeBox->setObjectName(QStringLiteral("CallSeeBox"));
    CallSeeBox->setGeometry(8, 28, 577, 42);
    CallSeeBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CallSeeBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The label keeps the size that adjustSize gives it. A call string wider than the area then
    // brings up the horizontal scroll bar instead of being squeezed.
    CallSeeBox->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    CallSee = makeLabel(nullptr, QStringLiteral("CallSee"), QString(), {0, 0, 10, 20});
    CallSee->setContentsMargins(4, 0, 4, 0);
    setColours(CallSee, QPalette::Window, cream, QPalette::WindowText, black);
    CallSeeBox->setWidget(CallSee);
    // The viewport is coloured like the label, so a short call string does not leave a strip of
    // another colour beside it.
    CallSeeBox->viewport()->setAutoFillBackground(true);
    QPalette palette = CallSeeBox->viewport()->palette();
    palette.setColor(QPalette::Window, cream);
    CallSeeBox->viewport()->setPalette(palette);
}

void TFormTest::buildButtonBar()
{
    QFrame* bar = makeBox(Panel1, QStringLiteral("xP1Box07"), 364, 40);
    // Replaces the sunken frame that makeBox gives to every row.
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    ButClose = makeButton(bar, QStringLiteral("ButClose"), QStringLiteral(" Close Test"), {6, 7, 110, 26});
    ButLicence = makeButton(bar, QStringLiteral("ButLicence"), QStringLiteral("Licence "), {254, 7, 94, 26});
    ButHelp = makeButton(bar, QStringLiteral("ButHelp"), QStringLiteral("Help "), {352, 7, 94, 26});
    ButCall = makeButton(bar, QStringLiteral("ButCall"), QStringLiteral("Make the Call "), {450, 7, 136, 26});

    // The remaining accept and search buttons take over these icons in FormCreate, so this has to
    // run before it.
    ButNewCall->setIcon(platform::themeIcon(QStringLiteral("dialog-ok-apply"), QStyle::SP_DialogApplyButton, this));
    ButFind->setIcon(platform::themeIcon(QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView, this));
    ButClose->setIcon(platform::themeIcon(QStringLiteral("window-close"), QStyle::SP_DialogCloseButton, this));
    ButLicence->setIcon(platform::themeIcon(QStringLiteral("help-about"), QStyle::SP_FileDialogInfoView, this));
    ButHelp->setIcon(platform::themeIcon(QStringLiteral("help-contents"), QStyle::SP_DialogHelpButton, this));
    ButCall->setIcon(platform::themeIcon(QStringLiteral("system-run"), QStyle::SP_MediaPlay, this));
    for (QPushButton* button : {ButNewCall, ButFind, ButNewReCall, ButRecallFind, ButMessage, PauseAccept})
        button->setFont(smallSerifFont());
    // Nothing may be accepted before there is something to accept.
    for (QPushButton* button : {ButNewCall, ButNewReCall, ButMessage, PauseAccept})
        button->setEnabled(false);
}

// The help and terms panels are made when one of them is first opened, both
// at once and in this order, so that the Tab key walks them as it always has.
void TFormTest::buildCoveringPanels()
{
    // Both panels are made together, so this one pointer tells for both whether they exist.
    // FormResize and routeWheel rely on it being null until then.
    if (PanelHelp != nullptr)
        return;
    // The help panel comes first because the licence panel copies the icon of its Done button.
    buildHelpPanel();
    buildLicencePanel();
    // Every choice counts, the one already shown too, so picking a section
    // always jumps to it, even after the box was scrolled away from it.
    connect(HelpDropList, &QComboBox::activated, this, &TFormTest::HelpDropListChange);
    connect(HelpButDone, &QPushButton::clicked, this, &TFormTest::HelpButDoneClick);
    connect(LicenceButDone, &QPushButton::clicked, this, &TFormTest::LicenceButDoneClick);
    // Where the last resize would have put them.
    PanelHelp->move(Panel1->pos());
    PanelLicence->move(Panel1->pos());
}

void TFormTest::buildHelpPanel()
{
    PanelHelp = makeCoveringPanel(this, QStringLiteral("PanelHelp"));
    makePanelTitle(PanelHelp, QStringLiteral("xHelpTitle"), QStringLiteral("Boomprobe - Program Help"));

    HelpDropList = new QComboBox(PanelHelp);
    HelpDropList->setObjectName(QStringLiteral("HelpDropList"));
    // An item's position is the index HelpDropListChange passes to helpSectionOffset, so the order
    // here must match the sections.
    HelpDropList->addItems({QStringLiteral("This Program"), QStringLiteral("Using this Program"),
                            QStringLiteral("The Parameters"), QStringLiteral("Additional")});
    HelpDropList->setGeometry(340, 10, 150, 24);
    QFont bold = HelpDropList->font();
    bold.setBold(true);
    HelpDropList->setFont(bold);
    QPalette palette = HelpDropList->palette();
    palette.setColor(QPalette::Button, skyBlue);
    palette.setColor(QPalette::Base, skyBlue);
    palette.setColor(QPalette::ButtonText, navy);
    palette.setColor(QPalette::Text, navy);
    HelpDropList->setPalette(palette);

    // The cover lies over the list's text part only, so the list always reads
    // "Contents" and only its arrow opens it.
    QStyleOptionComboBox option;
    option.initFrom(HelpDropList);
    option.rect = HelpDropList->rect();
    // The style gives the text part relative to the list itself. The cover is a child of the
    // panel, so the rectangle is shifted by the list's position before use.
    const QRect textPart =
        HelpDropList->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, HelpDropList);
    QLabel* cover = makeLabel(PanelHelp, QStringLiteral("xHelpCover"), QStringLiteral("Contents"),
                              textPart.translated(HelpDropList->pos()), Qt::AlignCenter);
    cover->setFont(bold);
    cover->setFrameStyle(QFrame::Panel | QFrame::Raised);
    setColours(cover, QPalette::Window, skyBlue, QPalette::WindowText, navy);
    // The cover and the list are siblings that overlap, so the cover has to be on top to hide the
    // text and catch clicks on it.
    cover->raise();

    HelpButDone = makeButton(PanelHelp, QStringLiteral("HelpButDone"), QStringLiteral("Done"), {500, 9, 100, 26});
    HelpButDone->setIcon(platform::themeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton, this));

    HelpBox = new TextScrollBox(PanelHelp, QStringLiteral("HelpBox"), QStringLiteral("Help"), textBoxGeometry, teal,
                                helpContentHeight);
    fillTextBox(HelpBox, QStringLiteral(":/texts/help.txt"), helpSectionTops, helpContentHeight);
}

void TFormTest::buildLicencePanel()
{
    PanelLicence = makeCoveringPanel(this, QStringLiteral("PanelLicence"));
    makePanelTitle(PanelLicence, QStringLiteral("xLicTitle"), QStringLiteral("Boomprobe - Program Licence"));
    LicenceButDone =
        makeButton(PanelLicence, QStringLiteral("LicenceButDone"), QStringLiteral("Done"), {500, 9, 100, 26});
    LicenceButDone->setIcon(HelpButDone->icon());

    LicBox = new TextScrollBox(PanelLicence, QStringLiteral("LicBox"), QStringLiteral("Lic"), textBoxGeometry, maroon,
                               licenceContentHeight);
    const std::vector<QFrame*> boxes =
        fillTextBox(LicBox, QStringLiteral(":/texts/licence.txt"), licenceBoxTops, licenceContentHeight);
    // Without the full set, back() would be another section's box, or there would be none to ask
    // for.
    if (boxes.size() == licenceBoxTops.size()) {
        // The author's picture is the program's icon.
        QFrame* author = boxes.back();
        auto* picture = new QLabel(author);
        picture->setObjectName(QStringLiteral("xLicImage01"));
        // The constructor has set the window icon long before, as the panels are made on a button
        // click.
        picture->setPixmap(windowIcon().pixmap(authorPictureSize, authorPictureSize));
        // Sits 16 pixels in from the box's right edge.
        picture->setGeometry(author->width() - authorPictureSize - 16, 10, authorPictureSize, authorPictureSize);
    }
}

// From here on a changed field, choice or pause runs its handler, whether the user or the program
// changed it. The click on ThisProgNameSee is missing from this list, as eventFilter handles it.
void TFormTest::connectHandlers()
{
    connect(CallProgSee, &QLineEdit::textChanged, this, &TFormTest::CallProgSeChange);
    connect(ButNewCall, &QPushButton::clicked, this, &TFormTest::ButNewCallClick);
    connect(ButFind, &QPushButton::clicked, this, &TFormTest::ButFindClick);
    connect(CallBackProgSee, &QLineEdit::textChanged, this, &TFormTest::CallBackProgSeeChange);
    connect(ButNewReCall, &QPushButton::clicked, this, &TFormTest::ButNewReCallClick);
    connect(ButRecallFind, &QPushButton::clicked, this, &TFormTest::ButRecallFindClick);
    connect(MessageBox, &QLineEdit::textChanged, this, &TFormTest::MessageBoxChange);
    connect(ButMessage, &QPushButton::clicked, this, &TFormTest::ButMessageClick);
    // This signal comes twice for one change, once for the button switched off and once for the
    // one switched on; the handler sorts them out.
    connect(VisibleChoice, &QButtonGroup::idToggled, this, &TFormTest::VisiblePickClick);
    // The arrows write their position into the buddy field as text.
    connect(PausePick, &QSpinBox::valueChanged, PauseEdit,
            [this](int position) { PauseEdit->setText(QString::number(position)); });
    connect(PauseEdit, &QLineEdit::textChanged, this, &TFormTest::PauseEditChange);
    connect(PauseAccept, &QPushButton::clicked, this, &TFormTest::PauseAcceptClick);
    connect(ButCall, &QPushButton::clicked, this, &TFormTest::ButCallClick);
    connect(ButClose, &QPushButton::clicked, this, &TFormTest::ButCloseClick);
    connect(ButHelp, &QPushButton::clicked, this, &TFormTest::ButHelpClick);
    connect(ButLicence, &QPushButton::clicked, this, &TFormTest::ButLicenseClick);
}

void TFormTest::FormCreate()
{
    const std::string defaultProgram = test_caller::defaultCallProgram(OwnPath);
    // The default program is taken only if it exists. Otherwise CallProg stays empty and the call
    // string shows "?" in its place.
    CallProg = common::fileExists(defaultProgram) ? defaultProgram : std::string();
    // Runs CallProgSeChange when the text differs from the empty field, so the Accept button may
    // become enabled during start-up.
    setFieldText(CallProgSee, toQString(CallProg));
    ThisProgNameSee->setText(toQString(OwnPath));
    CallBackProg.clear();
    setFieldText(CallBackProgSee, QString());
    setFieldText(MessageBox, QString());
    CallMessage.clear();
    // Button 1 is True. Switching it on runs VisiblePickClick, which composes a call string before
    // the pause below is set.
    VisibleChoice->button(1)->setChecked(true);
    VisibleSay->setText(visibleText);
    PausePick->setValue(common::call_line::defaultPause);
    // Needed although a string was composed above: this one is made with all starting values in
    // place, even if setting the pause changed nothing.
    ComposeCallString();
    Panel1->raise();
    Panel1->move(4, 4);
    // Each glyph is stored once and shared by the buttons that show it.
    ButNewReCall->setIcon(ButNewCall->icon());
    ButMessage->setIcon(ButNewCall->icon());
    PauseAccept->setIcon(ButNewCall->icon());
    ButRecallFind->setIcon(ButFind->icon());
}

// Looks at the typed text only. CallProg keeps the last accepted path until ButNewCallClick, so
// the call string does not follow the typing.
void TFormTest::CallProgSeChange()
{
    const auto state = test_caller::pathEntryState(toText(CallProgSee->text()));
    if (state.beep)
        beep_();
    ButNewCall->setEnabled(state.acceptEnabled);
}

void TFormTest::ButNewCallClick()
{
    const std::string field = toText(CallProgSee->text());
    // The path must exist at this moment to be accepted. If it does not, CallProg and the call
    // string keep their former values and only the call button goes off.
    if (common::fileExists(field)) {
        CallProg = field;
        ButCall->setEnabled(true);
        ComposeCallString();
    } else {
        ButCall->setEnabled(false);
    }
    // Takes the focus away from the button just used, so the next key press does not go to it.
    Panel1->setFocus();
}

// exec() returns when the chooser has closed. By then Ok has already called setProgramToCall
// through the sink, so nothing is left to do here.
void TFormTest::ButFindClick()
{
    Panel1->setFocus();
    // The chooser releases itself when it closes.
    (new TFormFind(this, *this, FindMode::ProgramToCall, QStringLiteral("Select the Program to Call")))->exec();
}

void TFormTest::setProgramToCall(const std::string& path)
{
    // Straight into the value, without the Accept step, so "Make the Call"
    // keeps whatever state it had.
    CallProg = path;
    // The field's change handler runs inside this call and may beep or switch the Accept button,
    // just as for typed text.
    setFieldText(CallProgSee, toQString(path));
    ComposeCallString();
}

// Works like CallProgSeChange for the other path: CallBackProg is left alone until it is accepted.
void TFormTest::CallBackProgSeeChange()
{
    const auto state = test_caller::pathEntryState(toText(CallBackProgSee->text()));
    if (state.beep)
        beep_();
    ButNewReCall->setEnabled(state.acceptEnabled);
}

// Differs from ButNewCallClick in what a missing file switches off: this Accept button, not the
// call button. CallBackProg keeps its former value.
void TFormTest::ButNewReCallClick()
{
    const std::string field = toText(CallBackProgSee->text());
    if (common::fileExists(field)) {
        CallBackProg = field;
        ButNewReCall->setEnabled(true);
        ComposeCallString();
    } else {
        // Comes back on through CallBackProgSeeChange, which decides anew at the next change of
        // the text.
        ButNewReCall->setEnabled(false);
    }
    Panel1->setFocus();
}

void TFormTest::ButRecallFindClick()
{
    Panel1->setFocus();
    (new TFormFind(this, *this, FindMode::ProgramToCallBack, QStringLiteral("Select the Program to be Called Back")))
        ->exec();
}

// The sink's counterpart of setProgramToCall, called by the chooser while ButRecallFindClick waits
// in exec().
void TFormTest::setProgramToCallBack(const std::string& path)
{
    CallBackProg = path;
    // Must come before ComposeCallString, whose length check reads this field and not
    // CallBackProg.
    setFieldText(CallBackProgSee, toQString(path));
    ComposeCallString();
}

// Takes the path given to the constructor without an existence test and without the Accept step.
void TFormTest::ThisProgNameSeeClick()
{
    CallBackProg = OwnPath;
    setFieldText(CallBackProgSee, toQString(OwnPath));
    ComposeCallString();
}

void TFormTest::MessageBoxChange()
{
    // Depends on the typed text and on the message already accepted, so it has to be asked again
    // at every change.
    ButMessage->setEnabled(test_caller::messageAcceptEnabled(toText(MessageBox->text()), CallMessage));
}

void TFormTest::ButMessageClick()
{
    // Empty text is accepted as well; composeCallString then writes its marker for no message
    // instead of empty quotes.
    CallMessage = toText(MessageBox->text());
    ButMessage->setEnabled(false);
    ComposeCallString();
    Panel1->setFocus();
}

void TFormTest::VisiblePickClick(int index, bool checked)
{
    // Skips the button that was switched off; otherwise one change would compose the string, and
    // perhaps show the length warning, twice.
    if (!checked)
        return;
    VisibleSay->setText(index == 1 ? visibleText : hiddenText);
    ComposeCallString();
}

// Reached from the arrows through the hidden field. It shows the new number and offers Apply, but
// does not compose the call string.
void TFormTest::PauseEditChange()
{
    PauseSee->setText(PauseEdit->text());
    PauseAccept->setEnabled(true);
}

void TFormTest::PauseAcceptClick()
{
    PauseAccept->setEnabled(false);
    // Nothing is copied first, because ComposeCallString reads the arrows directly. For the same
    // reason a recomposition started by another control picks up a new pause before Apply is
    // pressed.
    ComposeCallString();
}

void TFormTest::ButCallClick()
{
    // Tested again here, as the file may have gone since it was accepted and the chooser's path
    // comes in untested. CallProg is tested but CallString is launched; they agree because every
    // change to CallProg is followed by ComposeCallString.
    if (common::fileExists(CallProg)) {
        MakeCall();
        return;
    }
    // Stays off until ButNewCallClick accepts an existing file; choosing one with Search does not
    // switch it on.
    ButCall->setEnabled(false);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                    QStringLiteral("The program you attempted to call does not ")
                        + QStringLiteral("exist.   Function aborted.   "),
                    QMessageBox::Ok, this);
    box.exec();
}

void TFormTest::ButCloseClick()
{
    ShutDown();
}

void TFormTest::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape)
        ShutDown();
}

// Runs at every resize, also when the window is maximised. The outer size with the frame is what
// mainPanelPosition works from.
void TFormTest::FormResize()
{
    const auto position = test_caller::mainPanelPosition(frameGeometry().width(), frameGeometry().height());
    Panel1->move(position.left, position.top);
    // Before the first opening there are no covering panels to move; buildCoveringPanels places
    // them on Panel1 when it makes them.
    if (PanelHelp == nullptr)
        return;
    PanelHelp->move(Panel1->pos());
    PanelLicence->move(Panel1->pos());
}

// Opens at the top of the text each time, even if the box was left scrolled. The panel has to be
// raised because FormCreate raised Panel1 and the two overlap.
void TFormTest::ButHelpClick()
{
    buildCoveringPanels();
    PanelHelp->move(4, 4);
    HelpBox->scrollTo(0);
    PanelHelp->raise();
    PanelHelp->show();
    // Also decides where the wheel goes, as routeWheel sends its notches to the focused control.
    PanelHelp->setFocus();
}

void TFormTest::HelpDropListChange()
{
    // An index without an offset leaves the text where it is.
    if (const auto offset = test_caller::helpSectionOffset(HelpDropList->currentIndex()))
        HelpBox->scrollTo(*offset);
    // Takes the focus off the list, so that wheel notches do not go on to change its choice.
    PanelHelp->setFocus();
}

void TFormTest::HelpButDoneClick()
{
    // Hidden, not deleted: the next opening uses the same panel again.
    PanelHelp->hide();
    Panel1->setFocus();
}

// Either button may be the first to build both panels; after that this works like ButHelpClick on
// the other panel.
void TFormTest::ButLicenseClick()
{
    buildCoveringPanels();
    PanelLicence->move(4, 4);
    LicBox->scrollTo(0);
    PanelLicence->raise();
    PanelLicence->show();
    PanelLicence->setFocus();
}

void TFormTest::LicenceButDoneClick()
{
    PanelLicence->hide();
    Panel1->setFocus();
}

void TFormTest::HelpBoxMouseWheelDown()
{
    // A positive amount moves the view towards the end of the text; the upward handlers pass the
    // same step negated.
    HelpBox->scrollBy(wheelStep);
}

void TFormTest::HelpBoxMouseWheelUp()
{
    HelpBox->scrollBy(-wheelStep);
}

void TFormTest::LicBoxMouseWheelDown()
{
    LicBox->scrollBy(wheelStep);
}

void TFormTest::LicBoxMouseWheelUp()
{
    LicBox->scrollBy(-wheelStep);
}

// Over the help and terms panels the wheel's notches go to the focused control
// and up through its parents, whatever lies under the pointer; a text box
// scrolls only when they reach it. Returns true when the notches were taken.
bool TFormTest::routeWheel(QWidget* receiver, const QWheelEvent& wheel)
{
    // A notch passes through here more than once. The original event finds the flag off and is
    // sent on as a copy; the copy then meets this filter at the focused control and at each parent
    // that Qt offers it to, with the flag on.
    if (routingWheel_) {
        // On the way up from the focused control.
        if (receiver != HelpBox && receiver != LicBox)
            return false;
        const bool help = receiver == HelpBox;
        // The sum of small wheel movements is kept in wheelNotches_, and the loop counts the whole
        // notches down to zero from either side. A result of 3 means three upward steps of 20, so
        // 60 pixels; -2 means 40 pixels down.
        for (int notches = wheelNotches_.add(wheel.angleDelta().y()); notches != 0;) {
            if (notches > 0) {
                help ? HelpBoxMouseWheelUp() : LicBoxMouseWheelUp();
                --notches;
            } else {
                help ? HelpBoxMouseWheelDown() : LicBoxMouseWheelDown();
                ++notches;
            }
        }
        return true;
    }
    // Accepts the panel itself and anything inside it. The null test is for the time before the
    // panels are built.
    const auto onPanel = [receiver](const QWidget* panel) {
        return panel != nullptr && (receiver == panel || panel->isAncestorOf(receiver));
    };
    // Elsewhere the wheel keeps its usual way to the control under the pointer.
    if (!onPanel(PanelHelp) && !onPanel(PanelLicence))
        return false;
    // With PanelHelp itself focused, the copy climbs from the panel to the window and passes
    // HelpBox by, as the box lies inside the panel and not above it. The text scrolls once the box
    // or something in it has the focus.
    if (QWidget* focused = focusWidget()) {
        // The local position is worked out anew for the focused control; everything else is taken
        // over from the original event.
        QWheelEvent toFocused(focused->mapFromGlobal(wheel.globalPosition()), wheel.globalPosition(),
                              wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(), wheel.modifiers(),
                              wheel.phase(), wheel.inverted(), wheel.source());
        // sendEvent returns after the copy has been dealt with, so the flag covers exactly its
        // journey. Without it the copy would be taken for a new event and sent on again without
        // end.
        routingWheel_ = true;
        QCoreApplication::sendEvent(focused, &toFocused);
        routingWheel_ = false;
    }
    // The original is used up even if nothing had the focus, so the control under the pointer does
    // not react as well.
    return true;
}

// The one place where CallString is made. Each handler that changes an accepted value calls it
// afterwards, so the text shown is the text that will be launched.
void TFormTest::ComposeCallString()
{
    // The values fill CallValues by position, so their order must follow its declaration. A
    // visible choice is checked from FormCreate on, which makes checkedId 0 or 1.
    CallString = test_caller::composeCallString(
        {CallProg, CallBackProg, CallMessage, VisibleChoice->checkedId(), PausePick->value()});
    CallSee->setText(toQString(CallString));
    // Without this the label would keep its old width and the scroll area would cut a longer text
    // off.
    CallSee->adjustSize();
    // Counts the bytes of the 8-bit text, so a character that takes two bytes counts twice.
    CallSeeCount->setText(QString::number(CallString.size()));
    CallSeeCount->adjustSize();
    // Looks at the field, so text typed but not yet accepted counts too. The box is a warning
    // only: the string is already stored, and the warning returns at each recomposition while the
    // field stays too long.
    if (test_caller::callBackPathTooLong(toText(CallBackProgSee->text()))) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                        toQString(test_caller::callBackTooLongWarning()), QMessageBox::Ok, this);
        box.exec();
    }
}

void TFormTest::MakeCall()
{
    // Whether the program started is not examined: Boomprobe closes either way.
    common::launchCommandLine(CallString);
    ShutDown();
}

// Esc, Close Test and a finished call all end here. Closing the window is followed by an explicit
// quit, which ends the event loop without depending on whether other windows are open.
void TFormTest::ShutDown()
{
    close();
    QCoreApplication::quit();
}

bool TFormTest::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sits on the application and sees the events of all its objects. This test leaves
    // the chooser and the message boxes alone, which are windows of their own, so Esc there does
    // not end the program.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        FormKeyDown(key);
        // Esc has ended the program; every other key goes on to the control.
        return key == Qt::Key_Escape;
    }
    // The copy that routeWheel sends comes through this line again, which is how it is noticed on
    // reaching a text box.
    if (event->type() == QEvent::Wheel && routeWheel(static_cast<QWidget*>(watched), *static_cast<QWheelEvent*>(event)))
        return true;
    if (watched == ThisProgNameSee && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // Counts as a click only if the left button is let go over the label; a press that is
        // dragged off it before the release does nothing.
        if (click->button() == Qt::LeftButton && ThisProgNameSee->rect().contains(click->position().toPoint()))
            ThisProgNameSeeClick();
    }
    // The release is not held back, so the label still gets it after the click has been handled.
    return QWidget::eventFilter(watched, event);
}

void TFormTest::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
