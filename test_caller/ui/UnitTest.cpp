/*
 * Builds Boomprobe's main window and carries the user's actions to the call model, call_, and the
 * model's answers back to the controls. A change in a field or a click on a button runs a handler,
 * which passes field text on in the system's 8-bit encoding; showAnswer then sets the buttons,
 * shows the call string, launches it or reports a missing program. The constructor builds,
 * connects and only then fills the controls, since filling them runs the same rules as typing. The
 * help and licence panels are made at the first request for either and laid over the main panel.
 */
#include "test_caller/ui/UnitTest.h"

#include "test_caller/ui/UnitFind.h"

#include "desktop/forms/ClickLabel.h"
#include "desktop/forms/CoveredControls.h"

#include "common/CallLineRules.h"
#include "common/paths/FileExists.h"
#include "common/process/Launch.h"
#include "desktop/forms/FormBuilder.h"
#include "desktop/forms/Local8BitText.h"
#include "desktop/forms/NamedColours.h"
#include "desktop/forms/SystemFont.h"
#include "desktop/icons/ThemeIcon.h"
#include "desktop/startup/AfterFirstPaint.h"
#include "desktop/forms/WheelRouting.h"
#include "test_caller/ui/ByteLengthValidator.h"
#include "test_caller/model/CallComposer.h"
#include "test_caller/model/HelpContents.h"
#include "test_caller/model/PanelPlacement.h"
#include "test_caller/model/PanelText.h"
#include "test_caller/ui/TextScrollBox.h"
#include "test_caller/ui/UpDownArrows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace desktop::colours;
using desktop::Control;
using desktop::fromLocal8;
using desktop::toLocal8;

// More than the 78 characters for which a path can be accepted, so the user can type a 79th, hear
// the beep and see Accept go grey.
constexpr int pathTypingLimit = 84;
constexpr int messageTypingLimit = 50;
constexpr int boxLeft = 8;
constexpr int boxWidth = 593;
constexpr Qt::Alignment rightAligned = Qt::AlignRight | Qt::AlignVCenter;

// The help and terms panels: the same size as the main panel, which they cover.
const QRect panelGeometry(4, 4, 610, 410);
// In the coordinates of the covering panel: the text box ends at 42 + 361 = 403, inside the
// panel's height of 410.
const QRect textBoxGeometry(8, 42, 593, 361);
const QRect doneGeometry(500, 9, 100, 26);
constexpr int helpContentHeight = 1040;
// Tied to the offsets in helpSectionOffset: 0, 193, 457 and 679 lie 8, 9, 8 and 28 pixels above
// these tops. The last offset equals the content height less the box height, 1040 - 361. Moving a
// box means changing its offset as well.
constexpr std::array helpSectionTops{8, 202, 465, 707};
constexpr int licenceContentHeight = 564;
constexpr std::array licenceBoxTops{8, 120, 248, 360};
// Each box ends a little above the next one; the last one above the END label.
constexpr int boxGap = 8;
constexpr int endLabelSpace = 36;
constexpr int authorPictureSize = 48;

// Bold in the family and size of the widget it is set on.
QFont boldFont()
{
    QFont font;
    font.setBold(true);
    return font;
}

// A lowered box that holds one row of the panel.
QFrame* makeBox(QWidget* parent, const QString& name, int y, int height, const desktop::Colours& colours = {})
{
    return desktop::makePanel(parent, {.name = name, .rect = {boxLeft, y, boxWidth, height}, .colours = colours},
                               QFrame::Panel | QFrame::Sunken);
}

QLineEdit* makeField(QWidget* parent, const Control& control, int typingLimit)
{
    auto* field = new QLineEdit(parent);
    // The validator remembers the length its field had before an edit, so fields cannot share one.
    field->setValidator(new ByteLengthValidator(typingLimit, field));
    desktop::applyControl(field, control);
    return field;
}

// An Accept, Apply or Search button: its caption in the small serif face.
QPushButton* makeSmallButton(QWidget* parent, const QString& name, const QString& caption, const QRect& rect)
{
    return desktop::makeButton(parent, {.name = name, .text = caption, .rect = rect, .font = desktop::smallSerifFont()});
}

// The caption that names a field: its buddy is that field, so that screen
// readers tell the one by the other.
void nameField(QWidget* box, const char* captionName, QWidget* field)
{
    // The caption is found by object name and used without a test, so the row's labels must be
    // made before this is called and the name must match one of them.
    box->findChild<QLabel*>(QLatin1String(captionName))->setBuddy(field);
}

// Sets a field's text from the program. The typing limit does not apply, and
// the field's change rule runs when the text differs, as it does for typing.
void setFieldText(QLineEdit* field, const QString& text)
{
    // A line edit does not own its validator, so taking it off does not delete it and the same one
    // can be put back. The change handlers run inside setText, while no validator is set.
    const QValidator* typingLimit = field->validator();
    field->setValidator(nullptr);
    field->setText(text);
    field->setValidator(typingLimit);
}

// A panel's long text, kept as a resource so that its wording reads as prose.
std::vector<test_caller::PanelTextBox> panelText(const QString& resource)
{
    QFile file(resource);
    // A resource that cannot be opened gives no boxes; the panel then still opens, with its title,
    // its Done button and the END label.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return test_caller::parsePanelText(file.readAll().toStdString());
}

