/*
 * Drives the dialog that saves the help text and checks what reaches the disk. Each test gets a
 * fresh window with a directory for its files; openHelp brings up the help panel, and saveWith
 * then hands the open dialog to a callback. The callback looks at the dialog and ends it by a
 * click or by closing it. What the save did is judged afterwards from outside: by the names and
 * bytes in the directory, and by the count in brackets on the panel's save button.
 */
#include "HelpWindow.h"

#include "relauncher/ui/UnitSave.h"

#include "common/paths/JoinedPath.h"
#include "common/paths/PathSyntax.h"
#include "desktop/files/DirectoryList.h"
#include "desktop/files/FileList.h"
#include "desktop/files/NameListModel.h"

#ifndef _WIN32
#include "FileSizeLimit.h"
#endif
#include "ListRows.h"
#include "ModalWatcher.h"
#include "WidgetProbe.h"

#include <QLabel>
#include <QTest>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing_support::doubleClickRow;
using testing_support::rowBytes;
using testing_support::rowOf;

// Rows are found by this role's bytes, not by the text they show: a file's row holds its bare
// name, a directory's row its full path.
constexpr int Value = desktop::NameListModel::ValueRole;

// A spot of the base panel that the help panel covers.
const QPoint helpPoint(260, 200);

// Binary mode keeps "\r\n" as two characters on Windows too. A file that cannot be opened gives an
// empty string and no error, so a caller that needs it to exist must check for that.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

template <typename T = QWidget>
T* control(const TFormSave& dialog, const char* name)
{
    return testing_support::child<T>(dialog, QLatin1String(name));
}

void clickSave(TFormSave& dialog)
{
    QTest::mouseClick(control<QPushButton>(dialog, "HuntButOk"), Qt::LeftButton);
}

}  // namespace

class UnitSaveTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheOpenDirectoryAndEveryFileOfIt();
    void savingTwiceReplacesTheFileAndCountsBoth();
    void anUnwritableLocationWritesNothingAndSaysNothing();
    void aSaveThatFailsPartWayLeavesTheEarlierFileAsItWas();
    void aDeepDirectoryIsShownShortenedAndSavedIntoByItsFullPath();
#ifndef _WIN32
    // Qt Test does not run a slot ending in _data as a test: it calls it for the rows of the slot
    // with the same name, so the two must be renamed together.
    void aFolderOfAnyLettersIsOpenedShownAndSavedInto_data();
    void aFolderOfAnyLettersIsOpenedShownAndSavedInto();
#endif
    void cancelAndTheCloseBoxWriteNothingAndTheNextDialogOpensWhereTheLastWasLeft();
    void captionsNameTheirControlsAndStayReadable();

private:
    // The window stopped on an error, its help panel open; the temporary
    // directory, or the one given, is the current one.
    void openHelp(const std::string& currentDirectory = {});

    std::unique_ptr<HelpWindow> window;
};

void UnitSaveTest::init()
{
    window = std::make_unique<HelpWindow>();
}

void UnitSaveTest::cleanup()
{
    window.reset();
}

// An empty argument leaves the current directory alone. The change comes before open, so that the
// window and its dialogs start from the directory given. A QVERIFY that fails in here returns from
// this helper only: the test is marked as failed, but its next lines still run.
void UnitSaveTest::openHelp(const std::string& currentDirectory)
{
    if (!currentDirectory.empty())
        fs::current_path(currentDirectory);
    window->open();
    QVERIFY(window->openHelpFromInformationPanel());
}

void UnitSaveTest::showsTheOpenDirectoryAndEveryFileOfIt()
{
    // The files are made in another order than the list must show them in, so the comparison below
    // checks the sorting as well as that none is left out.
    window->dir.writeFile("notes.txt", "x");
    window->dir.writeFile(".hidden", "x");
    fs::permissions(window->dir.writeFile("read only", "x"), fs::perms::owner_read);
    openHelp();
    QVERIFY(window->saveWith([this](TFormSave& dialog) {
        QCOMPARE(dialog.size(), QSize(610, 400));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Boomerun - the Boomerun developers - 2016"));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(192, 192, 192));
        QCOMPARE(control<desktop::DirectoryList>(dialog, "DirBox")->directory(), window->dir.path());
        QCOMPARE(control<QLabel>(dialog, "SeeUnc")->width(), 360);
        QCOMPARE(control<QLabel>(dialog, "xSaveTxt01")->text(), QStringLiteral("Saving the file :-   BoomerunHelp.txt"));
        auto* files = control<desktop::FileList>(dialog, "FileBox");
        QVERIFY(!files->isEnabled());
        QCOMPARE(files->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 220, 192));
        QCOMPARE(rowBytes(*files, Value), (std::vector<std::string>{".hidden", "notes.txt", "read only"}));
        // Esc does nothing here.
        QTest::keyClick(control(dialog, "DirBox"), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(testing_support::saveScreenshot(dialog, QStringLiteral("save-dialog")));
        QTest::mouseClick(control<QPushButton>(dialog, "HuntButCancel"), Qt::LeftButton);
    }));
}

