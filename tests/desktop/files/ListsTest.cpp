/*
 * Drives a linked directory list, file list and drive box with mouse and key events over a small
 * temporary tree, built anew for each test. Opening a directory fills the file list, moves the
 * drive box and changes the process's current directory, so the tests check these together. Names
 * are compared as the raw bytes kept in the models, not as the text shown. A failed opening raises
 * a modal message box, so the object that closes it must exist before the action that fails.
 */
#include "desktop/files/DirectoryList.h"
#include "desktop/files/DriveBox.h"
#include "desktop/files/DriveDirectories.h"
#include "desktop/files/DriveRoots.h"
#include "desktop/files/FileList.h"
#include "desktop/files/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "TempDirectory.h"
#include "TimingSlack.h"
#ifndef _WIN32
#include "UnprivilegedFileAccess.h"
#endif

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using desktop::NameListModel;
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

// The directory list keeps full paths under this role and the file list bare names. Both are raw
// bytes, which the display text cannot always give back.
constexpr int Value = NameListModel::ValueRole;

// The awkward names: Windows tells programs by ".exe" in any case and hides
// by an attribute, and allows no quote, wildcard or control character in a
// name; elsewhere the execute permission tells programs, a leading dot hides,
// and any byte but "/" may appear.
#ifdef _WIN32
const std::string oddDirectory = "odd 'name' \xe9";
// Its byte of code page 1252, as a list shows it.
const QString oddDirectoryShown = QString::fromUtf8("odd 'name' \u00e9");
const std::string innerProgram = "inner-tool.exe";
const std::string quotedProgram = "quote'd.exe";
// The program after it in the list.
const std::string nextProgram = "zz-tool.exe";
// Where the process's current directory goes when it leaves the tree: here
// another drive, Wine's own for the whole file system.
const std::string elsewhere = "Z:\\";
#else
// The byte 0xff occurs in no UTF-8 text, so the list shows the replacement character for it and
// the real name can be had only from the raw bytes.
const std::string oddDirectory = "odd\n\xff name";
// A newline is drawn as its symbol, so the name stays on one line.
const QString oddDirectoryShown = QString::fromUtf8("odd\u240a\ufffd name");
const std::string innerProgram = "inner-tool";
const std::string quotedProgram = "quote\"d";
// Comes right after quotedProgram in the sorted list, so that one press of the Down key arrives at
// it.
const std::string nextProgram = "star*";
const std::string elsewhere = "/";
#endif

