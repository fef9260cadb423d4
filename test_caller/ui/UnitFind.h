#pragma once

#include <QDialog>

#include <string>

class CallValueSink;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace desktop {
class DirectoryList;
class DriveBox;
class FileList;
}  // namespace desktop

// Which value the chooser picks.
enum class FindMode {
    ProgramToCall,
    ProgramToCallBack,
};

// The program chooser: picks an executable by drive, directory and file and
// hands the path to the sink. Created for one Search click with `new`, shown
// with exec(); it deletes itself when it closes. It opens on the process's
// current directory and leaves the process in the directory last opened.
class TFormFind : public QDialog {
    Q_OBJECT
public:
    TFormFind(QWidget* parent, CallValueSink& sink, FindMode mode, const QString& title);

    FindMode mode() const { return mode_; }

    static constexpr int ClientWidth = 519;
    static constexpr int ClientHeight = 317;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls(const QString& title);
    void FormCreate();
    void ButOkClick();
    void ButCloseClick();
    // Returns whether the key was taken.
    bool FormKeyDown(const QKeyEvent& event);
    void FindFileListRefilled();
    void FindFileListFileChosen(const QByteArray& rawName);
    void showName(const std::string& rawName);

    CallValueSink& sink_;
    const FindMode mode_;
    // The raw bytes of what FindNameEdit shows: the edit holds only their
    // display form, which may not survive the trip back to bytes.
    std::string chosenName_;

    QLabel* Title = nullptr;
    desktop::DriveBox* FindDriveBox = nullptr;
    desktop::DirectoryList* FindDirList = nullptr;
    desktop::FileList* FindFileList = nullptr;
    QLineEdit* FindNameEdit = nullptr;
    QPushButton* ButClose = nullptr;
    QPushButton* ButOk = nullptr;
};
