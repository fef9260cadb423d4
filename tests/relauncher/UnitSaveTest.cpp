/*
 * Drives the save dialog of the help window with mouse and key events, then checks what it showed
 * and what ended up on disk. A test opens the window, goes to the help panel and hands saveWith a
 * callback that works on the dialog while it is up and must leave it closed. The dialog starts in
 * the process's current directory, so a test that needs another one changes it before open().
 * After the callback the tests read the file and the text of HelpButSave, whose bracketed number
 * goes up only when a save succeeded.
 */
#include "HelpWindowFixture.h"

#include "relauncher/HelpText.h"
#include "relauncher/UnitSave.h"

#include "platform/DirectoryList.h"
#include "platform/FileList.h"
#include "platform/NameListModel.h"

#include "ListRows.h"
#include "ModalWatcher.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::doubleClickRow;
using testing_support::rowBytes;
using testing_support::rowOf;

// Rows are looked up by this role's data: a full path in DirBox, a bare file name in FileBox.
constexpr int Value = platform::NameListModel::ValueRole;

// Binary mode keeps "\r\n" as two bytes, so line ends count in comparisons. A file that can't be
// opened gives an empty string, the same as an empty file.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Finds a child by object name and type. The expectation only records a failure and goes on, so a
// wrong name still returns null to the caller. The dialog keeps ownership of the result.
template <typename T = QWidget>
T* control(const TFormSave& dialog, const char* name)
{
    T* found = dialog.findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void clickSave(TFormSave& dialog)
{
    QTest::mouseClick(control<QPushButton>(dialog, "HuntButOk"), Qt::LeftButton);
}

// While it lives, no file may grow past the limit: a write beyond it fails
// part-way, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
        // error that the save has to handle.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Starting from the old values keeps the hard limit; lowering that too could not be undone
        // by an ordinary user.
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        active_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back first, while the signal is still ignored. The limit holds for the
        // whole process, so keep the object's scope short.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return active_; }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
    bool active_ = false;
};

using SaveDialog = HelpWindow;

TEST_F(SaveDialog, ShowsTheOpenDirectoryAndEveryFileOfIt)
{
    dir.writeFile("notes.txt", "x");
    dir.writeFile(".hidden", "x");
    // Replaces all permission bits, leaving read for the owner only; the list must still show the
    // file.
    fs::permissions(dir.writeFile("read only", "x"), fs::perms::owner_read);
    open();
    openHelpFromInformationPanel();
    EXPECT_TRUE(saveWith([this](TFormSave& dialog) {
        EXPECT_EQ(dialog.size(), QSize(610, 400));
        EXPECT_EQ(dialog.windowTitle(), "Boomerun - the Boomerun developers - 2016");
        EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(192, 192, 192));
        EXPECT_EQ(control<platform::DirectoryList>(dialog, "DirBox")->directory(), dir.path());
        EXPECT_EQ(control<QLabel>(dialog, "SeeUnc")->width(), 360);
        EXPECT_EQ(control<QLabel>(dialog, "xSaveTxt01")->text(), "Saving the file :-   BoomerunHelp.txt");
        auto* files = control<platform::FileList>(dialog, "FileBox");
        EXPECT_FALSE(files->isEnabled());
        EXPECT_EQ(files->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 220, 192));
        // Hidden and read-only files are listed too, and the comparison fixes the order of the
        // rows.
        EXPECT_EQ(rowBytes(*files, Value), (std::vector<std::string>{".hidden", "notes.txt", "read only"}));
        // Esc does nothing here.
        QTest::keyClick(control(dialog, "DirBox"), Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        // QPixmap's save does not create directories, so the target has to exist first.
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(SCREENSHOT_DIR "/save-dialog.png")));
        QTest::mouseClick(control<QPushButton>(dialog, "HuntButCancel"), Qt::LeftButton);
    }));
}

TEST_F(SaveDialog, SavingTwiceReplacesTheFileAndCountsBoth)
{
    open();
    openHelpFromInformationPanel();
    ASSERT_TRUE(saveWith(clickSave));
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File [1]");
    // Read now, because the second save overwrites this file.
    const std::string first = fileBytes(dir.file("BoomerunHelp.txt"));

    memo()->moveCursor(QTextCursor::End);
    memo()->insertPlainText(QStringLiteral("Added after the first save"));
    ASSERT_TRUE(saveWith(clickSave));
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File [2]");
    const std::string second = fileBytes(dir.file("BoomerunHelp.txt"));
    // The edit removed nothing but left the last line without its end.
    EXPECT_EQ(second, first + "Added after the first save");
    EXPECT_EQ(panelAt(QPoint(260, 200)), "PanelHelp");
}