// The three lists linked as the program chooser links them, over a small
// tree: top/middle holds subdirectories and files with awkward names.
struct ListedTree {
    // Builds the files first and the widgets after them. No directory is opened yet: each test
    // does that itself.
    ListedTree()
    {
        // Makes top and top/middle as well, which the entries below need.
        dir.makeDirectory("top/middle/inner");
        dir.makeDirectory("top/middle/Another dir");
#ifdef _WIN32
        dir.makeDirectoryWithAttributes("top/middle/" + oddDirectory);
        dir.makeDirectoryWithAttributes("top/middle/.hidden dir", FILE_ATTRIBUTE_HIDDEN);
        dir.makeFileWithAttributes("top/middle/zz-tool.exe");
        dir.makeFileWithAttributes("top/middle/Alpha tool.EXE");
        dir.makeFileWithAttributes("top/middle/quote'd.exe");
        dir.makeFileWithAttributes("top/middle/latin1-\xe9.exe");
        // This file and the next two must stay out of the program list: one is hidden, one is a
        // system file, and one has an extension that merely begins like a program's.
        dir.makeFileWithAttributes("top/middle/hidden-program.exe", FILE_ATTRIBUTE_HIDDEN);
        dir.makeFileWithAttributes("top/middle/system-program.exe", FILE_ATTRIBUTE_SYSTEM);
        dir.makeFileWithAttributes("top/middle/tool.exex");
        dir.makeFileWithAttributes("top/middle/inner/" + innerProgram);
#else
        dir.makeDirectory("top/middle/" + oddDirectory);
        dir.makeDirectory("top/middle/.hidden dir");
        program("top/middle/zz-tool");
        program("top/middle/Alpha tool");
        program("top/middle/quote\"d");
        program("top/middle/star*");
        program("top/middle/latin1-\xe9");
        program("top/middle/.hidden-program");
        // The only entry of inner, so opening that directory must show exactly one program.
        program("top/middle/inner/" + innerProgram);
#endif
        // Neither the extension nor the permissions make this a program, so it must not be listed.
        dir.writeFile("top/middle/notes.txt", "x");

        // The window is the parent of all three widgets and deletes them; the pointers kept here
        // own nothing.
        directories = new desktop::DirectoryList(&window);
        directories->setGeometry(0, 0, 250, 300);
        files = new desktop::FileList(&window);
        files->setGeometry(260, 0, 250, 300);
        // The selection and the mask are set before the directory list is linked below, so that a
        // refill from then on shows programs only.
        files->setFileSelection(desktop::FileSelection::Executables);
        files->setMask(desktop::programMask);
        drives = new desktop::DriveBox(&window);
        drives->setGeometry(0, 310, 250, 24);
        // The box and the file list are linked to the same directory list, so one opening there
        // reaches both.
        drives->setDirectoryList(directories);
        files->setDirectoryList(directories);
        window.resize(520, 340);
        window.show();
    }

#ifndef _WIN32
    // Only the owner gets the execute permission, which is enough for the user who runs the tests
    // and made the file. Reading is left open to the others.
    void program(const std::string& relative) const
    {
        dir.writeFile(relative, "#!/bin/sh\n");
        fs::permissions(dir.file(relative), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }
#endif

    std::string middle() const { return dir.file("top/middle"); }
    std::string inMiddle(const std::string& name) const { return dir.file("top/middle/" + name); }
    // Finds a row by its full path, so the tests need not know how many ancestors the temporary
    // directory has.
    int row(const std::string& path) const { return rowOf(*directories, Value, path); }

    TempDirectory dir;
    // Made after the directory, so that the process leaves it before it is
    // removed: Windows removes no directory that is a current directory.
    CurrentDirectoryGuard restoreCurrentDirectory;
    // Declared after the directory and the guard, so it is destroyed before them and takes the
    // lists with it while the tree still exists.
    QWidget window;
    desktop::DirectoryList* directories = nullptr;
    desktop::FileList* files = nullptr;
    desktop::DriveBox* drives = nullptr;
};

}  // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of a
// _data function. No test therefore sees what another one opened, locked or removed.
class ListsTest : public QObject {
    Q_OBJECT

private slots:
    // Message boxes are expected to carry this name as their title.
    void initTestCase() { QApplication::setApplicationDisplayName(QStringLiteral("Window Tests")); }
    void init() { tree = std::make_unique<ListedTree>(); }
    // Without this the next init would build its new tree before the old one is destroyed, while
    // the old tree's current directory was still in force.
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

// The expected rows are worked out from the path. For a root "/" and a tree in /tmp/x they are /,
// /tmp, /tmp/x, /tmp/x/top and /tmp/x/top/middle, so the open directory is row 4 and its
// subdirectories follow from row 5.
void ListsTest::showsAncestorsFromTheRootThenTheSubdirectoriesSorted()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    QCOMPARE(tree->directories->directory(), middle);
    const std::string root = tree->directories->driveRoot();
    QCOMPARE(root, desktop::driveOf(middle, desktop::mountedDriveRoots()));

    Names expected;
    // Each ancestor goes in at the front, which turns the walk upwards into an order from the top
    // down. The loop needs root to be an ancestor spelled the same way, because the parent of a
    // file system's root is that root again and the walk would not end. The root itself stops the
    // loop and is added after it.
    for (fs::path ancestor = middle; ancestor.string() != root; ancestor = ancestor.parent_path())
        expected.insert(expected.begin(), ancestor.string());
    expected.insert(expected.begin(), root);
    const int openRow = static_cast<int>(expected.size()) - 1;
    // A hidden directory is listed all the same.
    for (const std::string& name : Names{".hidden dir", "Another dir", "inner", oddDirectory})
        expected.push_back(tree->inMiddle(name));
    QCOMPARE(rowBytes(*tree->directories, Value), expected);

    const QAbstractItemModel& model = *tree->directories->model();
    QCOMPARE(model.index(openRow, 0).data().toString(), QStringLiteral("middle"));
    // The level is the number of ancestors above a row, and above the open directory each row is
    // one ancestor.
    QCOMPARE(model.index(openRow, 0).data(NameListModel::LevelRole).toInt(), openRow);
    // Two rows further down is "Another dir". It lies just one level deeper, as the subdirectories
    // are siblings and share a level.
    QCOMPARE(model.index(openRow + 2, 0).data(NameListModel::LevelRole).toInt(), openRow + 1);
    // The fourth subdirectory is the one with the odd name, here compared as the user sees it.
    QCOMPARE(model.index(openRow + 4, 0).data().toString(), oddDirectoryShown);
    QCOMPARE(tree->directories->currentIndex().row(), openRow);
}

