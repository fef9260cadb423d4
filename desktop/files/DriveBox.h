#pragma once

#include "desktop/files/DriveRoots.h"

#include <QComboBox>
#include <QIcon>

#include <string>
#include <vector>

namespace desktop {

class DirectoryList;

// The drive box: the roots of the mounted file systems (on Windows the
// logical drives), each with the picture of its kind. Choosing one opens
// that drive's own current directory in the linked directory list; the box
// follows the drive of whatever the list opens.
class DriveBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveBox(QWidget* parent = nullptr);

    void setDirectoryList(DirectoryList* directories);
    // The root of the drive shown, raw 8-bit text.
    std::string drive() const;

private:
    void fillDrives();
    QIcon iconFor(DriveKind kind);
    void showDrive(const std::string& root);

    DirectoryList* directories_ = nullptr;
};

}  // namespace desktop