// Fills a scroll box with the boxes of its text, each from its top down to
// just above the next box, the last one down to just above the END label.
template <std::size_t Count>
std::vector<QFrame*> fillTextBox(TextScrollBox* textBox, const QString& resource, const std::array<int, Count>& tops,
                                 int contentHeight)
{
    const std::vector<test_caller::PanelTextBox> boxes = panelText(resource);
    std::vector<QFrame*> frames;
    // Stops at the shorter of the two lists: text boxes beyond the given tops are left out, and
    // tops without a text stay unused. Callers can therefore get fewer frames than Count.
    for (std::size_t index = 0; index < Count && index < boxes.size(); ++index) {
        // For the help text the first box runs from 8 to 202 - 8 = 194 and is 186 high; the last
        // runs from 707 to 1040 - 36 = 1004 and is 297 high.
        const int bottom = index + 1 < Count ? tops[index + 1] - boxGap : contentHeight - endLabelSpace;
        frames.push_back(textBox->addBox(boxes[index], tops[index], bottom - tops[index]));
    }
    return frames;
}

// A help or terms panel with its title and its Done button.
QFrame* makeCoveringPanel(QWidget* parent, const QString& name, const QString& titleName, const QString& title)
{
    QFrame* panel = desktop::makePanel(
        parent, {.name = name, .rect = panelGeometry, .colours = {.text = black, .background = silver}},
        QFrame::Panel | QFrame::Raised);
    desktop::makeLabel(panel, {.name = titleName, .text = title, .rect = {10, 8, 320, 28}, .colours = {.text = navy},
                                .font = desktop::pixelFont(16, true)});
    // Both covering panels are built together though one was asked for, so each stays hidden until
    // its own button shows it.
    panel->hide();
    return panel;
}

// A transparent glyph of the size the button draws its glyph at, in the
// screen's own pixels.
QIcon blankGlyph(const QPushButton& button)
{
    const qreal ratio = button.devicePixelRatioF();
    // The pixmap is sized in device pixels: an icon size of 16 by 16 at a ratio of 1.5 makes 24 by
    // 24. Setting the ratio on it afterwards makes it count as 16 by 16 again in the layout.
    QPixmap blank(button.iconSize() * ratio);
    blank.setDevicePixelRatio(ratio);
    // A new pixmap has undefined content, so without this the blank could show as garbage.
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

const QString enterPathHint = QStringLiteral("Enter a full Unc name then click >>");
// VisiblePickClick shows this text for index 1 and the next one for index 0.
const QString visibleText = QStringLiteral("Boomerun is visible during the pause.");
const QString hiddenText = QStringLiteral("Boomerun to flash & pause in background.");

}  // namespace

TFormTest::TFormTest(std::string ownPath, std::function<void()> beep, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      call_(std::move(ownPath), common::fileExists),
      beep_(std::move(beep)),
      wheelRouting_(new desktop::WheelRouting(this)),
      coveredControls_(new desktop::CoveredControls(this))
{
    setObjectName(QStringLiteral("FormTest"));
    setWindowTitle(QStringLiteral("   Boomprobe   ::   Calls the program designated with the parameters defined here."));
    setFont(desktop::sansFont());
    desktop::setColours(this, {.text = black, .background = teal});
    // Windows gives the frame a fixed size that can still be maximised. Other
    // window managers cannot combine the two, so the size is set once rather
    // than fixed, and maximising keeps working.
    resize(620, 418);
    // Comes after the resize, so that the window is centred at the size it will have.
    desktop::centreOnScreen(this);

    // The order of these steps matters. buildPanel creates the controls that connectHandlers
    // connects, and FormCreate comes after both, so that the values it sets pass through the
    // handlers and reach the labels and the model.
    buildPanel();
    coveredControls_->addPanel(Panel1);
    connectHandlers();
    // The window sees key presses before its controls do.
    qApp->installEventFilter(this);
    FormCreate();
    // Finding the glyphs in the desktop's icon theme takes longer than drawing
    // the whole window, so they come once it has been drawn.
    new desktop::AfterFirstPaint(this, [this] { showGlyphs(); });
}

void TFormTest::buildPanel()
{
    Panel1 = desktop::makePanel(this, {.name = QStringLiteral("Panel1"), .rect = panelGeometry},
                                 QFrame::Panel | QFrame::Raised);
    paintMainPanel();
    // The rows are stacked with 4 pixels between them: the first spans 6 to 67, the second starts
    // at 71, and the button bar ends at 404 of the panel's 410. The positions are written out in
    // each row, so a change in one height means moving the rows below it by hand.
    buildCallProgRow();
    buildCallBackRow();
    buildMessageRow();
    buildVisibleRow();
    buildPauseRow();
    buildCallStringBox();
    // Has to be last: it puts blank icons on the buttons of the rows above and disables their
    // Accept and Apply buttons, so those must exist.
    buildButtonBar();
}

void TFormTest::buildCallProgRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box01"), 6, 61);
    const Control labels[] = {
        {.name = "xP1Txt01", .text = "Prog to call :", .rect = {8, 6, 120, 20}},
        {.name = "xP1Txt02", .text = enterPathHint, .rect = {130, 6, 266, 20}, .alignment = rightAligned},
        {.name = "xP1Txt03", .text = "or >>", .rect = {474, 6, 38, 20}},
    };
    desktop::makeLabels(box, labels);
    ButNewCall = makeSmallButton(box, QStringLiteral("ButNewCall"), QStringLiteral("Accept "), {400, 4, 70, 24});
    ButNewCall->setAccessibleName(QStringLiteral("Accept the program to call"));
    ButFind = makeSmallButton(box, QStringLiteral("ButFind"), QStringLiteral("Search "), {512, 4, 74, 24});
    ButFind->setAccessibleName(QStringLiteral("Search for the program to call"));
    CallProgSee = makeField(
        box, {.name = "CallProgSee", .rect = {8, 32, 577, 22}, .colours = {.text = white, .background = navy}},
        pathTypingLimit);
    CallProgSee->setAccessibleName(QStringLiteral("Full name of the program to call"));
    nameField(box, "xP1Txt01", CallProgSee);
}