void ListsTest::aDoubleClickOpensTheDirectoryByItsRawBytes_data()
{
    // The columns are byte arrays, because a QString could not carry a name that is not valid
    // text. The second column holds the one program expected in the directory, or nothing if there
    // is none.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("executables");
    QTest::newRow("a plain name") << QByteArray("inner") << QByteArray::fromStdString(innerProgram);
    QTest::newRow("a space") << QByteArray("Another dir") << QByteArray();
#ifdef _WIN32
    QTest::newRow("a quote and a byte of the code page") << QByteArray::fromStdString(oddDirectory) << QByteArray();
    QTest::newRow("the hidden attribute") << QByteArray(".hidden dir") << QByteArray();
#else
    QTest::newRow("a newline and a byte that is no character") << QByteArray::fromStdString(oddDirectory)
                                                               << QByteArray();
#endif
}

void ListsTest::aDoubleClickOpensTheDirectoryByItsRawBytes()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, executables);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    const std::string opened = tree->inMiddle(name.toStdString());

    doubleClickRow(*tree->directories, tree->row(opened));
    QCOMPARE(tree->directories->directory(), opened);
    // The process must have moved too, not just the list.
    QCOMPARE(currentDirectoryNow(), opened);
    // An empty column means no rows at all, not one row with an empty name.
    const Names shownFiles = executables.isEmpty() ? Names{} : Names{executables.toStdString()};
    QCOMPARE(rowBytes(*tree->files, Value), shownFiles);
}

void ListsTest::aSingleClickOnlyHighlights()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    const std::string inner = tree->inMiddle("inner");

    // The highlight moves to the row, but neither the open directory nor the process's may follow
    // it.
    clickRow(*tree->directories, tree->row(inner));
    QCOMPARE(tree->directories->currentIndex().row(), tree->row(inner));
    QCOMPARE(tree->directories->directory(), middle);
    QCOMPARE(currentDirectoryNow(), middle);
}

void ListsTest::enterOpensTheHighlightedRow_data()
{
    // Paths relative to the tree: the first row lies above the open directory, the second below
    // it.
    QTest::addColumn<QByteArray>("row");
    QTest::newRow("an ancestor") << QByteArray("top");
    QTest::newRow("a subdirectory") << QByteArray("top/middle/inner");
}

void ListsTest::enterOpensTheHighlightedRow()
{
    QFETCH(QByteArray, row);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    const std::string highlighted = tree->dir.file(row.toStdString());

    // The click only moves the highlight; the key press after it does the opening.
    clickRow(*tree->directories, tree->row(highlighted));
    QTest::keyClick(tree->directories, Qt::Key_Return);
    QCOMPARE(tree->directories->directory(), highlighted);
    QCOMPARE(currentDirectoryNow(), highlighted);
}

void ListsTest::theFileListShowsTheExecutablesSortedAndRefillsOnEachOpening()
{
    // Made after the lists were linked, so it counts only refills caused by the openings below.
    // Exactly one is expected for each.
    QSignalSpy refills(tree->files, &desktop::FileList::refilled);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
#ifdef _WIN32
    // The extension in any case tells programs; hidden and system files are left out.
    const Names programs = {"Alpha tool.EXE", "latin1-\xe9.exe", "quote'd.exe", "zz-tool.exe"};
#else
    const Names programs = {"Alpha tool", "latin1-\xe9", "quote\"d", "star*", "zz-tool"};
#endif
    QCOMPARE(rowBytes(*tree->files, Value), programs);
    QCOMPARE(refills.count(), 1);

    QVERIFY(tree->directories->openDirectory(tree->inMiddle("Another dir")));
    QVERIFY(rowBytes(*tree->files, Value).empty());
    // An empty directory must announce its refill as well, or a listener would keep the previous
    // files.
    QCOMPARE(refills.count(), 2);
}

