/*
 * Exercises a directory list, a file list and a drive box that are linked to each other over a
 * small temporary tree. Opening a directory changes the process's current directory and refills
 * the file list, so the tests compare the rows, the current directory and any message box after
 * each action. A failed opening must leave all of these as they were. Each test function and each
 * data row starts from a newly built tree, so what one of them removes or locks cannot reach the
 * next.
 */
#include "platform/DirectoryList.h"
#include "platform/DriveBox.h"
#include "platform/DriveDirectories.h"
#include "platform/DriveRoots.h"
#include "platform/FileList.h"
#include "platform/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "TempDirectory.h"
#include "TimingSlack.h"
#include "UnprivilegedFileAccess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

using platform::NameListModel;
using testing_support::clickRow;
using testing_support::CurrentDirectoryGuard;
using testing_support::currentDirectoryNow;
using testing_support::doubleClickRow;
using testing_support::MessageBoxCloser;
using testing_support::rowBytes;
using testing_support::rowOf;
using testing_support::TempDirectory;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// Rows are compared by the bytes stored under this role, since the displayed text replaces
// characters and can no longer tell such names apart.
constexpr int Value = NameListModel::ValueRole;

// The three lists linked as a dialog links them, over a small tree:
// top/middle holds subdirectories and files with awkward names.
struct ListedTree {
    ListedTree()
    {
        dir.makeDirectory("top/middle/inner");
        dir.makeDirectory("top/middle/Another dir");
        // The byte 0xff never occurs in UTF-8, so this name cannot survive a round trip through a
        // QString. The space after it also ends the hex escape, which would otherwise take in any
        // hex digits that followed.
        dir.makeDirectory("top/middle/odd\n\xff name");
        dir.makeDirectory("top/middle/.hidden dir");
        program("top/middle/zz-tool");
        program("top/middle/Alpha tool");
        program("top/middle/quote\"d");
        program("top/middle/star*");
        program("top/middle/latin1-\xe9");
        program("top/middle/.hidden-program");
        program("top/middle/inner/inner-tool");
        // This file does not go through program(), so it is given no execute permission here and
        // must be absent from the list of executables.
        dir.writeFile("top/middle/notes.txt", "x");

        directories = new platform::DirectoryList(&window);
        directories->setGeometry(0, 0, 250, 300);
        files = new platform::FileList(&window);
        files->setGeometry(260, 0, 250, 300);
        files->setFileSelection(platform::FileSelection::Executables);
        drives = new platform::DriveBox(&window);
        drives->setGeometry(0, 310, 250, 24);
        // Both the drive box and the file list are tied to the same directory list, which is why
        // the tests open directories there and then look at the other two.
        drives->setDirectoryList(directories);
        files->setDirectoryList(directories);
        window.resize(520, 340);
        window.show();
    }

    // Writes a file and sets its mode to 0744: the owner's execute bit is what makes it count as
    // an executable.
    void program(const std::string& relative) const
    {
        dir.writeFile(relative, "#!/bin/sh\n");
        fs::permissions(dir.file(relative), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    std::string middle() const { return dir.file("top/middle"); }
    int row(const std::string& path) const { return rowOf(*directories, Value, path); }

    // Declared first, so it is built before any directory is opened and destroyed last, after the
    // window and the temporary directory.
    CurrentDirectoryGuard restoreCurrentDirectory;
    TempDirectory dir;
    QWidget window;
    platform::DirectoryList* directories = nullptr;
    platform::FileList* files = nullptr;
    platform::DriveBox* drives = nullptr;
};

}  // namespace

// Qt Test runs the private slots as tests, apart from initTestCase, init and cleanup, which it
// calls around them, and the slots ending in _data, which supply the rows for the test of the same
// name.
class ListsTest : public QObject {
    Q_OBJECT

private slots:
    // The message box test expects this name as the title of the box.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Window Tests")); }
    void init() { tree = std::make_unique<ListedTree>(); }
    // Qt Test calls this after a failed or skipped test too, so the tree is destroyed on those
    // paths as well.
    void cleanup() { tree.reset(); }