void UnitSaveTest::savingTwiceReplacesTheFileAndCountsBoth()
{
    openHelp();
    QVERIFY(window->saveWith(clickSave));
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File [1]"));
    const std::string first = fileBytes(window->dir.file("BoomerunHelp.txt"));

    // The text has to go in at the very end, or the first file's bytes would no longer be a plain
    // prefix of the second's.
    window->memo()->moveCursor(QTextCursor::End);
    window->memo()->insertPlainText(QStringLiteral("Added after the first save"));
    QVERIFY(window->saveWith(clickSave));
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File [2]"));
    // The edit removed nothing but left the last line without its end.
    QCOMPARE(fileBytes(window->dir.file("BoomerunHelp.txt")), first + "Added after the first save");
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));
}

void UnitSaveTest::anUnwritableLocationWritesNothingAndSaysNothing()
{
    const std::string gone = window->dir.makeDirectory("removed later");
    openHelp(gone);
    testing_support::MessageBoxCloser closer;
    // QPointer turns null when its dialog is destroyed, so the check after the save can tell that
    // the dialog is gone without touching a dead object.
    QPointer<TFormSave> seen;
    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        seen = &dialog;
        // The directory disappears while the dialog shows it: no one, not
        // even root, can write there now.
        fs::current_path(window->dir.path());
        // The process has stepped out of the directory before this, because Windows refuses to
        // remove a current directory. fs::remove throws on a directory that is not empty, so a
        // stray file would show here.
        fs::remove(gone);
        clickSave(dialog);
    }));
    QVERIFY(!fs::exists(gone));
    QVERIFY(seen.isNull());
    QVERIFY(!closer.box().seen);
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File"));
    QVERIFY(window->onTop(QStringLiteral("PanelHelp"), helpPoint));
}

void UnitSaveTest::aSaveThatFailsPartWayLeavesTheEarlierFileAsItWas()
{
#ifdef _WIN32
    QSKIP("a write is made to fail part-way by a file size limit, which Windows has no counterpart of");
#else
    const std::string earlier = "An earlier help file\r\n";
    const std::string path = window->dir.writeFile("BoomerunHelp.txt", earlier);
    openHelp();
    // The text must be well over the limit set below: with more than 2000 characters and a limit
    // of 1000, the write breaks off in the middle. A short text would be saved whole.
    QVERIFY(window->memo()->toPlainText().size() > 2000);
    {
        // Room for the first part of the help text only.
        FileSizeLimit limit(1000, SIG_IGN);
        // A write past a file size limit raises SIGXFSZ, which by default ends the process; with
        // SIG_IGN the write fails with an error instead, and the save has to deal with it. Without
        // an active limit the save would simply succeed.
        QVERIFY(limit.active());
        QVERIFY(window->saveWith(clickSave));
    }
    // Read after the limit's scope has closed. The 22 earlier bytes would be gone had the save
    // emptied this file and written straight into it.
    QCOMPARE(fileBytes(path), earlier);
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File"));
    // No half-written file is left beside it.
    std::vector<std::string> names;
    // Takes in whatever the directory holds, so a leftover would show under any name.
    for (const auto& entry : fs::directory_iterator(window->dir.path()))
        names.push_back(entry.path().filename().string());
    QCOMPARE(names, std::vector<std::string>{"BoomerunHelp.txt"});
#endif
}

void UnitSaveTest::aDeepDirectoryIsShownShortenedAndSavedIntoByItsFullPath()
{
    const std::string deep = window->dir.makeDirectory(
        "a directory with a long name/another directory with a long name/and a third one/the last directory");
    openHelp(deep);
    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        const auto* location = control<QLabel>(dialog, "SeeUnc");
        // The root stays in front of the dots: where it is "/", the label must begin with "/.../"
        // and go on with the tail of the path.
        const QString root = QString::fromStdString(deep.substr(0, common::rootLength(deep)));
        const QString separator(QLatin1Char(common::pathSeparator));
        QVERIFY2(location->text().startsWith(root + QStringLiteral("...") + separator), qPrintable(location->text()));
        QVERIFY(location->text().endsWith(separator + QStringLiteral("the last directory")));
        QVERIFY(location->fontMetrics().horizontalAdvance(location->text()) <= 360);
        clickSave(dialog);
    }));
    // The shortening is for display only: a save that went by the label's text would look for a
    // directory named "...".
    QVERIFY(fs::is_regular_file(common::joinedPath(deep, "BoomerunHelp.txt")));
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File [1]"));
}