TEST_F(SaveDialog, AnUnwritableLocationWritesNothingAndSaysNothing)
{
    const std::string gone = dir.makeDirectory("removed later");
    // Made current before open() so that the dialog comes up showing the directory about to
    // vanish.
    fs::current_path(gone);
    open();
    openHelpFromInformationPanel();
    testing_support::MessageBoxCloser closer;
    // Turns null when the dialog is destroyed, which shows below that a failed save still closes
    // it.
    QPointer<TFormSave> seen;
    ASSERT_TRUE(saveWith([&](TFormSave& dialog) {
        seen = &dialog;
        // The directory disappears while the dialog shows it: no one, not
        // even root, can write there now.
        fs::current_path(dir.path());
        fs::remove(gone);
        clickSave(dialog);
    }));
    // The save must not bring the directory back in order to write into it.
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_TRUE(seen.isNull());
    EXPECT_FALSE(closer.box().seen);
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File");
    EXPECT_EQ(panelAt(QPoint(260, 200)), "PanelHelp");
}

TEST_F(SaveDialog, ASaveThatFailsPartWayLeavesTheEarlierFileAsItWas)
{
    const std::string earlier = "An earlier help file\r\n";
    const std::string path = dir.writeFile("BoomerunHelp.txt", earlier);
    open();
    openHelpFromInformationPanel();
    // Makes sure the text cannot fit under the 1000-byte limit set below; a shorter text would be
    // saved whole and prove nothing.
    ASSERT_GT(memo()->toPlainText().size(), 2000);
    {
        // Room for the first part of the help text only.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.active());
        ASSERT_TRUE(saveWith(clickSave));
    }
    EXPECT_EQ(fileBytes(path), earlier);
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File");
    // No half-written file is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"BoomerunHelp.txt"});
}

TEST_F(SaveDialog, ADeepDirectoryIsShownShortenedAndSavedIntoByItsFullPath)
{
    const std::string deep = dir.makeDirectory(
        "a directory with a long name/another directory with a long name/and a third one/the last directory");
    fs::current_path(deep);
    open();
    openHelpFromInformationPanel();
    ASSERT_TRUE(saveWith([&](TFormSave& dialog) {
        const auto* location = control<QLabel>(dialog, "SeeUnc");
        EXPECT_TRUE(location->text().startsWith(QStringLiteral("/.../"))) << location->text().toStdString();
        EXPECT_TRUE(location->text().endsWith(QStringLiteral("/the last directory")));
        // 360 is the width of the SeeUnc label, so the shortened path must fit it without being
        // cut off.
        EXPECT_LE(location->fontMetrics().horizontalAdvance(location->text()), 360);
        clickSave(dialog);
    }));
    // Shows that the target comes from the real directory and not from the label's "/.../" text.
    EXPECT_TRUE(fs::is_regular_file(deep + "/BoomerunHelp.txt"));
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File [1]");
}

TEST_F(SaveDialog, CancelAndTheCloseBoxWriteNothingAndTheNextDialogOpensWhereTheLastWasLeft)
{
    const std::string sub = dir.makeDirectory("sub");
    const std::string other = dir.makeDirectory("other");
    open();
    openHelpFromInformationPanel();
    ASSERT_TRUE(saveWith([&](TFormSave& dialog) {
        auto* directories = control<platform::DirectoryList>(dialog, "DirBox");
        doubleClickRow(*directories, rowOf(*directories, Value, sub));
        EXPECT_EQ(directories->directory(), sub);
        QTest::mouseClick(control<QPushButton>(dialog, "HuntButCancel"), Qt::LeftButton);
    }));
    ASSERT_TRUE(saveWith([&](TFormSave& dialog) {
        auto* directories = control<platform::DirectoryList>(dialog, "DirBox");
        EXPECT_EQ(directories->directory(), sub);
        // "other" lies beside "sub", so the way there leads up through the parent's row first.
        doubleClickRow(*directories, rowOf(*directories, Value, dir.path()));
        doubleClickRow(*directories, rowOf(*directories, Value, other));
        dialog.close();  // the close box
    }));
    ASSERT_TRUE(saveWith([&](TFormSave& dialog) {
        EXPECT_EQ(control<platform::DirectoryList>(dialog, "DirBox")->directory(), other);
        dialog.close();
    }));
    // Looks in each directory the dialogs passed through, not only the last one.
    for (const std::string& place : {dir.path(), sub, other})
        EXPECT_FALSE(fs::exists(place + "/BoomerunHelp.txt")) << place;
    EXPECT_EQ(button("HelpButSave")->text(), " Save to File");
}

}  // namespace