    void showsAncestorsFromTheRootThenTheSubdirectoriesSorted();
    void aDoubleClickOpensTheDirectoryByItsRawBytes_data();
    void aDoubleClickOpensTheDirectoryByItsRawBytes();
    void aSingleClickOnlyHighlights();
    void enterOpensTheHighlightedRow_data();
    void enterOpensTheHighlightedRow();
    void theFileListShowsTheExecutablesSortedAndRefillsOnEachOpening();
    void aFileClickedIsReportedByItsRawName_data();
    void aFileClickedIsReportedByItsRawName();
    void aFileArrivedAtWithTheKeyboardIsReportedToo();
    void aDirectoryRemovedWhileShownIsFileNotFoundAndTheListsStay();
    void aDirectoryWithoutReadPermissionIsFileAccessDenied();
    void theDriveBoxListsTheRootFirstAndShowsTheDriveOfTheOpenDirectory();
    void choosingADriveOpensItsOwnCurrentDirectory();
    void aDriveWhoseDirectoryHasGoneIsReportedAndTheListsStay();
    void aLargeDirectoryOpensQuickly();

private:
    std::unique_ptr<ListedTree> tree;
};

void ListsTest::showsAncestorsFromTheRootThenTheSubdirectoriesSorted()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    QCOMPARE(tree->directories->directory(), middle);
    const std::string root = tree->directories->driveRoot();
    QCOMPARE(root, platform::driveOf(middle, platform::mountedDriveRoots()));

    Names expected;
    // Walks up from the open directory and puts each ancestor in front, stopping before the drive
    // root, which is added last. With the root "/" and the directory "/tmp/x/top/middle", the rows
    // are "/", "/tmp", "/tmp/x", "/tmp/x/top" and "/tmp/x/top/middle", and openRow is 4.
    for (fs::path ancestor = middle; ancestor.string() != root; ancestor = ancestor.parent_path())
        expected.insert(expected.begin(), ancestor.string());
    expected.insert(expected.begin(), root);
    const int openRow = static_cast<int>(expected.size()) - 1;
    // The hidden directory is expected here, first of the four, although the file list leaves out
    // the hidden program.
    for (const char* name : {".hidden dir", "Another dir", "inner", "odd\n\xff name"})
        expected.push_back(middle + "/" + name);
    QCOMPARE(rowBytes(*tree->directories, Value), expected);

    const QAbstractItemModel& model = *tree->directories->model();
    QCOMPARE(model.index(openRow, 0).data().toString(), QStringLiteral("middle"));
    QCOMPARE(model.index(openRow, 0).data(NameListModel::LevelRole).toInt(), openRow);
    // The subdirectories start at openRow + 1 with ".hidden dir", so openRow + 2 is "Another dir",
    // one level deeper than the open directory, and openRow + 4 is the name with the newline.
    QCOMPARE(model.index(openRow + 2, 0).data(NameListModel::LevelRole).toInt(), openRow + 1);
    // A newline is drawn as its symbol, so the name stays on one line.
    QCOMPARE(model.index(openRow + 4, 0).data().toString(), QString::fromUtf8("odd\u240a\ufffd name"));
    QCOMPARE(tree->directories->currentIndex().row(), openRow);
}

void ListsTest::aDoubleClickOpensTheDirectoryByItsRawBytes_data()
{
    QTest::addColumn<QByteArray>("name");
    // An empty value means that the file list must be empty; of the three directories, only
    // "inner" holds a program.
    QTest::addColumn<QByteArray>("executables");
    QTest::newRow("a plain name") << QByteArray("inner") << QByteArray("inner-tool");
    QTest::newRow("a space") << QByteArray("Another dir") << QByteArray();
    QTest::newRow("a newline and a byte that is no character") << QByteArray("odd\n\xff name") << QByteArray();
}

void ListsTest::aDoubleClickOpensTheDirectoryByItsRawBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, executables);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    const std::string opened = tree->middle() + "/" + name.toStdString();

    // Row and expected path are both built from bytes; going through the displayed name would lose
    // the 0xff byte and lead to a path that does not exist.
    doubleClickRow(*tree->directories, tree->row(opened));
    QCOMPARE(tree->directories->directory(), opened);
    QCOMPARE(currentDirectoryNow(), opened);
    const Names shownFiles = executables.isEmpty() ? Names{} : Names{executables.toStdString()};
    QCOMPARE(rowBytes(*tree->files, Value), shownFiles);
}

void ListsTest::aSingleClickOnlyHighlights()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    const std::string inner = middle + "/inner";

    clickRow(*tree->directories, tree->row(inner));
    QCOMPARE(tree->directories->currentIndex().row(), tree->row(inner));
    QCOMPARE(tree->directories->directory(), middle);
    QCOMPARE(currentDirectoryNow(), middle);
}