void TFormTest::buildCallBackRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box02"), 71, 85);
    const Control labels[] = {
        {.name = "xP1Txt04", .text = "Parameter 1", .rect = {8, 6, 76, 20}},
        {.name = "xP1Txt05", .text = "Prog to call back :", .rect = {86, 6, 120, 20}},
        {.name = "xP1Txt06", .text = enterPathHint, .rect = {200, 6, 196, 20}, .alignment = rightAligned},
        {.name = "xP1Txt07", .text = "or >>", .rect = {474, 6, 38, 20}},
        {.name = "xP1Txt08", .text = "This program :", .rect = {8, 59, 86, 20}},
    };
    desktop::makeLabels(box, labels);
    ButNewReCall = makeSmallButton(box, QStringLiteral("ButNewReCall"), QStringLiteral("Accept "), {400, 4, 70, 24});
    ButNewReCall->setAccessibleName(QStringLiteral("Accept the program to call back"));
    ButRecallFind = makeSmallButton(box, QStringLiteral("ButRecallFind"), QStringLiteral("Search "), {512, 4, 74, 24});
    ButRecallFind->setAccessibleName(QStringLiteral("Search for the program to call back"));
    CallBackProgSee = makeField(box, {.name = "CallBackProgSee", .rect = {8, 32, 577, 22}}, pathTypingLimit);
    CallBackProgSee->setAccessibleName(QStringLiteral("Full name of the program to call back"));
    nameField(box, "xP1Txt05", CallBackProgSee);
    // The navy path keeps a silver ground of its own, whatever the desktop's
    // face colour; it takes the focus, and Enter or Space on it acts as a click.
    ThisProgNameSee = desktop::makeLabel<desktop::ClickLabel>(
        box, {.name = "ThisProgNameSee", .rect = {94, 59, 491, 20}, .colours = {.text = navy, .background = silver}});
    ThisProgNameSee->setAccessibleName(QStringLiteral("Use this program as the program to call back"));
    nameField(box, "xP1Txt08", ThisProgNameSee);
    ThisProgNameSee->setToolTip(
        QStringLiteral("Click to enter this name & address in the box above (Call back program)   "));
    ThisProgNameSee->setCursor(Qt::PointingHandCursor);
}

void TFormTest::buildMessageRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box03"), 160, 36);
    const Control labels[] = {
        {.name = "xP1Txt09", .text = "Parameter 2", .rect = {8, 8, 76, 20}},
        {.name = "xP1Txt10", .text = "Message", .rect = {86, 8, 60, 20}},
    };
    desktop::makeLabels(box, labels);
    MessageBox = makeField(box, {.name = "MessageBox", .rect = {150, 7, 352, 22}}, messageTypingLimit);
    MessageBox->setAccessibleName(QStringLiteral("Message"));
    nameField(box, "xP1Txt10", MessageBox);
    ButMessage = makeSmallButton(box, QStringLiteral("ButMessage"), QStringLiteral("Accept "), {512, 6, 74, 24});
    ButMessage->setAccessibleName(QStringLiteral("Accept the message"));
}

void TFormTest::buildVisibleRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box04"), 200, 38);
    const Control labels[] = {
        {.name = "xP1Txt11", .text = "Parameter 3", .rect = {8, 9, 76, 20}},
        {.name = "xP1Txt12", .text = "Visible", .rect = {86, 9, 60, 20}},
    };
    desktop::makeLabels(box, labels);
    VisiblePick = new QGroupBox(box);
    VisiblePick->setObjectName(QStringLiteral("VisiblePick"));
    VisiblePick->setGeometry(150, 3, 160, 32);
    auto* columns = new QHBoxLayout(VisiblePick);
    columns->setContentsMargins(8, 0, 8, 0);
    VisibleChoice = new QButtonGroup(VisiblePick);
    VisiblePick->setAccessibleName(QStringLiteral("Visible"));
    nameField(box, "xP1Txt12", VisiblePick);
    const QString items[] = {QStringLiteral("False"), QStringLiteral("True")};
    const QString itemNames[] = {QStringLiteral("Visible: false, Boomerun hides during the pause"),
                                 QStringLiteral("Visible: true, Boomerun shows during the pause")};
    for (int index = 0; index < 2; ++index) {
        auto* item = new QRadioButton(items[index], VisiblePick);
        item->setAccessibleName(itemNames[index]);
        // Gives the object names VisiblePickFalse and VisiblePickTrue.
        item->setObjectName(QStringLiteral("VisiblePick") + items[index]);
        columns->addWidget(item);
        // The id is the index the model works with, 0 for hidden and 1 for visible, so the order
        // of the items must stay as it is.
        VisibleChoice->addButton(item, index);
    }
    VisibleSay = desktop::makeLabel(box, {.name = "VisibleSay", .rect = {320, 9, 265, 20}});
}