#ifndef _WIN32
// Names in UTF-8, the system's 8-bit encoding here. (On Windows the programs'
// manifest makes UTF-8 their code page; the test programs run in the legacy
// one, and scripts/windows-end-to-end.sh saves into such a folder there.)
void UnitSaveTest::aFolderOfAnyLettersIsOpenedShownAndSavedInto_data()
{
    // The column's name and type have to match the QFETCH in the test. Escaped bytes keep the
    // names independent of how the compiler reads this source.
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("Greek") << QByteArray("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1");
    QTest::newRow("Japanese") << QByteArray("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");
    QTest::newRow("Cyrillic") << QByteArray("\xd0\x9f\xd0\xb0\xd0\xbf\xd0\xba\xd0\xb0");
}

void UnitSaveTest::aFolderOfAnyLettersIsOpenedShownAndSavedInto()
{
    QFETCH(QByteArray, name);
    const std::string folder = window->dir.makeDirectory(name.toStdString());
    openHelp();
    QVERIFY(window->saveWith(clickSave));
    const std::string saved = fileBytes(window->dir.file("BoomerunHelp.txt"));
    // These bytes are what the second save must repeat. A missing file reads as empty, so without
    // this check two saves that wrote nothing would compare as equal.
    QVERIFY(!saved.empty());

    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        auto* directories = control<desktop::DirectoryList>(dialog, "DirBox");
        doubleClickRow(*directories, rowOf(*directories, Value, folder));
        QCOMPARE(directories->directory(), folder);
        QVERIFY2(control<QLabel>(dialog, "SeeUnc")->text().endsWith(QLatin1Char('/') + QString::fromUtf8(name)),
                 qPrintable(control<QLabel>(dialog, "SeeUnc")->text()));
        clickSave(dialog);
    }));
    QCOMPARE(fileBytes(common::joinedPath(folder, "BoomerunHelp.txt")), saved);
    // The count is of saves, not of files in one place: one in each directory makes 2.
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File [2]"));
}
#endif

void UnitSaveTest::cancelAndTheCloseBoxWriteNothingAndTheNextDialogOpensWhereTheLastWasLeft()
{
    const std::string sub = window->dir.makeDirectory("sub");
    const std::string other = window->dir.makeDirectory("other");
    openHelp();
    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        auto* directories = control<desktop::DirectoryList>(dialog, "DirBox");
        doubleClickRow(*directories, rowOf(*directories, Value, sub));
        QCOMPARE(directories->directory(), sub);
        QTest::mouseClick(control<QPushButton>(dialog, "HuntButCancel"), Qt::LeftButton);
    }));
    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        auto* directories = control<desktop::DirectoryList>(dialog, "DirBox");
        QCOMPARE(directories->directory(), sub);
        // "other" lies beside "sub", not in it, so the list goes up to the parent first, whose row
        // is offered while "sub" is open.
        doubleClickRow(*directories, rowOf(*directories, Value, window->dir.path()));
        doubleClickRow(*directories, rowOf(*directories, Value, other));
        dialog.close();  // the close box
    }));
    QVERIFY(window->saveWith([&](TFormSave& dialog) {
        QCOMPARE(control<desktop::DirectoryList>(dialog, "DirBox")->directory(), other);
        dialog.close();
    }));
    for (const std::string& place : {window->dir.path(), sub, other})
        QVERIFY2(!fs::exists(place + "/BoomerunHelp.txt"), place.c_str());
    QCOMPARE(window->button(QStringLiteral("HelpButSave"))->text(), QStringLiteral(" Save to File"));
}

// Each caption is its control's buddy, a screen reader tells every control
// that takes the focus apart, and the captions are black on the silver.
void UnitSaveTest::captionsNameTheirControlsAndStayReadable()
{
    openHelp();
    QVERIFY(window->saveWith([](TFormSave& dialog) {
        const struct {
            const char* caption;
            const char* control;
        } buddies[] = {{"xSaveTxt04", "DirBox"}, {"xSaveTxt05", "FileBox"}, {"xSaveTxt06", "DriveBox"},
                       {"xSaveTxt07", "SeeUnc"}};
        // Compares addresses: the buddy and the control found by name must be one widget. The
        // caption is the message, so a failure names its row.
        for (const auto& row : buddies)
            QVERIFY2(control<QLabel>(dialog, row.caption)->buddy() == control(dialog, row.control), row.caption);
        const QStringList problems = testing_support::indistinctControls(dialog);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QCOMPARE(dialog.palette().color(QPalette::WindowText), QColor(0, 0, 0));
        QTest::mouseClick(control<QPushButton>(dialog, "HuntButCancel"), Qt::LeftButton);
    }));
}

// Makes the application object and runs the slots. The .moc include after it is needed because
// Q_OBJECT is used in a source file, not in a header.
QTEST_MAIN(UnitSaveTest)
#include "UnitSaveTest.moc"
