/*
 * Fills a list view with one directory's file names and reports picks by their raw bytes. A
 * directory list's directoryOpened signal leads to showDirectory, which reads the listing, hands
 * the rows to the model and emits refilled. The selection and the mask are used only during that
 * read, so changing them has no effect until a directory is shown again.
 */
#include "desktop/files/FileList.h"

#include "desktop/files/DirectoryList.h"
#include "desktop/files/NameListModel.h"

#include <QItemSelectionModel>

#include <vector>

namespace desktop {

FileList::FileList(QWidget* parent) : QListView(parent), model_(new NameListModel(this))
{
    // Must come before the connect below, because setModel gives the view a new selection model.
    setModel(model_);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection, not the current row: focus alone moves the current row
    // to the first file, which must not count as a choice.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this](const QItemSelection& selected) {
        // Clearing the selection also arrives here, with nothing newly selected, and is no pick.
        if (!selected.indexes().isEmpty())
            selectionChangedTo(selected.indexes().first());
    });
}

void FileList::setDirectoryList(DirectoryList* directories)
{
    connect(directories, &DirectoryList::directoryOpened, this,
            [this, directories] { showDirectory(directories->directory()); });
}

void FileList::showDirectory(const std::string& path)
{
    const DirectoryListing listing = readDirectory(path, selection_, mask_);
    std::vector<NameListEntry> entries;
    entries.reserve(listing.files.size());
    for (const std::string& name : listing.files)
        entries.push_back({name, name, 0, {}});
    model_->setEntries(std::move(entries));
    emit refilled();
}

void FileList::selectionChangedTo(const QModelIndex& index)
{
    emit fileChosen(index.data(NameListModel::ValueRole).toByteArray());
}

}  // namespace desktop