void ListsTest::enterOpensTheHighlightedRow_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::newRow("an ancestor") << QByteArray("top");
    QTest::newRow("a subdirectory") << QByteArray("top/middle/inner");
}

void ListsTest::enterOpensTheHighlightedRow()
{
    QFETCH(QByteArray, row);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    const std::string highlighted = tree->dir.file(row.toStdString());

    // A click only highlights, so the opening seen below is the work of the Return key.
    clickRow(*tree->directories, tree->row(highlighted));
    QTest::keyClick(tree->directories, Qt::Key_Return);
    QCOMPARE(tree->directories->directory(), highlighted);
    QCOMPARE(currentDirectoryNow(), highlighted);
}

void ListsTest::theFileListShowsTheExecutablesSortedAndRefillsOnEachOpening()
{
    // The spy is made before the first opening, so that opening has to bring the count to exactly
    // one.
    QSignalSpy refills(tree->files, &platform::FileList::refilled);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    // The hidden program, notes.txt and the subdirectories are all left out.
    QCOMPARE(rowBytes(*tree->files, Value), (Names{"Alpha tool", "latin1-\xe9", "quote\"d", "star*", "zz-tool"}));
    QCOMPARE(refills.count(), 1);

    QVERIFY(tree->directories->openDirectory(tree->middle() + "/Another dir"));
    QVERIFY(rowBytes(*tree->files, Value).empty());
    QCOMPARE(refills.count(), 2);
}

void ListsTest::aFileClickedIsReportedByItsRawName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a byte that is no character") << QByteArray("latin1-\xe9");
    QTest::newRow("a star") << QByteArray("star*");
    QTest::newRow("a double quote") << QByteArray("quote\"d");
}

void ListsTest::aFileClickedIsReportedByItsRawName()
{
    QFETCH(QByteArray, name);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    QSignalSpy chosen(tree->files, &platform::FileList::fileChosen);

    clickRow(*tree->files, rowOf(*tree->files, Value, name.toStdString()));
    QVERIFY(!chosen.isEmpty());
    // Only the last report is compared, and the number of reports is left open: one click may be
    // reported more than once.
    QCOMPARE(chosen.takeLast().at(0).toByteArray(), name);
}

void ListsTest::aFileArrivedAtWithTheKeyboardIsReportedToo()
{
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    clickRow(*tree->files, rowOf(*tree->files, Value, "quote\"d"));
    // Made after the click, so that it records only what the Down key causes. The row after
    // "quote"d" in the sorted list is "star*".
    QSignalSpy chosen(tree->files, &platform::FileList::fileChosen);

    QTest::keyClick(tree->files, Qt::Key_Down);
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(chosen.takeLast().at(0).toByteArray(), QByteArray("star*"));
}

void ListsTest::aDirectoryRemovedWhileShownIsFileNotFoundAndTheListsStay()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    const Names rowsBefore = rowBytes(*tree->directories, Value);
    const Names filesBefore = rowBytes(*tree->files, Value);
    // fs::remove deletes only an empty directory, so the file inside has to go first.
    fs::remove(middle + "/inner/inner-tool");
    fs::remove(middle + "/inner");

    // Has to exist before the double click: a modal box runs its own event loop, and the test
    // would not get past that call until something closed the box.
    MessageBoxCloser closer;
    doubleClickRow(*tree->directories, tree->row(middle + "/inner"));

    QVERIFY(closer.box().seen);
    QCOMPARE(closer.box().text, QStringLiteral("File not found."));
    QCOMPARE(closer.box().title, QStringLiteral("Window Tests"));
    QCOMPARE(closer.box().icon, QMessageBox::Critical);
    QCOMPARE(closer.box().buttonCount, 1);
    QCOMPARE(tree->directories->directory(), middle);
    QCOMPARE(rowBytes(*tree->directories, Value), rowsBefore);
    QCOMPARE(rowBytes(*tree->files, Value), filesBefore);
    QCOMPARE(currentDirectoryNow(), middle);
}

