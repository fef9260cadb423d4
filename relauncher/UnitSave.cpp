/*
 * Builds a fixed-size modal dialog that lets the user pick a directory and writes the help text
 * there under a fixed file name. The drive box and the file list are both tied to one directory
 * list, which holds the current choice. Each time that list opens a directory, the path label is
 * refreshed with a version cut to fit. Saving reads the directory from the list again, writes the
 * file, signals success and closes; cancelling just closes.
 */
#include "relauncher/UnitSave.h"

#include "relauncher/HelpText.h"
#include "relauncher/ShortenedPath.h"

#include "common/FileReplace.h"

#include "platform/DirectoryList.h"
#include "platform/DisplayName.h"
#include "platform/DriveBox.h"
#include "platform/FileList.h"
#include "platform/NamedColours.h"
#include "platform/SystemFont.h"
#include "platform/ThemeIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace {

using namespace platform::colours;

// Width of the path label in pixels. The label starts 8 pixels inside a box 376 wide, so 8 + 360 =
// 368 leaves the same 8 pixel margin on the right.
constexpr int locationWidth = 360;

// Works on a copy of the widget's palette, so the other roles keep their colours; the change takes
// effect only once the copy is set back.
void colour(QWidget* widget, QPalette::ColorRole role, const QColor& value)
{
    QPalette palette = widget->palette();
    palette.setColor(role, value);
    widget->setPalette(palette);
}

// The parent owns the label, and the geometry is relative to that parent. Plain text format
// matters for the path label: a directory name containing something like <b> is shown literally
// instead of being read as markup.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

}  // namespace