void TFormTest::buildPauseRow()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box05"), 242, 38);
    const Control labels[] = {
        {.name = "xP1Txt13", .text = "Parameter 4", .rect = {8, 9, 76, 20}},
        {.name = "xP1Txt14", .text = "Pause count", .rect = {86, 9, 72, 20}},
    };
    desktop::makeLabels(box, labels);
    PauseSee = desktop::makeLabel(box, {.name = "PauseSee",
                                         .rect = {160, 5, 36, 28},
                                         .colours = {.text = navy, .background = cream},
                                         .font = desktop::pixelFont(16, true),
                                         .alignment = Qt::AlignCenter});
    PauseSee->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PausePick = new UpDownArrows(box);
    PausePick->setObjectName(QStringLiteral("PausePick"));
    // A new spin box stands at 0, so setting the range lifts it to the minimum. Nothing is
    // connected to it yet, so the model hears nothing of this.
    PausePick->setRange(common::call_line::minimumPause, common::call_line::maximumPause);
    PausePick->setSingleStep(1);
    PausePick->setGeometry(197, 5, 18, 28);
    PausePick->setAccessibleName(QStringLiteral("Pause count, 2 to 20 ticks of 400 ms"));
    nameField(box, "xP1Txt14", PausePick);
    // Not shown to the user. It is the link between the arrows and the display: PausePick writes
    // its position here, and the change of text runs PauseEditChange, which fills PauseSee.
    PauseEdit = new QLineEdit(box);
    PauseEdit->setObjectName(QStringLiteral("PauseEdit"));
    PauseEdit->hide();
    desktop::makeLabel(box, {.name = "xP1Txt15", .text = "2 to 20   [1=400ms approx]", .rect = {224, 9, 200, 20}});
    PauseAccept = makeSmallButton(box, QStringLiteral("PauseAccept"), QStringLiteral("Apply "), {512, 6, 74, 24});
    PauseAccept->setAccessibleName(QStringLiteral("Apply the pause count"));
}

void TFormTest::buildCallStringBox()
{
    QFrame* box = makeBox(Panel1, QStringLiteral("xP1Box06"), 284, 76, {.text = white, .background = purple});
    const Control labels[] = {
        {.name = "xP1Txt16", .text = "The full command \"call string\"", .rect = {8, 5, 200, 20}},
        {.name = "xP1Txt17", .text = "Number of characters in full \"call string\" =", .rect = {210, 5, 330, 20},
         .alignment = rightAligned},
    };
    desktop::makeLabels(box, labels);
    CallSeeCount = desktop::makeLabel(box, {.name = "CallSeeCount",
                                             .rect = {544, 5, 37, 20},
                                             .colours = {.text = white, .background = black},
                                             .font = desktop::smallSerifFont(),
                                             .alignment = Qt::AlignCenter});
    // ComposeCallString fits this label to its number; the minimum keeps it from shrinking below
    // its place in the row, while a longer number can still widen it.
    CallSeeCount->setMinimumWidth(37);
    CallSeeCount->setContentsMargins(3, 0, 3, 0);

    CallSeeBox = new QScrollArea(box);
    CallSeeBox->setObjectName(QStringLiteral("CallSeeBox"));
    CallSeeBox->setGeometry(8, 28, 577, 42);
    CallSeeBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CallSeeBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The label keeps the size that ComposeCallString gives it. If the area resized it to fit the
    // view, its width would no longer simply follow the text.
    CallSeeBox->setWidgetResizable(false);
    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    CallSee = desktop::makeLabel(
        nullptr, {.name = "CallSee", .rect = {0, 0, 10, 20}, .colours = {.text = black, .background = cream}});
    CallSee->setContentsMargins(4, 0, 4, 0);
    CallSeeBox->setWidget(CallSee);
    CallSeeBox->setAccessibleName(QStringLiteral("The full command call string"));
    nameField(box, "xP1Txt16", CallSeeBox);
    nameField(box, "xP1Txt17", CallSeeCount);
    // The label can be shorter than the view; the same cream behind it makes the rest of the box
    // look like one surface.
    desktop::setColours(CallSeeBox->viewport(), {.background = cream});
}

void TFormTest::buildButtonBar()
{
    QFrame* bar = desktop::makePanel(Panel1, {.name = "xP1Box07", .rect = {boxLeft, 364, boxWidth, 40}},
                                      QFrame::Panel | QFrame::Raised);
    ButClose = desktop::makeButton(bar, {.name = "ButClose", .text = " Close Test", .rect = {6, 7, 110, 26}});
    ButLicence = desktop::makeButton(bar, {.name = "ButLicence", .text = "Licence ", .rect = {254, 7, 94, 26}});
    ButHelp = desktop::makeButton(bar, {.name = "ButHelp", .text = "Help ", .rect = {352, 7, 94, 26}});
    ButCall = desktop::makeButton(bar, {.name = "ButCall", .text = "Make the Call ", .rect = {450, 7, 136, 26}});
    ButClose->setAccessibleName(QStringLiteral("Close Boomprobe"));
    ButLicence->setAccessibleName(QStringLiteral("Show the licence"));
    ButHelp->setAccessibleName(QStringLiteral("Show the help"));
    ButCall->setAccessibleName(QStringLiteral("Make the call and close Boomprobe"));
    // Until the glyphs come, each button keeps a blank one of their size, so
    // that no caption moves when they do.
    const QIcon blank = blankGlyph(*ButCall);
    // One blank, measured on ButCall, serves all ten buttons, so captions keep still only while
    // the buttons share one icon size.
    for (QPushButton* button : glyphButtons())
        button->setIcon(blank);
    // Nothing may be accepted before there is something to accept.
    for (QPushButton* button : {ButNewCall, ButNewReCall, ButMessage, PauseAccept})
        button->setEnabled(false);
}

