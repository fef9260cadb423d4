#pragma once

#include "desktop/files/DirectoryListing.h"

#include <QByteArray>
#include <QListView>

#include <string>

namespace desktop {

class DirectoryList;
class NameListModel;

// The file list: the files of a directory that the selection and the mask
// admit, sorted. Linked to a directory list, it refills whenever that list
// opens a directory.
class FileList : public QListView {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    void setFileSelection(FileSelection selection) { selection_ = selection; }
    void setMask(const std::string& mask) { mask_ = mask; }
    const std::string& mask() const { return mask_; }

    void setDirectoryList(DirectoryList* directories);
    // Refills the list with the directory's files; an unreadable directory
    // leaves it empty (the directory list reports the failure).
    void showDirectory(const std::string& path);

signals:
    void refilled();
    // A file was picked (clicked, or reached with the keyboard): its raw name.
    void fileChosen(const QByteArray& rawName);

private:
    void selectionChangedTo(const QModelIndex& index);

    NameListModel* model_;
    FileSelection selection_ = FileSelection::EveryFile;
    std::string mask_ = "*";
};

}  // namespace desktop