void ListsTest::aDirectoryWithoutReadPermissionIsFileAccessDenied()
{
    const std::string middle = tree->middle();
    // An ordinary user must be able to reach the locked directory's parent.
    for (const std::string& path : {tree->dir.path(), tree->dir.file("top"), middle})
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    // The loop above gives the parents mode 0711, which lets other users pass through without
    // listing. The locked directory itself gets no permission at all.
    const std::string locked = tree->dir.makeDirectory("top/middle/locked");
    fs::permissions(locked, fs::perms::none);
    // Opened before the switch to an ordinary user, who could pass through this directory but not
    // read its entries.
    QVERIFY(tree->directories->openDirectory(middle));

    MessageBoxCloser closer;
    {
        // Root is not held back by permission bits, so under root the locked directory would
        // simply open. The block ends this state before the checks and the removal of the tree.
        UnprivilegedFileAccess ordinaryUser;
        if (!ordinaryUser.active())
            QSKIP("this process may not check file access as an ordinary user");
        doubleClickRow(*tree->directories, tree->row(locked));
    }
    QVERIFY(closer.box().seen);
    QCOMPARE(closer.box().text, QStringLiteral("File access denied."));
    QCOMPARE(tree->directories->directory(), middle);
    QCOMPARE(currentDirectoryNow(), middle);
}

void ListsTest::theDriveBoxListsTheRootFirstAndShowsTheDriveOfTheOpenDirectory()
{
    QVERIFY(tree->drives->count() > 0);
    QCOMPARE(tree->drives->itemData(0).toByteArray(), QByteArray("/"));
    QVERIFY(!tree->drives->itemIcon(0).isNull());
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    QCOMPARE(tree->drives->drive(), tree->directories->driveRoot());
}

void ListsTest::choosingADriveOpensItsOwnCurrentDirectory()
{
    const std::string another = tree->middle() + "/Another dir";
    QVERIFY(tree->directories->openDirectory(tree->middle() + "/inner"));
    QVERIFY(tree->directories->openDirectory(another));
    // The drive's own directory is the one last opened on it, not the process's.
    fs::current_path("/");

    // QComboBox sends activated only for a user's choice, not for a change made by code, so the
    // test emits it itself. Choosing the drive already shown must still open that drive's
    // directory.
    emit tree->drives->activated(tree->drives->currentIndex());
    QCOMPARE(tree->directories->directory(), another);
    QCOMPARE(currentDirectoryNow(), another);
}

void ListsTest::aDriveWhoseDirectoryHasGoneIsReportedAndTheListsStay()
{
    const std::string inner = tree->middle() + "/inner";
    QVERIFY(tree->directories->openDirectory(inner));
    // Read before the directory goes, so that the last check can tell whether the box moved to
    // another drive.
    const int drive = tree->drives->currentIndex();
    fs::remove_all(inner);

    MessageBoxCloser closer;
    emit tree->drives->activated(drive);
    QVERIFY(closer.box().seen);
    QCOMPARE(closer.box().text, QStringLiteral("File not found."));
    // The list goes on naming the removed directory, since the failed opening must not change what
    // it shows.
    QCOMPARE(tree->directories->directory(), inner);
    QCOMPARE(tree->drives->currentIndex(), drive);
}

// Many thousands of entries must open without a wait a user would notice.
void ListsTest::aLargeDirectoryOpensQuickly()
{
    constexpr int EntryCount = 50000;
    const std::string large = tree->dir.makeDirectory("large");
    for (int i = 0; i < EntryCount; ++i) {
        const std::string name = large + "/entry " + std::to_string(i);
        // In every ten entries, number 0 is a directory, 2, 4, 6 and 8 are executable files, and
        // the five odd ones are plain files. For 50000 entries that makes 5000 directories and
        // 20000 executables, the row count expected below.
        if (i % 10 == 0) {
            fs::create_directory(name);
            continue;
        }
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 2 == 0 ? 0755 : 0644);
        QVERIFY2(fd >= 0, name.c_str());
        ::close(fd);
    }

    // Started only now, so that creating the entries is not part of the measured time.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(tree->directories->openDirectory(large));
    // repaint() draws at once instead of queueing the drawing, so the time includes showing the
    // rows.
    tree->window.repaint();
    const qint64 elapsed = clock.elapsed();

    qInfo("Opening %d entries took %lld ms", EntryCount, static_cast<long long>(elapsed));
    QCOMPARE(tree->files->model()->rowCount(), EntryCount * 4 / 10);
    // The limit is two seconds, multiplied by the slack factor.
    QVERIFY2(elapsed < 2000 * testing_support::timingSlack(), qPrintable(QString::number(elapsed)));
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ListsTest)
#include "ListsTest.moc"