void ListsTest::aFileClickedIsReportedByItsRawName_data()
{
    QTest::addColumn<QByteArray>("name");
#ifdef _WIN32
    QTest::newRow("a byte of the code page") << QByteArray("latin1-\xe9.exe");
    QTest::newRow("a single quote") << QByteArray("quote'd.exe");
    QTest::newRow("a space and an upper-case extension") << QByteArray("Alpha tool.EXE");
#else
    QTest::newRow("a byte that is no character") << QByteArray("latin1-\xe9");
    QTest::newRow("a star") << QByteArray("star*");
    QTest::newRow("a double quote") << QByteArray("quote\"d");
#endif
}

void ListsTest::aFileClickedIsReportedByItsRawName()
{
    QFETCH(QByteArray, name);
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    // Made after the opening, so that a report sent while the list fills is not taken for the
    // click.
    QSignalSpy chosen(tree->files, &desktop::FileList::fileChosen);

    clickRow(*tree->files, rowOf(*tree->files, Value, name.toStdString()));
    QVERIFY(!chosen.isEmpty());
    // One click may report the file more than once, so only the last report is compared.
    QCOMPARE(chosen.takeLast().at(0).toByteArray(), name);
}

void ListsTest::aFileArrivedAtWithTheKeyboardIsReportedToo()
{
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    clickRow(*tree->files, rowOf(*tree->files, Value, quotedProgram));
    // The click above is over before the spy exists, so what it records comes from the key press
    // alone.
    QSignalSpy chosen(tree->files, &desktop::FileList::fileChosen);

    QTest::keyClick(tree->files, Qt::Key_Down);
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(chosen.takeLast().at(0).toByteArray(), QByteArray::fromStdString(nextProgram));
}

void ListsTest::aDirectoryRemovedWhileShownIsFileNotFoundAndTheListsStay()
{
    const std::string middle = tree->middle();
    QVERIFY(tree->directories->openDirectory(middle));
    // Both lists are kept as they were, to show later that the failed opening changed neither.
    const Names rowsBefore = rowBytes(*tree->directories, Value);
    const Names filesBefore = rowBytes(*tree->files, Value);
    const std::string inner = tree->inMiddle("inner");
    // fs::remove takes away a directory only when it is empty, so the program in it has to go
    // first.
    fs::remove(tree->inMiddle("inner/" + innerProgram));
    fs::remove(inner);

    // The message box runs its own event loop inside the double click, which does not return until
    // the box is closed. The closer must be in place by then.
    MessageBoxCloser closer;
    doubleClickRow(*tree->directories, tree->row(inner));

    QVERIFY(closer.box().seen);
    // The message for the error number with a full stop added, since it ends in a letter.
    QCOMPARE(closer.box().text, QStringLiteral("File not found."));
    QCOMPARE(closer.box().title, QStringLiteral("Window Tests"));
    QCOMPARE(closer.box().icon, QMessageBox::Critical);
    QCOMPARE(closer.box().buttonCount, 1);
    QCOMPARE(tree->directories->directory(), middle);
    // The row of the removed directory is still there, because the lists are not read again after
    // a failure.
    QCOMPARE(rowBytes(*tree->directories, Value), rowsBefore);
    QCOMPARE(rowBytes(*tree->files, Value), filesBefore);
    QCOMPARE(currentDirectoryNow(), middle);
}

