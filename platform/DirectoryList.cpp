/*
 * Lists the drive's root, the ancestors down to the open directory and its subdirectories, each
 * row with its level and full path. Opening by path, by drive, by double click or by Enter ends in
 * openOnDrive, which reads the directory, makes it the process's current one, remembers it for the
 * drive and only then refills the rows. If reading or changing fails, an error box is shown and
 * the rows stay as they were.
 */
#include "platform/DirectoryList.h"

#include "platform/CurrentDirectory.h"
#include "platform/DefaultErrorBox.h"
#include "platform/DirectoryListing.h"
#include "platform/DriveDirectories.h"
#include "platform/DriveRoots.h"
#include "platform/ErrorMessages.h"
#include "platform/IndentDelegate.h"
#include "platform/NameListModel.h"
#include "platform/ThemeIcon.h"

#include <QKeyEvent>

#include <filesystem>
#include <vector>

namespace platform {

namespace {

// An absolute path without "." or ".." parts and without a trailing separator
// (the root stays "/").
std::string normalised(const std::string& path)
{
    std::filesystem::path absolute(path);
    if (absolute.is_relative())
        absolute = std::filesystem::path(currentDirectory()) / absolute;
    // Works on the text alone, without following symbolic links: /home/link/../lib/ gives
    // /home/lib.
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string childPath(const std::string& directory, const std::string& name)
{
    // The root already ends in its separator: "/" and "usr" give "/usr", not "//usr". The
    // directory must not be empty, as back() needs a character.
    return directory.back() == '/' ? directory + name : directory + "/" + name;
}

}  // namespace

DirectoryList::DirectoryList(QWidget* parent)
    : QListView(parent),
      model_(new NameListModel(this)),
      openFolderIcon_(themeIcon(QStringLiteral("folder-open"), QStyle::SP_DirOpenIcon, this)),
      closedFolderIcon_(themeIcon(QStringLiteral("folder"), QStyle::SP_DirClosedIcon, this))
{
    setModel(model_);
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::doubleClicked, this, &DirectoryList::openRow);
}

bool DirectoryList::openCurrentDirectory()
{
    const std::string current = currentDirectory();
    return openDirectory(current.empty() ? std::string("/") : current);
}

bool DirectoryList::openDirectory(const std::string& path)
{
    const std::string target = normalised(path);
    // Stay under the drive already shown while the path lies on it.
    const std::string root =
        !driveRoot_.empty() && driveOf(target, {driveRoot_}) == driveRoot_ ? driveRoot_
                                                                           : driveOf(target, mountedDriveRoots());
    // Any absolute path begins with "/", so it serves as the root when no drive matches; fill
    // needs a root that the path starts with.
    return openOnDrive(target, root.empty() ? std::string("/") : root);
}

bool DirectoryList::openDrive(const std::string& root)
{
    const std::string remembered = DriveDirectories::processWide().directoryOf(root, mountedDriveRoots());
    return openOnDrive(normalised(remembered), root);
}

bool DirectoryList::openOnDrive(const std::string& path, const std::string& root)
{
    const DirectoryListing listing = readDirectory(path, FileSelection::NoFiles);
    int error = listing.error;
    // The current directory changes only after the listing was read, so an unreadable directory
    // never becomes the current one.
    if (error == 0)
        error = changeCurrentDirectory(path);
    if (error != 0) {
        showDefaultErrorBox(this, ioErrorMessage(error));
        return false;
    }
    DriveDirectories::processWide().remember(root, path);
    fill(path, root, listing.subdirectories);
    emit directoryOpened();
    return true;
}

void DirectoryList::fill(const std::string& path, const std::string& root,
                         const std::vector<std::string>& subdirectories)
{
    std::vector<NameListEntry> entries;
    // The 8 spare places are for the root and the ancestors; a deeper path only makes the vector
    // grow.
    entries.reserve(subdirectories.size() + 8);
    entries.push_back({root, root, 0, openFolderIcon_});
    // Each component after the root is one more ancestor, down to the open directory.
    std::string ancestor = root;
    std::size_t start = root.size();
    // With root "/" and path "/home/user" this adds "home" (level 1, /home) and "user" (level 2,
    // /home/user); the subdirectories then get level 3. With root "/media/usb" the scan starts on
    // the separator after it, which is skipped. A path equal to the root adds nothing, and the
    // root's own row is the open one.
    while (start < path.size()) {
        if (path[start] == '/')
            ++start;
        // For the last component find returns npos, which min cuts to the end of the path.
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        ancestor = childPath(ancestor, name);
        entries.push_back({name, ancestor, static_cast<int>(entries.size()), openFolderIcon_});
        start = end;
    }
    const int openRowIndex = static_cast<int>(entries.size()) - 1;
    const int childLevel = openRowIndex + 1;
    for (const std::string& name : subdirectories)
        entries.push_back({name, childPath(path, name), childLevel, closedFolderIcon_});

    // Copied before setEntries replaces the rows, since openRow takes the path from one of them.
    // The root may be driveRoot_ itself, and assigning it to itself changes nothing.
    directory_ = path;
    driveRoot_ = root;
    model_->setEntries(std::move(entries));
    const QModelIndex openIndex = model_->index(openRowIndex);
    setCurrentIndex(openIndex);
    scrollTo(openIndex);
}

void DirectoryList::openRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    // Every row lies on the drive shown: the ancestors and the subdirectories alike.
    openOnDrive(model_->entry(index.row()).value, driveRoot_);
}

void DirectoryList::keyPressEvent(QKeyEvent* event)
{
    // Qt tells the main key (Return) from the keypad's (Enter); both open the row. Without a
    // current row the key goes to QListView like any other.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        openRow(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace platform
