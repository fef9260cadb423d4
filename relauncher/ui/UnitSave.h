#pragma once

#include "common/paths/HeldDirectory.h"

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace desktop {
class DirectoryList;
class DriveBox;
class FileList;
}  // namespace desktop

// The save-location dialog: the user picks a directory, and "Save" writes the
// help text there as "BoomerunHelp.txt". Created for one "Save to File" click
// with `new`, shown with exec(); it deletes itself when it closes. It opens on
// the process's current directory and leaves the process in the directory
// last opened; the save goes into that directory as it was when opened.
class TFormSave : public QDialog {
    Q_OBJECT
public:
    // helpText: the help document's display copy as it stands, lines
    // separated by line feeds.
    TFormSave(QWidget* parent, const QString& helpText);

    static constexpr int ClientWidth = 610;
    static constexpr int ClientHeight = 400;
    static constexpr const char* HelpFileName = "BoomerunHelp.txt";

signals:
    // The help file was written in full.
    void helpFileSaved();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void HuntButOkClick();
    void HuntButCancelClick();
    void DirBoxChange();

    const QString helpText_;
    // The directory last opened, by its own bytes, held from when it was opened.
    common::HeldDirectory pickedDirectory_;

    desktop::DriveBox* DriveBox = nullptr;
    desktop::DirectoryList* DirBox = nullptr;
    desktop::FileList* FileBox = nullptr;
    QLabel* SeeUnc = nullptr;
    QPushButton* HuntButOk = nullptr;
    QPushButton* HuntButCancel = nullptr;
};