// A button that showGlyphs gives an icon belongs in this list as well, or its caption would shift
// when the icon arrives. The pointers are valid once the rows and the button bar have been built.
std::array<QPushButton*, 10> TFormTest::glyphButtons() const
{
    return {ButClose,  ButLicence,   ButHelp,    ButCall,     ButNewCall,
            ButFind,   ButNewReCall, ButMessage, PauseAccept, ButRecallFind};
}

void TFormTest::showGlyphs()
{
    const auto glyph = [this](const char* name, QStyle::StandardPixmap fallback) {
        return desktop::themeIcon(QLatin1String(name), fallback, this);
    };
    ButClose->setIcon(glyph("window-close", QStyle::SP_DialogCloseButton));
    ButLicence->setIcon(glyph("help-about", QStyle::SP_FileDialogInfoView));
    ButHelp->setIcon(glyph("help-contents", QStyle::SP_DialogHelpButton));
    ButCall->setIcon(glyph("system-run", QStyle::SP_MediaPlay));
    ButNewCall->setIcon(glyph("dialog-ok-apply", QStyle::SP_DialogApplyButton));
    ButFind->setIcon(glyph("edit-find", QStyle::SP_FileDialogContentsView));
    // Each glyph is stored once and shared by the buttons that show it.
    ButNewReCall->setIcon(ButNewCall->icon());
    // These copies need ButNewCall to have its icon already, so they must stay below the line that
    // sets it.
    ButMessage->setIcon(ButNewCall->icon());
    PauseAccept->setIcon(ButNewCall->icon());
    ButRecallFind->setIcon(ButFind->icon());
    // The window's icon: the restart it exists to test.
    setWindowIcon(glyph("view-refresh", QStyle::SP_BrowserReload));
}

// The help and terms panels are made when one of them is first opened, both
// at once and in this order, so that the Tab key walks them as it always has.
void TFormTest::buildCoveringPanels()
{
    // PanelHelp also serves as the mark that both panels exist. FormResize relies on this too: it
    // tests PanelHelp alone and then moves PanelLicence, so the two must go on being built
    // together.
    if (PanelHelp != nullptr)
        return;
    // The help panel comes first because the licence panel takes the icon of its Done button from
    // HelpButDone.
    buildHelpPanel();
    buildLicencePanel();
    // Every choice counts, the one already shown too, so picking a section
    // always jumps to it, even after the box was scrolled away from it.
    connect(HelpDropList, &QComboBox::activated, this, &TFormTest::HelpDropListChange);
    connect(HelpButDone, &QPushButton::clicked, this, &TFormTest::HelpButDoneClick);
    connect(LicenceButDone, &QPushButton::clicked, this, &TFormTest::LicenceButDoneClick);
    // Over the panels the wheel follows the focus; a box scrolls only when its
    // notches reach it.
    wheelRouting_->routeOver(PanelHelp);
    wheelRouting_->routeOver(PanelLicence);
    wheelRouting_->handleNotches(HelpBox, [this] { HelpBoxMouseWheelUp(); }, [this] { HelpBoxMouseWheelDown(); });
    wheelRouting_->handleNotches(LicBox, [this] { LicBoxMouseWheelUp(); }, [this] { LicBoxMouseWheelDown(); });
    coveredControls_->addPanel(PanelHelp);
    coveredControls_->addPanel(PanelLicence);
    // Where the last resize would have put them.
    PanelHelp->move(Panel1->pos());
    PanelLicence->move(Panel1->pos());
}

void TFormTest::buildHelpPanel()
{
    PanelHelp = makeCoveringPanel(this, QStringLiteral("PanelHelp"), QStringLiteral("xHelpTitle"),
                                  QStringLiteral("Boomprobe - Program Help"));

    HelpDropList = new QComboBox(PanelHelp);
    HelpDropList->setAccessibleName(QStringLiteral("Contents of the help"));
    // The position of an entry is the index given to helpSectionOffset, which knows 0 to 3. An
    // entry added or moved here needs the same change in the offsets there.
    HelpDropList->addItems({QStringLiteral("This Program"), QStringLiteral("Using this Program"),
                            QStringLiteral("The Parameters"), QStringLiteral("Additional")});
    desktop::applyControl(HelpDropList, {.name = "HelpDropList",
                                          .rect = {340, 10, 150, 24},
                                          .colours = {.text = navy, .background = skyBlue},
                                          .font = boldFont()});

    // The cover lies over the list's text part only, so the list always reads
    // "Contents" and only its arrow opens it.
    QStyleOptionComboBox option;
    option.initFrom(HelpDropList);
    option.rect = HelpDropList->rect();
    // The width of the arrow depends on the style, so the style is asked where the text part lies.
    const QRect textPart =
        HelpDropList->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, HelpDropList);
    // The text part is given in the list's own coordinates, while the cover is a child of the
    // panel; adding the list's position converts one to the other.
    QLabel* cover = desktop::makeLabel(PanelHelp, {.name = "xHelpCover",
                                                    .text = "Contents",
                                                    .rect = textPart.translated(HelpDropList->pos()),
                                                    .colours = {.text = navy, .background = skyBlue},
                                                    .font = boldFont(),
                                                    .alignment = Qt::AlignCenter});
    cover->setFrameStyle(QFrame::Panel | QFrame::Raised);
    cover->raise();

    HelpButDone = desktop::makeButton(PanelHelp, {.name = "HelpButDone", .text = "Done", .rect = doneGeometry},
                                       desktop::themeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton, this));
    HelpButDone->setAccessibleName(QStringLiteral("Close the help"));

    HelpBox = new TextScrollBox(PanelHelp, QStringLiteral("HelpBox"), QStringLiteral("Help"), textBoxGeometry, teal,
                                helpContentHeight);
    fillTextBox(HelpBox, QStringLiteral(":/texts/help.txt"), helpSectionTops, helpContentHeight);
}

