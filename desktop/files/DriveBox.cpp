/*
 * Offers the drives in a combo box and keeps it in step with a directory list. A user's choice
 * calls openDrive on the list; the list's directoryOpened signal comes back and selects the drive
 * now shown. Each item shows a readable caption but carries the raw root as its data, and lookups
 * use that data.
 */
#include "desktop/files/DriveBox.h"

#include "desktop/files/DirectoryList.h"
#include "desktop/files/DisplayName.h"
#include "desktop/icons/ThemeIcon.h"

namespace desktop {

namespace {

QByteArray rawBytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QIcon DriveBox::iconFor(DriveKind kind)
{
    switch (kind) {
    case DriveKind::Removable:
        return themeIcon(QStringLiteral("drive-removable-media"), QStyle::SP_DriveFDIcon, this);
    case DriveKind::Optical:
        return themeIcon(QStringLiteral("drive-optical"), QStyle::SP_DriveCDIcon, this);
    case DriveKind::Remote:
        return themeIcon(QStringLiteral("folder-remote"), QStyle::SP_DriveNetIcon, this);
    case DriveKind::Fixed:
        // Leaves the switch for the hard disk icon, which also serves a value outside the named
        // kinds.
        break;
    }
    return themeIcon(QStringLiteral("drive-harddisk"), QStyle::SP_DriveHDIcon, this);
}

DriveBox::DriveBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    fillDrives();
    // activated is emitted only for a user's choice, not for setCurrentIndex, so showDrive does
    // not open the drive again.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (directories_ != nullptr && index >= 0)
            directories_->openDrive(itemData(index).toByteArray().toStdString());
    });
}

void DriveBox::fillDrives()
{
    clear();
    for (const Drive& drive : listedDrives())
        addItem(iconFor(drive.kind), displayName(drive.caption), rawBytes(drive.root));
}

void DriveBox::setDirectoryList(DirectoryList* directories)
{
    directories_ = directories;
    connect(directories, &DirectoryList::directoryOpened, this,
            [this, directories] { showDrive(directories->driveRoot()); });
    // The list may have opened a directory before it was linked, and that signal has already
    // passed.
    if (!directories->driveRoot().empty())
        showDrive(directories->driveRoot());
}

void DriveBox::showDrive(const std::string& root)
{
    int index = findData(rawBytes(root));
    if (index < 0) {
        // Mounted since the box was filled.
        fillDrives();
        index = findData(rawBytes(root));
    }
    // A root still not found gives -1, which leaves the box with nothing selected; drive() is then
    // empty.
    setCurrentIndex(index);
}

std::string DriveBox::drive() const
{
    return currentData().toByteArray().toStdString();
}

}  // namespace desktop
