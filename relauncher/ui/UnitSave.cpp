/*
 * Builds a fixed-size dialog that writes the help text into a directory the user picks. The
 * directory list leads: its directoryOpened signal runs DirBoxChange, which takes hold of the
 * directory and shows its path, shortened to fit. Save then encodes the text and writes it through
 * that hold, which is set nowhere but in DirBoxChange. A successful write is announced by
 * helpFileSaved, and both buttons end in close().
 */
#include "relauncher/ui/UnitSave.h"

#include "relauncher/model/HelpText.h"
#include "relauncher/model/ShortenedPath.h"

#include "common/paths/FileReplace.h"

#include "desktop/files/DirectoryList.h"
#include "desktop/files/DisplayName.h"
#include "desktop/files/DriveBox.h"
#include "desktop/files/FileList.h"
#include "desktop/forms/FormBuilder.h"
#include "desktop/forms/NamedColours.h"
#include "desktop/forms/SystemFont.h"
#include "desktop/icons/ThemeIcon.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

using namespace desktop::colours;
using desktop::Control;
using desktop::serifFont;

// The width of the location text inside its sunken box: the box is 376 wide and the text starts 8
// in, so 376 - 8 - 8 = 360 leaves the same margin on the right.
constexpr int locationWidth = 360;

}  // namespace

// Keeps its own copy of the help text, so what is saved is the text as it stood when the dialog
// was created.
TFormSave::TFormSave(QWidget* parent, const QString& helpText) : QDialog(parent), helpText_(helpText)
{
    desktop::setUpFixedDialog(this, {.name = QStringLiteral("FormSave"),
                                      .title = QStringLiteral("Boomerun - the Boomerun developers - 2016"),
                                      .clientSize = {ClientWidth, ClientHeight},
                                      .background = silver,
                                      .text = black,
                                      .font = serifFont()});

    // Has to come first: the control pointers used below are null until it has run.
    createControls();

    DriveBox->setDirectoryList(DirBox);
    FileBox->setDirectoryList(DirBox);
    connect(DirBox, &desktop::DirectoryList::directoryOpened, this, &TFormSave::DirBoxChange);
    connect(HuntButOk, &QPushButton::clicked, this, &TFormSave::HuntButOkClick);
    connect(HuntButCancel, &QPushButton::clicked, this, &TFormSave::HuntButCancelClick);

    // Comes after the links and connections, so that a directoryOpened sent while opening already
    // reaches DirBoxChange.
    DirBox->openCurrentDirectory();
}