TFormSave::TFormSave(QWidget* parent, const QString& helpText)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint),
      helpText_(helpText)
{
    setObjectName(QStringLiteral("FormSave"));
    // Closing also deletes the dialog, so it must be created with new, and a pointer to it must
    // not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Boomerun - the Boomerun developers - 2016"));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(platform::systemFont(QFont::Serif, 8));
    colour(this, QPalette::Window, silver);
    setAutoFillBackground(true);

    // Must come before the connections below, since it creates the lists and buttons they use.
    createControls();

    DriveBox->setDirectoryList(DirBox);
    FileBox->setDirectoryList(DirBox);
    connect(DirBox, &platform::DirectoryList::directoryOpened, this, &TFormSave::DirBoxChange);
    connect(HuntButOk, &QPushButton::clicked, this, &TFormSave::HuntButOkClick);
    connect(HuntButCancel, &QPushButton::clicked, this, &TFormSave::HuntButCancelClick);

    // Comes after the connections so that a directoryOpened signal raised by this call already
    // reaches DirBoxChange and fills the path label.
    DirBox->openCurrentDirectory();

    // Subtracting the dialog's own centre turns the screen's centre point into a top left
    // position. The available geometry leaves out areas such as the taskbar.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TFormSave::createControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("xSaveShape1"));
    frame->setGeometry(4, 4, ClientWidth - 8, ClientHeight - 8);
    // The selector names the frame's object name, so the two must stay the same or the border
    // disappears.
    frame->setStyleSheet(QStringLiteral("QFrame#xSaveShape1 { border: 2px solid rgb(0, 128, 128); }"));

    // The program's name drawn twice: black over a white copy one pixel lower
    // and to the right.
    const QFont titleFont = platform::systemFont(QFont::Serif, 20, QFont::Bold);
    // Created before the black title because later siblings are stacked on top; swapping the two
    // would put the white copy in front.
    QLabel* shadow = makeLabel(this, "xSaveTitle2", QStringLiteral("Boomerun"), QRect(21, 15, 170, 36));
    shadow->setFont(titleFont);
    colour(shadow, QPalette::WindowText, white);
    QLabel* title = makeLabel(this, "xSaveTitle1", QStringLiteral("Boomerun"), QRect(20, 14, 170, 36));
    title->setFont(titleFont);
    colour(title, QPalette::WindowText, black);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("xSaveBevel1"));
    bevel->setGeometry(196, 16, 396, 32);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QLabel* saving = makeLabel(bevel, "xSaveTxt01", QStringLiteral("Saving the file :-   BoomerunHelp.txt"),
                               QRect(2, 2, 392, 28));
    saving->setAlignment(Qt::AlignCenter);
    saving->setFont(platform::systemFont(QFont::Serif, 11, QFont::Bold));
    colour(saving, QPalette::WindowText, navy);

    makeLabel(this, "xSaveTxt02", QStringLiteral("Select the file storage area to save the file"),
              QRect(20, 58, 400, 18));
    QLabel* fileName = makeLabel(this, "xSaveTxt03", QString::fromLatin1(HelpFileName), QRect(20, 76, 400, 18));
    fileName->setFont(platform::systemFont(QFont::Serif, 9, QFont::Bold));

    makeLabel(this, "xSaveTxt04", QStringLiteral("Directories :"), QRect(20, 100, 280, 18));
    DirBox = new platform::DirectoryList(this);
    DirBox->setObjectName(QStringLiteral("DirBox"));
    DirBox->setGeometry(20, 118, 280, 170);

    makeLabel(this, "xSaveTxt05", QStringLiteral("Files in this directory :"), QRect(312, 100, 278, 18));
    FileBox = new platform::FileList(this);
    FileBox->setObjectName(QStringLiteral("FileBox"));
    FileBox->setGeometry(312, 118, 278, 170);
    FileBox->setFileSelection(platform::FileSelection::EveryFile);
    FileBox->setMask("*");
    FileBox->setEnabled(false);
    // Disabled for information only, yet readable on its pale green.
    QPalette green = FileBox->palette();
    // A disabled widget paints with the Disabled group, so setting the active colours alone would
    // leave the list in the style's greyed look.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        green.setColor(group, QPalette::Base, moneyGreen);
        green.setColor(group, QPalette::Text, black);
    }
    FileBox->setPalette(green);

    makeLabel(this, "xSaveTxt06", QStringLiteral("Drive :"), QRect(20, 294, 180, 18));
    DriveBox = new platform::DriveBox(this);
    DriveBox->setObjectName(QStringLiteral("DriveBox"));
    DriveBox->setGeometry(20, 312, 180, 26);

    makeLabel(this, "xSaveTxt07", QStringLiteral("Location selected"), QRect(214, 294, 376, 18));
    auto* locationBox = new QFrame(this);
    locationBox->setObjectName(QStringLiteral("xSaveBox1"));
    locationBox->setGeometry(214, 312, 376, 26);
    locationBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SeeUnc = makeLabel(locationBox, "SeeUnc", QString(), QRect(8, 3, locationWidth, 20));

    makeLabel(this, "xSaveTxt08", QStringLiteral("Select the directory - then click the \"Ok\" button."),
              QRect(20, 356, 330, 20));

    HuntButCancel =
        new QPushButton(platform::themeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton, this),
                        QStringLiteral("Cancel"), this);
    HuntButCancel->setObjectName(QStringLiteral("HuntButCancel"));
    HuntButCancel->setGeometry(372, 352, 104, 28);
    // With auto default off on both buttons, pressing Enter elsewhere in the dialog cannot trigger
    // Cancel or Save.
    HuntButCancel->setAutoDefault(false);

    HuntButOk = new QPushButton(platform::themeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton, this),
                                QStringLiteral("Save"), this);
    HuntButOk->setObjectName(QStringLiteral("HuntButOk"));
    HuntButOk->setGeometry(486, 352, 104, 28);
    HuntButOk->setAutoDefault(false);
}

void TFormSave::DirBoxChange()
{
    const QFontMetrics metrics = SeeUnc->fontMetrics();
    // The width is measured on the display form of each candidate, in the label's own font,
    // because that is what gets painted. The result is for show only and may be shortened, so it
    // must not be used as a path.
    const std::string shown = relauncher::shortenedPath(DirBox->directory(), SeeUnc->width(), [&](const std::string& text) {
        return metrics.horizontalAdvance(platform::displayName(text));
    });
    SeeUnc->setText(platform::displayName(shown));
}

void TFormSave::HuntButOkClick()
{
    // The text is converted to the local 8-bit encoding first, then helpFileTextOf produces the
    // bytes that are written.
    const std::string content = relauncher::helpFileTextOf(helpText_.toLocal8Bit().toStdString());
    // The directory by its own bytes; a failed save is not reported.
    if (common::replaceFile(DirBox->directory(), HelpFileName, content))
        emit helpFileSaved();
    // Runs whether or not the file was written. The signal above is emitted first, so directly
    // connected receivers run while the dialog still exists.
    close();
}

void TFormSave::HuntButCancelClick()
{
    close();
}

void TFormSave::keyPressEvent(QKeyEvent* event)
{
    // Esc does not close this dialog; only its buttons and close box do.
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps it from travelling on to the parent, and returning here skips
        // QDialog's own handling, which would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
