#pragma once

// desktop/files: files and drives. The directory list, the file list and the
// drive box both programs' choosers use, and what they show. Without Qt
// (desktop_file_system): the reading of a directory, the file error messages,
// the drives' own current directories and a path's full form.

#include <QIcon>
#include <QListView>

#include <string>

namespace desktop {

class NameListModel;

// The directory list: the open directory's ancestors from its drive's root
// down, the open directory itself, then its subdirectories. A single click
// highlights; a double click or Enter opens. Opening a directory makes it the
// process's current directory and its drive's own current directory; a
// directory that cannot be opened is reported in the default error box and
// the list stays as it was.
class DirectoryList : public QListView {
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);

    // Each returns whether the directory was opened; a failure has been reported.
    bool openDirectory(const std::string& path);
    bool openCurrentDirectory();
    bool openDrive(const std::string& root);

    // The open directory's full path as raw 8-bit text, without a trailing
    // separator except for the root "/". Empty until a directory is opened.
    const std::string& directory() const { return directory_; }
    // The root of the drive the open directory is shown under.
    const std::string& driveRoot() const { return driveRoot_; }

signals:
    void directoryOpened();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool openOnDrive(const std::string& path, const std::string& root);
    void openRow(const QModelIndex& index);
    void fill(const std::string& path, const std::string& root, const std::vector<std::string>& subdirectories);

    NameListModel* model_;
    QIcon openFolderIcon_;
    QIcon closedFolderIcon_;
    std::string directory_;
    std::string driveRoot_;
};

}  // namespace desktop