void TFormTest::buildLicencePanel()
{
    PanelLicence = makeCoveringPanel(this, QStringLiteral("PanelLicence"), QStringLiteral("xLicTitle"),
                                     QStringLiteral("Boomprobe - Program Licence"));
    LicenceButDone = desktop::makeButton(
        PanelLicence, {.name = "LicenceButDone", .text = "Done", .rect = doneGeometry}, HelpButDone->icon());
    LicenceButDone->setAccessibleName(QStringLiteral("Close the licence"));

    LicBox = new TextScrollBox(PanelLicence, QStringLiteral("LicBox"), QStringLiteral("Lic"), textBoxGeometry, maroon,
                               licenceContentHeight);
    const std::vector<QFrame*> boxes =
        fillTextBox(LicBox, QStringLiteral(":/texts/licence.txt"), licenceBoxTops, licenceContentHeight);
    // The picture belongs in the last box of the licence. If the text gave fewer boxes, back()
    // would be another box or, with none at all, not exist.
    if (boxes.size() == licenceBoxTops.size()) {
        // The author's picture is the program's icon.
        QFrame* author = boxes.back();
        // Subtracting the picture's 48 pixels and 16 more from the box's width leaves a margin of
        // 16 pixels at its right edge.
        QLabel* picture = desktop::makeLabel(
            author, {.name = "xLicImage01",
                     .rect = {author->width() - authorPictureSize - 16, 10, authorPictureSize, authorPictureSize}});
        // showGlyphs sets the window's icon after the first paint, so this panel has to be built
        // later than that to show it.
        picture->setPixmap(windowIcon().pixmap(authorPictureSize, authorPictureSize));
    }
}

void TFormTest::connectHandlers()
{
    connect(CallProgSee, &QLineEdit::textChanged, this, &TFormTest::CallProgSeChange);
    connect(ButNewCall, &QPushButton::clicked, this, &TFormTest::ButNewCallClick);
    // Enter in a field presses its Accept, when Accept may be pressed.
    for (const auto& [field, accept] : {std::pair{CallProgSee, ButNewCall}, std::pair{CallBackProgSee, ButNewReCall},
                                        std::pair{MessageBox, ButMessage}}) {
        // The button is the context of the connection, which therefore ends when the button is
        // destroyed.
        connect(field, &QLineEdit::returnPressed, accept, [accept] {
            if (accept->isEnabled())
                accept->click();
        });
    }
    connect(ThisProgNameSee, &desktop::ClickLabel::clicked, this, &TFormTest::ThisProgNameSeeClick);
    connect(ButFind, &QPushButton::clicked, this, &TFormTest::ButFindClick);
    connect(CallBackProgSee, &QLineEdit::textChanged, this, &TFormTest::CallBackProgSeeChange);
    connect(ButNewReCall, &QPushButton::clicked, this, &TFormTest::ButNewReCallClick);
    connect(ButRecallFind, &QPushButton::clicked, this, &TFormTest::ButRecallFindClick);
    connect(MessageBox, &QLineEdit::textChanged, this, &TFormTest::MessageBoxChange);
    connect(ButMessage, &QPushButton::clicked, this, &TFormTest::ButMessageClick);
    connect(VisibleChoice, &QButtonGroup::idToggled, this, &TFormTest::VisiblePickClick);
    // The arrows write their position into the buddy field as text.
    connect(PausePick, &QSpinBox::valueChanged, PauseEdit,
            [this](int position) { PauseEdit->setText(QString::number(position)); });
    // PausePick, PauseEdit and PauseEditChange form a chain: a step from 5 to 6 emits 6, which
    // sets the text "6", whose change runs the handler.
    connect(PauseEdit, &QLineEdit::textChanged, this, &TFormTest::PauseEditChange);
    connect(PauseAccept, &QPushButton::clicked, this, &TFormTest::PauseAcceptClick);
    connect(ButCall, &QPushButton::clicked, this, &TFormTest::ButCallClick);
    connect(ButClose, &QPushButton::clicked, this, &TFormTest::ButCloseClick);
    connect(ButHelp, &QPushButton::clicked, this, &TFormTest::ButHelpClick);
    connect(ButLicence, &QPushButton::clicked, this, &TFormTest::ButLicenseClick);
}