// Locks a directory by the means of each system and opens it with a double click. Both branches
// end in the same checks: a message that access is denied, and nothing moved.
void ListsTest::aDirectoryWithoutReadPermissionIsFileAccessDenied()
{
    const std::string middle = tree->middle();
#ifdef _WIN32
    // An empty access list grants no one anything. Wine checks no access list
    // itself: it turns this one into permission bits, which stop an ordinary
    // user but not root.
    const std::string locked = tree->dir.makeDirectory("top/middle/locked");
    // Room for the header alone, as the list has no entries.
    ACL nothingGranted;
    QVERIFY(::InitializeAcl(&nothingGranted, sizeof nothingGranted, ACL_REVISION));
    SECURITY_DESCRIPTOR security;
    QVERIFY(::InitializeSecurityDescriptor(&security, SECURITY_DESCRIPTOR_REVISION));
    // TRUE says that an access list is present. A descriptor with a null list in its place would
    // grant everyone full access, the opposite of what an empty list does.
    QVERIFY(::SetSecurityDescriptorDacl(&security, TRUE, &nothingGranted, FALSE));
    QVERIFY(::SetFileSecurityA(locked.c_str(), DACL_SECURITY_INFORMATION, &security));
    WIN32_FIND_DATAA entry{};
    // Tries to read the directory first. If that works, the lock has no effect for this process
    // and the test could not see a refusal.
    if (const HANDLE search = ::FindFirstFileA((locked + "\\*").c_str(), &entry); search != INVALID_HANDLE_VALUE) {
        ::FindClose(search);
        QSKIP("this process reads a directory whose access list grants nothing, as root does under Wine");
    }
    QVERIFY(tree->directories->openDirectory(middle));

    MessageBoxCloser closer;
    // Left locked: empty, it goes with its parent all the same.
    doubleClickRow(*tree->directories, tree->row(locked));
#else
    // An ordinary user must be able to reach the locked directory's parent.
    for (const std::string& path : {tree->dir.path(), tree->dir.file("top"), middle})
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string locked = tree->dir.makeDirectory("top/middle/locked");
    fs::permissions(locked, fs::perms::none);
    // Opened after the locked directory was made, so that it has a row to double-click, and before
    // the ordinary user's rights apply.
    QVERIFY(tree->directories->openDirectory(middle));

    MessageBoxCloser closer;
    {
        // Root would be let in despite the permissions. The object is confined to the block around
        // the double click, so that the checks and the removal of the tree happen outside it.
        UnprivilegedFileAccess ordinaryUser;
        if (!ordinaryUser.active())
            QSKIP("this process may not check file access as an ordinary user");
        doubleClickRow(*tree->directories, tree->row(locked));
    }
#endif
    QVERIFY(closer.box().seen);
    QCOMPARE(closer.box().text, QStringLiteral("File access denied."));
    QCOMPARE(tree->directories->directory(), middle);
    QCOMPARE(currentDirectoryNow(), middle);
}

void ListsTest::theDriveBoxListsTheRootFirstAndShowsTheDriveOfTheOpenDirectory()
{
    // The box is filled as soon as the tree is built, before any directory is opened.
    QVERIFY(tree->drives->count() > 0);
#ifdef _WIN32
    // The logical drives in letter order (under Wine at least C: and Z:),
    // each by its lower-case letter and with the picture of its kind.
    Names logicalDrives;
    // Bit 0 stands for A:, bit 1 for B: and so on, so C: is bit 2 with the value 4.
    const DWORD present = ::GetLogicalDrives();
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string root = {letter, ':', '\\'};
        // A letter can have its bit set and still have no root to open; such a drive is not
        // expected in the box.
        if ((present & (DWORD{1} << (letter - 'A'))) != 0 && ::GetDriveTypeA(root.c_str()) != DRIVE_NO_ROOT_DIR)
            logicalDrives.push_back(root);
    }
    Names listed;
    for (int i = 0; i < tree->drives->count(); ++i) {
        // The item data holds the root as bytes, such as C:\, while the text beside it begins with
        // "c:".
        listed.push_back(tree->drives->itemData(i).toByteArray().toStdString());
        const QString letter = QString(QChar::fromLatin1(listed.back()[0]).toLower()) + QLatin1Char(':');
        QVERIFY2(tree->drives->itemText(i).startsWith(letter), qPrintable(tree->drives->itemText(i)));
        QVERIFY(!tree->drives->itemIcon(i).isNull());
    }
    QCOMPARE(listed, logicalDrives);
    // The first three characters of a full path are the drive's root: letter, colon and backslash.
    const std::string treeDrive = tree->middle().substr(0, 3);
    for (const std::string& root : {treeDrive, elsewhere})
        QVERIFY2(std::find(listed.begin(), listed.end(), root) != listed.end(), root.c_str());
#else
    QCOMPARE(tree->drives->itemData(0).toByteArray(), QByteArray("/"));
    QVERIFY(!tree->drives->itemIcon(0).isNull());
#endif
    QVERIFY(tree->directories->openDirectory(tree->middle()));
    // The box, the directory list and its first row must all name the same drive.
    QCOMPARE(tree->drives->drive(), tree->directories->driveRoot());
    QCOMPARE(rowBytes(*tree->directories, Value).front(), tree->directories->driveRoot());
