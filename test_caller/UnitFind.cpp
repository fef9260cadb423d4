/*
 * Lets the user browse drives, directories and executables in a modal dialog and hands the chosen
 * path to a CallValueSink. The drive box and the file list are both tied to the directory list,
 * and the file list's signals set the name shown. Ok joins the directory and that name, passes the
 * path to the sink method picked by the mode, and closes; Cancel and Esc close without calling the
 * sink. The dialog deletes itself on closing, so it has to be made with new, and the sink must
 * outlive it.
 */
#include "test_caller/UnitFind.h"

#include "test_caller/CallValueSink.h"

#include "platform/DirectoryList.h"
#include "platform/DisplayName.h"
#include "platform/DriveBox.h"
#include "platform/FileList.h"
#include "platform/SystemFont.h"
#include "platform/ThemeIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

const QColor Silver(192, 192, 192);
const QColor Cream(255, 251, 240);
const QColor Navy(0, 0, 128);
const QColor White(255, 255, 255);

// Base colours the lists and the name field, Button the parts that are drawn like a button.
// Setting both lets one helper serve all four controls.
void makeCream(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, Cream);
    palette.setColor(QPalette::Button, Cream);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QLabel* headingLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, 245, 18);
    return label;
}

}  // namespace

// The controls come first, then their links and signals, then the starting directory and name, and
// last the key filter, which needs the finished set of children.
TFormFind::TFormFind(QWidget* parent, CallValueSink& sink, FindMode mode, const QString& title)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      sink_(sink),
      mode_(mode)
{
    setObjectName(QStringLiteral("FormFind"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Boomprobe - the Boomerun developers - 2016"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(platform::systemFont(QFont::Serif, 8));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Silver);
    setPalette(palette);
    setAutoFillBackground(true);

    createControls(title);

    // The links and connections are in place before openCurrentDirectory, so both dependants are
    // ready when the directory list gets its first directory.
    FindDriveBox->setDirectoryList(FindDirList);
    FindFileList->setDirectoryList(FindDirList);
    connect(FindFileList, &platform::FileList::refilled, this, &TFormFind::FindFileListRefilled);
    connect(FindFileList, &platform::FileList::fileChosen, this, &TFormFind::FindFileListFileChosen);
    connect(ButOk, &QPushButton::clicked, this, &TFormFind::ButOkClick);
    connect(ButClose, &QPushButton::clicked, this, &TFormFind::ButCloseClick);

    // Comes before FormCreate, which empties the name again; the other way round, a refill could
    // leave the mask showing when the dialog opens.
    FindDirList->openCurrentDirectory();
    FormCreate();

    // The form sees key presses before whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    installEventFilter(this);

    // Centres by the client area. Without a screen the position is left to the window system.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

// The order in which the controls are made is also the order in which Tab visits them.
void TFormFind::createControls(const QString& title)
{
    auto* titlePanel = new QFrame(this);
    titlePanel->setObjectName(QStringLiteral("xFindBox01"));
    titlePanel->setGeometry(0, 0, ClientWidth, 34);
    titlePanel->setFrameShape(QFrame::Panel);
    titlePanel->setFrameShadow(QFrame::Raised);
    QPalette navy = titlePanel->palette();
    navy.setColor(QPalette::Window, Navy);
    navy.setColor(QPalette::WindowText, White);
    titlePanel->setPalette(navy);
    titlePanel->setAutoFillBackground(true);

    Title = new QLabel(title, titlePanel);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setGeometry(titlePanel->rect());
    Title->setAlignment(Qt::AlignCenter);
    Title->setFont(platform::systemFont(QFont::SansSerif, 11, QFont::Bold));

    headingLabel(this, "xFindTxt01", QStringLiteral("Directories :"), 10, 42);
    FindDirList = new platform::DirectoryList(this);
    FindDirList->setObjectName(QStringLiteral("FindDirList"));
    FindDirList->setGeometry(10, 60, 245, 170);
    makeCream(FindDirList);

    headingLabel(this, "xFindTxt02", QStringLiteral("Programs :"), 264, 42);
    FindFileList = new platform::FileList(this);
    FindFileList->setObjectName(QStringLiteral("FindFileList"));
    FindFileList->setGeometry(264, 60, 245, 170);
    // Restricts the list to executables. The mask "*" is set as well, and it is the text
    // FindFileListRefilled shows as the name.
    FindFileList->setFileSelection(platform::FileSelection::Executables);
    FindFileList->setMask("*");
    makeCream(FindFileList);

    headingLabel(this, "xFindTxt03", QStringLiteral("Drive :"), 10, 236);
    FindDriveBox = new platform::DriveBox(this);
    FindDriveBox->setObjectName(QStringLiteral("FindDriveBox"));
    FindDriveBox->setGeometry(10, 254, 245, 24);
    makeCream(FindDriveBox);

    headingLabel(this, "xFindTxt04", QStringLiteral("Program name :"), 264, 236);
    FindNameEdit = new QLineEdit(this);
    FindNameEdit->setObjectName(QStringLiteral("FindNameEdit"));
    FindNameEdit->setGeometry(264, 254, 245, 24);
    // The name comes from the file list alone, so showName can keep the field and chosenName_ in
    // step.
    FindNameEdit->setReadOnly(true);
    makeCream(FindNameEdit);

    ButClose = new QPushButton(
        platform::themeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton, this),
        QStringLiteral("  Cancel"), this);
    ButClose->setObjectName(QStringLiteral("ButClose"));
    ButClose->setGeometry(264, 284, 118, 27);

    ButOk = new QPushButton(platform::themeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton, this),
                            QStringLiteral("Ok  "), this);
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setGeometry(391, 284, 118, 27);
    // The glyph sits to the right of the caption.
    ButOk->setLayoutDirection(Qt::RightToLeft);
    // Enter presses Ok.
    ButOk->setDefault(true);
}

void TFormFind::FormCreate()
{
    showName({});
}

// Keeps the raw bytes for building the path and shows a display form of them. The path is not
// built from the field, because the display form need not convert back to the same bytes.
void TFormFind::showName(const std::string& rawName)
{
    chosenName_ = rawName;
    FindNameEdit->setText(platform::displayName(rawName));
}

// A file chosen earlier belongs to the former content of the list, so a refill replaces its name
// with the mask.
void TFormFind::FindFileListRefilled()
{
    showName(FindFileList->mask());
}

void TFormFind::FindFileListFileChosen(const QByteArray& rawName)
{
    showName(rawName.toStdString());
}

// The sink is called while the dialog is still open, so the caller's exec() returns after the new
// path has been taken over.
void TFormFind::ButOkClick()
{
    // Joined as they stand: the root "/" gives a doubled separator, which the
    // file functions accept.
    const std::string path = FindDirList->directory() + "/" + chosenName_;
    switch (mode_) {
    case FindMode::ProgramToCall:
        sink_.setProgramToCall(path);
        break;
    case FindMode::ProgramToCallBack:
        sink_.setProgramToCallBack(path);
        break;
    // An unknown mode leaves the dialog open and the sink untouched.
    default:
        return;
    }
    // Also releases the dialog, through WA_DeleteOnClose; members should not be used after control
    // returns to the event loop.
    close();
}

void TFormFind::ButCloseClick()
{
    close();
}

// Returns true when the key was used up, which stops eventFilter from passing it on; other keys
// still reach the focused control.
bool TFormFind::FormKeyDown(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    close();
    return true;
}

bool TFormFind::eventFilter(QObject* watched, QEvent* event)
{
    // Keys meant for a window of its own (the drive box's open list, an error
    // box) are theirs.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this)
        return FormKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}