// Places the controls at fixed positions in the 610 by 400 client area. The right-hand column ends
// at x = 590, 20 short of the edge like the left margin: 312 + 278 for the file list, 214 + 376
// for the location, 486 + 104 for Save.
void TFormSave::createControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("xSaveShape1"));
    frame->setGeometry(4, 4, ClientWidth - 8, ClientHeight - 8);
    // The selector matches the object name set above, so the two must change together; naming the
    // frame keeps the border off other frames.
    frame->setStyleSheet(QStringLiteral("QFrame#xSaveShape1 { border: 2px solid rgb(0, 128, 128); }"));

    // The program's name drawn twice: black over a white copy one pixel lower
    // and to the right. Then the captions of the lists and the location.
    const QFont titleFont = serifFont(20, QFont::Bold);
    const std::array captions{
        Control{.name = QStringLiteral("xSaveTitle2"), .text = QStringLiteral("Boomerun"), .rect = {21, 15, 170, 36},
                .colours = {.text = white}, .font = titleFont},
        Control{.name = QStringLiteral("xSaveTitle1"), .text = QStringLiteral("Boomerun"), .rect = {20, 14, 170, 36},
                .colours = {.text = black}, .font = titleFont},
        Control{.name = QStringLiteral("xSaveTxt02"),
                .text = QStringLiteral("Select the file storage area to save the file"), .rect = {20, 58, 400, 18}},
        Control{.name = QStringLiteral("xSaveTxt03"), .text = QString::fromLatin1(HelpFileName),
                .rect = {20, 76, 400, 18}, .font = serifFont(9, QFont::Bold)},
        Control{.name = QStringLiteral("xSaveTxt04"), .text = QStringLiteral("Directories :"),
                .rect = {20, 100, 280, 18}},
        Control{.name = QStringLiteral("xSaveTxt05"), .text = QStringLiteral("Files in this directory :"),
                .rect = {312, 100, 278, 18}},
        Control{.name = QStringLiteral("xSaveTxt06"), .text = QStringLiteral("Drive :"), .rect = {20, 294, 180, 18}},
        Control{.name = QStringLiteral("xSaveTxt07"), .text = QStringLiteral("Location selected"),
                .rect = {214, 294, 376, 18}},
        Control{.name = QStringLiteral("xSaveTxt08"),
                .text = QStringLiteral("Select the directory - then click the \"Ok\" button."),
                .rect = {20, 356, 330, 20}},
    };
    desktop::makeLabels(this, captions);

    QFrame* bevel = desktop::makePanel(this, {.name = QStringLiteral("xSaveBevel1"), .rect = {196, 16, 396, 32}},
                                        QFrame::Panel | QFrame::Raised);
    // This heading spells the file name out itself and does not follow HelpFileName.
    desktop::makeLabel(bevel, {.name = QStringLiteral("xSaveTxt01"),
                                .text = QStringLiteral("Saving the file :-   BoomerunHelp.txt"),
                                .rect = {2, 2, 392, 28},
                                .colours = {.text = navy},
                                .font = serifFont(11, QFont::Bold),
                                .alignment = Qt::AlignCenter});

    DirBox = new desktop::DirectoryList(this);
    desktop::applyControl(DirBox, {.name = QStringLiteral("DirBox"), .rect = {20, 118, 280, 170}});

    FileBox = new desktop::FileList(this);
    FileBox->setFileSelection(desktop::FileSelection::EveryFile);
    FileBox->setMask("*");
    FileBox->setEnabled(false);
    desktop::applyControl(FileBox, {.name = QStringLiteral("FileBox"), .rect = {312, 118, 278, 170}});
    // Disabled for information only, yet readable on its pale green.
    QPalette green = FileBox->palette();
    // Qt picks colours by the widget's state, and a disabled list draws from the Disabled group;
    // setting all three gives the same look in each state.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        green.setColor(group, QPalette::Base, moneyGreen);
        green.setColor(group, QPalette::Text, black);
    }
    FileBox->setPalette(green);

    DriveBox = new desktop::DriveBox(this);
    desktop::applyControl(DriveBox, {.name = QStringLiteral("DriveBox"), .rect = {20, 312, 180, 26}});

    QFrame* locationBox = desktop::makePanel(
        this, {.name = QStringLiteral("xSaveBox1"), .rect = {214, 312, 376, 26}}, QFrame::Panel | QFrame::Sunken);
    SeeUnc = desktop::makeLabel(locationBox, {.name = QStringLiteral("SeeUnc"), .rect = {8, 3, locationWidth, 20}});

    HuntButCancel = desktop::makeButton(
        this, {.name = QStringLiteral("HuntButCancel"), .text = QStringLiteral("Cancel"), .rect = {372, 352, 104, 28}},
        desktop::themeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton, this));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in one
    // of the lists could then click one. Both buttons turn this off.
    HuntButCancel->setAutoDefault(false);

    HuntButOk = desktop::makeButton(
        this, {.name = QStringLiteral("HuntButOk"), .text = QStringLiteral("Save"), .rect = {486, 352, 104, 28}},
        desktop::themeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton, this));
    HuntButOk->setAutoDefault(false);

    // Gives each control a name for screen readers and ties the lists and the location to their
    // captions. The buttons carry their own text, so their caption is null.
    const struct {
        QWidget* control;
        const char* caption;
        QString accessibleName;
    } namedControls[] = {
        {DirBox, "xSaveTxt04", QStringLiteral("Directories")},
        {FileBox, "xSaveTxt05", QStringLiteral("Files in this directory")},
        {DriveBox, "xSaveTxt06", QStringLiteral("Drive")},
        {SeeUnc, "xSaveTxt07", QStringLiteral("Location selected")},
        {HuntButCancel, nullptr, QStringLiteral("Cancel without saving")},
        {HuntButOk, nullptr, QStringLiteral("Save the help file in the selected directory")},
    };
    for (const auto& row : namedControls) {
        row.control->setAccessibleName(row.accessibleName);
        // The label found is used unchecked, so every caption in the table must be the name of a
        // label created above.
        if (row.caption != nullptr)
            findChild<QLabel*>(QLatin1String(row.caption))->setBuddy(row.control);
    }
}

void TFormSave::DirBoxChange()
{
    // Held from the pick on: the save goes into this directory even if its
    // path is renamed or swapped for a link before "Save" is clicked.
    pickedDirectory_ = common::HeldDirectory(DirBox->directory());
    const QFontMetrics metrics = SeeUnc->fontMetrics();
    // Each candidate is measured as its display name in the label's own font, since that is what
    // gets drawn, while the path itself stays in its raw form until the last step.
    const std::string shown = relauncher::shortenedPath(DirBox->directory(), SeeUnc->width(), [&](const std::string& text) {
        return metrics.horizontalAdvance(desktop::displayName(text));
    });
    SeeUnc->setText(desktop::displayName(shown));
}

void TFormSave::HuntButOkClick()
{
    // The text is turned into bytes in the system's local encoding before helpFileTextOf prepares
    // the file's content.
    const std::string content = relauncher::helpFileTextOf(helpText_.toLocal8Bit().toStdString());
    // A failed save is not reported.
    if (common::replaceFile(pickedDirectory_, HelpFileName, content))
        emit helpFileSaved();
    // Follows the signal because the dialog deletes itself on closing. QDialog treats close() as a
    // rejection, so the result of exec() does not tell a save from a cancel; helpFileSaved does.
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
        // Returning before QDialog sees the key is what keeps the dialog open, as its own handler
        // rejects on Esc.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
