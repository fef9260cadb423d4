/*
 * Lets the user pick an executable by drive, directory and file and hands the joined path to a
 * sink. The drive box and the file list are both tied to the directory list, and what the file
 * list reports goes through showName, which keeps the raw name beside its displayed form. Ok joins
 * that raw name to the open directory, calls the sink method for the mode and closes; Cancel and
 * Escape close without calling the sink.
 */
#include "test_caller/ui/UnitFind.h"

#include "test_caller/ui/CallValueSink.h"

#include "common/paths/JoinedPath.h"
#include "desktop/files/DirectoryList.h"
#include "desktop/files/DirectoryListing.h"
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
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace desktop::colours;
using desktop::Control;

// The lists, the drive box and the name field are cream, with black text.
const desktop::Colours creamControl{.text = black, .background = cream};

// The parent owns the new widget and deletes it, so the form's pointers to its controls need no
// cleanup.
template <class Widget>
Widget* makeControl(QWidget* parent, const Control& control)
{
    auto* widget = new Widget(parent);
    desktop::applyControl(widget, control);
    return widget;
}

}  // namespace

TFormFind::TFormFind(QWidget* parent, CallValueSink& sink, FindMode mode, const QString& title)
    : QDialog(parent), sink_(sink), mode_(mode)
{
    desktop::setUpFixedDialog(this, {.name = QStringLiteral("FormFind"),
                                      .title = QStringLiteral("Boomprobe - the Boomerun developers - 2016"),
                                      .clientSize = {ClientWidth, ClientHeight},
                                      .background = silver,
                                      .text = black,
                                      .font = desktop::serifFont()});

    createControls(title);

    FindDriveBox->setDirectoryList(FindDirList);
    FindFileList->setDirectoryList(FindDirList);
    connect(FindFileList, &desktop::FileList::refilled, this, &TFormFind::FindFileListRefilled);
    connect(FindFileList, &desktop::FileList::fileChosen, this, &TFormFind::FindFileListFileChosen);
    connect(ButOk, &QPushButton::clicked, this, &TFormFind::ButOkClick);
    connect(ButClose, &QPushButton::clicked, this, &TFormFind::ButCloseClick);

    // The file list is connected by now, so a refill caused by opening the directory already
    // writes its mask into the name field. FormCreate runs afterwards and clears it, so the
    // chooser starts with no name.
    FindDirList->openCurrentDirectory();
    FormCreate();

    // The form sees key presses before whichever control has the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // findChildren does not return the form itself, so it needs a filter of its own. A control
    // created after this point would not be filtered, and Escape pressed in it would bypass
    // FormKeyDown.
    installEventFilter(this);
}

void TFormFind::createControls(const QString& title)
{
    QFrame* titlePanel = desktop::makePanel(
        this, {.name = "xFindBox01", .rect = {0, 0, ClientWidth, 34}, .colours = {.text = white, .background = navy}},
        QFrame::Panel | QFrame::Raised);
    Title = desktop::makeLabel(titlePanel, {.name = "Title",
                                             .text = title,
                                             .rect = titlePanel->rect(),
                                             .font = desktop::sansFont(11, QFont::Bold),
                                             .alignment = Qt::AlignCenter});

    const Control headings[] = {
        {.name = "xFindTxt01", .text = "Directories :", .rect = {10, 42, 245, 18}},
        {.name = "xFindTxt02", .text = "Programs :", .rect = {264, 42, 245, 18}},
        {.name = "xFindTxt03", .text = "Drive :", .rect = {10, 236, 245, 18}},
        {.name = "xFindTxt04", .text = "Program name :", .rect = {264, 236, 245, 18}},
    };
    desktop::makeLabels(this, headings);

    FindDirList = makeControl<desktop::DirectoryList>(
        this, {.name = "FindDirList", .rect = {10, 60, 245, 170}, .colours = creamControl});
    FindFileList = makeControl<desktop::FileList>(
        this, {.name = "FindFileList", .rect = {264, 60, 245, 170}, .colours = creamControl});
    FindFileList->setFileSelection(desktop::FileSelection::Executables);
    FindFileList->setMask(desktop::programMask);
    FindDriveBox = makeControl<desktop::DriveBox>(
        this, {.name = "FindDriveBox", .rect = {10, 254, 245, 24}, .colours = creamControl});
    FindNameEdit = makeControl<QLineEdit>(
        this, {.name = "FindNameEdit", .rect = {264, 254, 245, 24}, .colours = creamControl});
    // Typing here would change the text but not chosenName_, which is what Ok uses.
    FindNameEdit->setReadOnly(true);
    const struct {
        QWidget* control;
        const char* caption;
        QString accessibleName;
    } namedControls[] = {
        {FindDirList, "xFindTxt01", QStringLiteral("Directories")},
        {FindFileList, "xFindTxt02", QStringLiteral("Programs")},
        {FindDriveBox, "xFindTxt03", QStringLiteral("Drive")},
        {FindNameEdit, "xFindTxt04", QStringLiteral("Program name")},
    };
    for (const auto& row : namedControls) {
        row.control->setAccessibleName(row.accessibleName);
        // Captions are looked up by object name and the result is used at once, so each name in
        // the table must match a heading made above.
        findChild<QLabel*>(QLatin1String(row.caption))->setBuddy(row.control);
    }

    ButClose = desktop::makeButton(this, {.name = "ButClose", .text = "  Cancel", .rect = {264, 284, 118, 27}},
                                    desktop::themeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton, this));
    ButOk = desktop::makeButton(this, {.name = "ButOk", .text = "Ok  ", .rect = {391, 284, 118, 27}},
                                 desktop::themeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton, this));
    // The glyph sits to the right of the caption.
    ButOk->setLayoutDirection(Qt::RightToLeft);
    ButOk->setDefault(true);
    ButClose->setAccessibleName(QStringLiteral("Cancel without choosing a program"));
    ButOk->setAccessibleName(QStringLiteral("Choose the program named"));
}

void TFormFind::FormCreate()
{
    showName({});
}

void TFormFind::showName(const std::string& rawName)
{
    chosenName_ = rawName;
    FindNameEdit->setText(desktop::displayName(rawName));
}

void TFormFind::FindFileListRefilled()
{
    // A refill drops the earlier choice, which belonged to the previous listing; the mask stands
    // in the field until a file is chosen.
    showName(FindFileList->mask());
}

void TFormFind::FindFileListFileChosen(const QByteArray& rawName)
{
    showName(rawName.toStdString());
}

void TFormFind::ButOkClick()
{
    // The path is built from the raw bytes in chosenName_, not from the text of the field.
    const std::string path = common::joinedPath(FindDirList->directory(), chosenName_);
    switch (mode_) {
    case FindMode::ProgramToCall:
        // The sink runs while the chooser is still open: the main window updates its field and
        // call string, and a warning box it raises must be answered before the chooser closes.
        sink_.setProgramToCall(path);
        break;
    case FindMode::ProgramToCallBack:
        sink_.setProgramToCallBack(path);
        break;
    }
    close();
}

void TFormFind::ButCloseClick()
{
    close();
}

bool TFormFind::FormKeyDown(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_Escape)
        return false;
    close();
    // True makes eventFilter swallow the key, so neither the focused control nor QDialog's own
    // handling of Escape sees it.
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