#ifdef _WIN32
    QCOMPARE(tree->directories->driveRoot(), treeDrive);
    // Another drive's root opened: its letter heads the list and the box follows.
    QVERIFY(tree->directories->openDirectory(elsewhere));
    QCOMPARE(tree->directories->directory(), elsewhere);
    QCOMPARE(rowBytes(*tree->directories, Value).front(), elsewhere);
    QCOMPARE(tree->drives->drive(), elsewhere);
#endif
}

void ListsTest::choosingADriveOpensItsOwnCurrentDirectory()
{
    // Two directories are opened one after the other, to show that the drive keeps the later one.
    const std::string another = tree->inMiddle("Another dir");
    QVERIFY(tree->directories->openDirectory(tree->inMiddle("inner")));
    QVERIFY(tree->directories->openDirectory(another));
    // The drive's own directory is the one last opened on it, not the process's.
    fs::current_path(elsewhere);

    // The signal is sent by hand because a combo box emits it only for a choice by the user, not
    // for a change of index in code. Choosing the drive that is already shown must open its
    // directory as well.
    emit tree->drives->activated(tree->drives->currentIndex());
    QCOMPARE(tree->directories->directory(), another);
    QCOMPARE(currentDirectoryNow(), another);
}

void ListsTest::aDriveWhoseDirectoryHasGoneIsReportedAndTheListsStay()
{
    const std::string inner = tree->inMiddle("inner");
    QVERIFY(tree->directories->openDirectory(inner));
    // Kept to check at the end that the box still shows the same drive.
    const int drive = tree->drives->currentIndex();
#ifdef _WIN32
    // Windows removes no directory that is a process's current directory.
    fs::current_path(elsewhere);
#endif
    fs::remove_all(inner);

    MessageBoxCloser closer;
    // The drive still remembers inner, which is gone by now, so this opening has to fail.
    emit tree->drives->activated(drive);
    QVERIFY(closer.box().seen);
    QCOMPARE(closer.box().text, QStringLiteral("File not found."));
    // The list goes on naming the removed directory, as the last one that was opened.
    QCOMPARE(tree->directories->directory(), inner);
    QCOMPARE(tree->drives->currentIndex(), drive);
}

// Many thousands of entries must open without a wait a user would notice.
void ListsTest::aLargeDirectoryOpensQuickly()
{
#ifdef _WIN32
    // Wine looks through the whole directory for a name that differs only in
    // case before it makes each entry, which would take it minutes for fifty
    // thousand: a tenth of them.
    constexpr int EntryCount = 5000;
#else
    constexpr int EntryCount = 50000;
#endif
    const std::string large = tree->dir.makeDirectory("large");
    // One in ten entries a directory; of the files, half are programs.
    for (int i = 0; i < EntryCount; ++i) {
        // The numbers are not padded, so the order in which the entries are made is not their
        // order by name: "entry 10" sorts before "entry 2".
        const std::string name = "large/entry " + std::to_string(i);
#ifdef _WIN32
        if (i % 10 == 0)
            tree->dir.makeDirectoryWithAttributes(name);
        else
            tree->dir.makeFileWithAttributes(name + (i % 2 == 0 ? ".exe" : ".txt"));
#else
        const std::string path = tree->dir.file(name);
        if (i % 10 == 0) {
            fs::create_directory(path);
            continue;
        }
        // Creates the empty file with its permissions in one call. The umask can only take bits
        // away from them, so the odd entries never become programs.
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 2 == 0 ? 0755 : 0644);
        QVERIFY2(fd >= 0, path.c_str());
        ::close(fd);
#endif
    }

    // Started only now, so that making the entries does not count.
    QElapsedTimer clock;
    clock.start();
    QVERIFY(tree->directories->openDirectory(large));
    // Paints at once instead of waiting for the event loop, so that the time includes drawing the
    // rows.
    tree->window.repaint();
    const qint64 elapsed = clock.elapsed();

    qInfo("Opening %d entries took %lld ms", EntryCount, static_cast<long long>(elapsed));
    // Five in ten entries have an even number, and one of those five is a directory, which leaves
    // four: 20000 of 50000, or 2000 of 5000.
    QCOMPARE(tree->files->model()->rowCount(), EntryCount * 4 / 10);
    // The limit is two seconds, multiplied by the slack for the machine or build in use.
    QVERIFY2(elapsed < 2000 * testing_support::timingSlack(), qPrintable(QString::number(elapsed)));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is declared in a source file; without it the class would lack its
// meta-object at link time.
QTEST_MAIN(ListsTest)
#include "ListsTest.moc"