void TFormTest::FormCreate()
{
    // Setting the text runs CallProgSeChange when the path is not empty, so the model hears of
    // this field before onStart is called.
    setFieldText(CallProgSee, fromLocal8(call_.callProg()));
    ThisProgNameSee->setText(fromLocal8(call_.ownPath()));
    setFieldText(CallBackProgSee, QString());
    setFieldText(MessageBox, QString());
    // No item is checked until now, so this runs VisiblePickClick with index 1, the value the
    // model also starts with.
    VisibleChoice->button(1)->setChecked(true);
    VisibleSay->setText(visibleText);
    // PauseSee is filled only through the signal this sends, and a spin box sends it only when its
    // value changes. The default must therefore differ from the minimum at which setRange left it.
    PausePick->setValue(common::call_line::defaultPause);
    // The first composition waits until the fields are set, because ComposeCallString looks at the
    // text of the call-back field.
    showAnswer(call_.onStart());
    Panel1->raise();
    Panel1->move(4, 4);
}

void TFormTest::CallProgSeChange()
{
    // Runs for typing and for text set through setFieldText alike; the model decides from the text
    // whether Accept is enabled and whether to beep.
    showAnswer(call_.onCallProgEdited(toLocal8(CallProgSee->text())));
}

void TFormTest::ButNewCallClick()
{
    showAnswer(call_.onAcceptCallProg(toLocal8(CallProgSee->text())));
    // showAnswer may just have disabled the button that was clicked. Qt would then pass the focus
    // on to the next control, so it is put on the panel explicitly.
    Panel1->setFocus();
}

void TFormTest::ButFindClick()
{
    // The focus leaves the button before the chooser opens, so it does not rest on Search when the
    // chooser has closed.
    Panel1->setFocus();
    // The chooser releases itself when it closes.
    (new TFormFind(this, *this, FindMode::ProgramToCall, QStringLiteral("Select the Program to Call")))->exec();
}

void TFormTest::setProgramToCall(const std::string& path)
{
    // The field shows the value before the composition, which may warn about it.
    const test_caller::CallAnswer answer = call_.onCallProgChosen(path);
    // When the text differs, this runs CallProgSeChange and with it a second showAnswer. The
    // answer saved above is not affected, while the button states are read from the model afresh
    // when it is shown.
    setFieldText(CallProgSee, fromLocal8(path));
    showAnswer(answer);
}

void TFormTest::CallBackProgSeeChange()
{
    showAnswer(call_.onCallBackEdited(toLocal8(CallBackProgSee->text())));
}

void TFormTest::ButNewReCallClick()
{
    showAnswer(call_.onAcceptCallBack(toLocal8(CallBackProgSee->text())));
    Panel1->setFocus();
}

void TFormTest::ButRecallFindClick()
{
    Panel1->setFocus();
    (new TFormFind(this, *this, FindMode::ProgramToCallBack, QStringLiteral("Select the Program to be Called Back")))
        ->exec();
}

void TFormTest::setProgramToCallBack(const std::string& path)
{
    const test_caller::CallAnswer answer = call_.onCallBackChosen(path);
    // Must come before showAnswer: ComposeCallString measures the text in this field, not the
    // model's value, and would otherwise judge the previous path.
    setFieldText(CallBackProgSee, fromLocal8(path));
    showAnswer(answer);
}

void TFormTest::ThisProgNameSeeClick()
{
    // Passes the path as the model holds it rather than the label's text, which has been converted
    // for display. From here on it is handled like a pick from the chooser.
    setProgramToCallBack(call_.ownPath());
}

void TFormTest::MessageBoxChange()
{
    showAnswer(call_.onMessageEdited(toLocal8(MessageBox->text())));
}

void TFormTest::ButMessageClick()
{
    showAnswer(call_.onAcceptMessage(toLocal8(MessageBox->text())));
    Panel1->setFocus();
}

void TFormTest::VisiblePickClick(int index, bool checked)
{
    // One click toggles two buttons: going from True to False sends index 1 unchecked and index 0
    // checked. Taking just the checked one gives the model a single event.
    if (!checked)
        return;
    VisibleSay->setText(index == 1 ? visibleText : hiddenText);
    showAnswer(call_.onVisibilityChosen(index));
}

void TFormTest::PauseEditChange()
{
    PauseSee->setText(PauseEdit->text());
    // The text shown comes from PauseEdit and the number from PausePick; they agree because
    // PausePick's change is what wrote the text.
    showAnswer(call_.onPauseMoved(PausePick->value()));
}

void TFormTest::PauseAcceptClick()
{
    showAnswer(call_.onApplyPause());
}

void TFormTest::ButCallClick()
{
    showAnswer(call_.onMakeCall());
}

void TFormTest::showAnswer(const test_caller::CallAnswer& answer)
{
    if (answer.beep)
        beep_();
    // The states are read from the model, not from the answer, so they are current after every
    // event. They are set before the steps below, which can open a box and wait there, so the
    // window behind it already shows the right buttons.
    ButNewCall->setEnabled(call_.callProgAcceptEnabled());
    ButNewReCall->setEnabled(call_.callBackAcceptEnabled());
    ButMessage->setEnabled(call_.messageAcceptEnabled());
    PauseAccept->setEnabled(call_.pauseApplyEnabled());
    ButCall->setEnabled(call_.makeCallEnabled());
    if (answer.composed)
        ComposeCallString();
    // Follows the composition, so a warning about the call-back path is answered before the
    // program is launched and the window closes.
    if (answer.launch)
        MakeCall();
    if (answer.programMissing) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"),
                        QStringLiteral("The program you attempted to call does not ")
                            + QStringLiteral("exist.   Function aborted.   "),
                        QMessageBox::Ok, this);
        box.exec();
    }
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

