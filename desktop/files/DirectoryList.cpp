#include "desktop/files/DirectoryList.h"

#include "desktop/files/CurrentDirectory.h"
#include "desktop/forms/DefaultErrorBox.h"
#include "desktop/files/DirectoryListing.h"
#include "desktop/files/DriveDirectories.h"
#include "desktop/files/DriveRoots.h"
#include "desktop/files/FullPath.h"
#include "desktop/files/ErrorMessages.h"
#include "desktop/files/IndentDelegate.h"
#include "desktop/files/NameListModel.h"
#include "desktop/icons/ThemeIcon.h"

#include "common/paths/JoinedPath.h"
#include "common/paths/PathSyntax.h"

#include <QKeyEvent>

#include <vector>

namespace desktop {

namespace {

// An absolute path without "." or ".." parts and without a trailing separator
// (a root keeps its own: "/", "C:\").
std::string normalised(const std::string& path)
{
    std::string text = fullPath(path);
    // Stopping at the root's length keeps "C:\" whole, while "C:\dir\" becomes "C:\dir".
    while (text.size() > common::rootLength(text) && common::isPathSeparator(text.back()))
        text.pop_back();
    return text;
}

// Where a list opens when the current directory cannot be told.
std::string fallbackDirectory()
{
    const std::vector<std::string> roots = mountedDriveRoots();
    return roots.empty() ? std::string(1, common::pathSeparator) : roots.front();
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
    // Lets the view measure one row for all, which keeps long lists fast.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::doubleClicked, this, &DirectoryList::openRow);
}

bool DirectoryList::openCurrentDirectory()
{
    const std::string current = currentDirectory();
    return openDirectory(current.empty() ? fallbackDirectory() : current);
}

bool DirectoryList::openDirectory(const std::string& path)
{
    const std::string target = normalised(path);
    // Stay under the drive already shown while the path lies on it.
    const std::string root =
        !driveRoot_.empty() && driveOf(target, {driveRoot_}) == driveRoot_ ? driveRoot_
                                                                           : driveOf(target, mountedDriveRoots());
    // When no mounted drive matches, the path's own root serves as the drive, such as
    // "\\server\share\" for a network path.
    return openOnDrive(target, root.empty() ? target.substr(0, common::rootLength(target)) : root);
}

bool DirectoryList::openDrive(const std::string& root)
{
    const std::string remembered = DriveDirectories::processWide().directoryOf(root, mountedDriveRoots());
    return openOnDrive(normalised(remembered), root);
}

bool DirectoryList::openOnDrive(const std::string& path, const std::string& root)
{
    // Only subdirectories are wanted, so no files are collected.
    const DirectoryListing listing = readDirectory(path, FileSelection::NoFiles);
    int error = listing.error;
    if (error == 0)
        error = changeCurrentDirectory(path);
    if (error != 0) {
        showDefaultErrorBox(this, ioErrorMessage(error));
        return false;
    }
    DriveDirectories::processWide().remember(root, path);
    fill(path, root, listing.subdirectories);
    // Sent last, because listeners such as the drive box read driveRoot() in response.
    emit directoryOpened();
    return true;
}

void DirectoryList::fill(const std::string& path, const std::string& root,
                         const std::vector<std::string>& subdirectories)
{
    // For "C:\a\b" under "C:\" the rows are "C:\" at level 0, "a" at 1 and "b" at 2, then the
    // subdirectories at 3. The path must begin with the root, since the walk starts at the root's
    // length.
    std::vector<NameListEntry> entries;
    // The 8 is just spare room for the ancestors; a deeper path makes the vector grow.
    entries.reserve(subdirectories.size() + 8);
    entries.push_back({root, root, 0, openFolderIcon_});
    // Each component after the root is one more ancestor, down to the open directory.
    std::string ancestor = root;
    std::size_t start = root.size();
    while (start < path.size()) {
        // A root such as "C:\" already ends in its separator, so the first component may start
        // right here.
        if (common::isPathSeparator(path[start]))
            ++start;
        std::size_t end = start;
        while (end < path.size() && !common::isPathSeparator(path[end]))
            ++end;
        const std::string name = path.substr(start, end - start);
        ancestor = common::childPath(ancestor, name);
        // The number of rows so far is the level, which holds only while each row is one step
        // deeper than the last.
        entries.push_back({name, ancestor, static_cast<int>(entries.size()), openFolderIcon_});
        start = end;
    }
    // Taken before the subdirectories are added, while the last row is still the open directory;
    // it is 0 when the root itself is open.
    const int openRowIndex = static_cast<int>(entries.size()) - 1;
    const int childLevel = openRowIndex + 1;
    for (const std::string& name : subdirectories)
        entries.push_back({name, common::childPath(path, name), childLevel, closedFolderIcon_});

    directory_ = path;
    // openRow passes driveRoot_ itself as root, so this may be a self-assignment, which leaves the
    // string intact.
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
    // Key_Return is the main key, Key_Enter the one on the number pad. Accepting the event keeps
    // it from a parent dialog, which could press its default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()) {
        openRow(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

}  // namespace desktop