void TFormTest::FormResize()
{
    // The outer size, frame included, decides the place. A window 1000 by 700 puts the panel at
    // (1000 - 610) / 2 = 195 and (700 - 425) / 2 = 137; at an outer width of 628 or less it sits
    // at 4,4.
    const auto position = test_caller::mainPanelPosition(frameGeometry().width(), frameGeometry().height());
    Panel1->move(position.left, position.top);
    // Before the first request for help or licence there is nothing more to move;
    // buildCoveringPanels places the panels itself when it makes them.
    if (PanelHelp == nullptr)
        return;
    PanelHelp->move(Panel1->pos());
    PanelLicence->move(Panel1->pos());
}

void TFormTest::ButHelpClick()
{
    // Must come first, since PanelHelp and HelpBox are null until the panels have been built;
    // later calls return at once.
    buildCoveringPanels();
    PanelHelp->move(4, 4);
    // The panel is kept after Done, so without this it would reopen where it was last scrolled to.
    HelpBox->scrollTo(0);
    // The three panels are siblings in one window, so the one asked for has to be brought above
    // the others.
    PanelHelp->raise();
    PanelHelp->show();
    PanelHelp->setFocus();
}

void TFormTest::HelpDropListChange()
{
    // "The Parameters" has index 2 and scrolls to 457, 8 pixels above its box at 465. With no
    // current entry the index is -1, which gives no offset and leaves the box where it is.
    if (const auto offset = test_caller::helpSectionOffset(HelpDropList->currentIndex()))
        HelpBox->scrollTo(*offset);
    PanelHelp->setFocus();
}

void TFormTest::HelpButDoneClick()
{
    PanelHelp->hide();
    Panel1->setFocus();
}

void TFormTest::ButLicenseClick()
{
    // Builds the help panel too when neither exists yet, as the licence panel depends on it.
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
    // A positive distance goes further down the text, so the handler for the wheel turned up
    // passes the same distance negated.
    HelpBox->scrollBy(desktop::WheelRouting::notchDistance);
}

void TFormTest::HelpBoxMouseWheelUp()
{
    HelpBox->scrollBy(-desktop::WheelRouting::notchDistance);
}

void TFormTest::LicBoxMouseWheelDown()
{
    LicBox->scrollBy(desktop::WheelRouting::notchDistance);
}

void TFormTest::LicBoxMouseWheelUp()
{
    LicBox->scrollBy(-desktop::WheelRouting::notchDistance);
}

// Shows the call string the model composed, and warns while the call-back
// field holds more than Boomerun accepts.
void TFormTest::ComposeCallString()
{
    CallSee->setText(fromLocal8(call_.callString()));
    // The scroll area does not resize its content, so the label must grow to its new text itself;
    // otherwise the end of a long call string would be cut off and could not be scrolled to.
    CallSee->adjustSize();
    // This counts bytes, not letters: where the 8-bit encoding is UTF-8, an accented letter such
    // as é counts as 2.
    CallSeeCount->setText(QString::number(call_.callStringLength()));
    CallSeeCount->adjustSize();
    // Tests the text in the field, so a long path that was typed but not accepted also brings the
    // warning, at each composition until it is shortened. The box comes last so that the new call
    // string is already set behind it.
    if (test_caller::callBackPathTooLong(toLocal8(CallBackProgSee->text()))) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                        fromLocal8(test_caller::callBackTooLongWarning()), QMessageBox::Ok, this);
        box.exec();
    }
}

void TFormTest::MakeCall()
{
    // Whether the program started is not examined: Boomprobe closes either way.
    common::launchCommandLine(call_.callString());
    // By now the call string has been handed over, so nothing in the window is needed any more.
    ShutDown();
}

void TFormTest::ShutDown()
{
    close();
    // Closing ends the event loop only when Qt counts this as the last window; quit() asks for the
    // end regardless, so that exec() in runBoomprobe returns.
    QCoreApplication::quit();
}

bool TFormTest::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the application, this filter sees the events of all its objects, including some
    // that are not widgets, so the type is tested before the cast. The chooser, message boxes and
    // the open contents list are windows of their own, and Escape pressed there must not end the
    // program.
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return QWidget::eventFilter(watched, event);
    // A new desktop palette reaches the window; the main panel's face follows.
    if (watched == this && event->type() == QEvent::ApplicationPaletteChange)
        paintMainPanel();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Runs before the control gets the key, so Escape ends the program from within a text
        // field as well.
        FormKeyDown(key);
        // Esc has ended the program; every other key goes on to the control.
        return key == Qt::Key_Escape;
    }
    return QWidget::eventFilter(watched, event);
}

void TFormTest::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Panel1 must exist here. The resize in the constructor comes before it is made, but Qt holds
    // the event of a hidden window back until the window is shown.
    FormResize();
}

void TFormTest::paintMainPanel()
{
    // Taken from the application, not from this window, whose own palette was given a teal
    // background in the constructor. The panel thus keeps the desktop's face colour and follows it
    // when it changes.
    const QPalette face = QApplication::palette();
    desktop::setColours(Panel1,
                         {.text = face.color(QPalette::WindowText), .background = face.color(QPalette::Window)});
}
