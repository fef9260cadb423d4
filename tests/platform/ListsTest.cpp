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

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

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

constexpr int Value = NameListModel::ValueRole;

// The three lists linked as a dialog links them, over a small tree:
// top/middle holds subdirectories and files with awkward names.
class Lists : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir.makeDirectory("top/middle/inner");
        dir.makeDirectory("top/middle/Another dir");
        dir.makeDirectory("top/middle/odd\n\xff name");
        dir.makeDirectory("top/middle/.hidden dir");
        program("top/middle/zz-tool");
        program("top/middle/Alpha tool");
        program("top/middle/quote\"d");
        program("top/middle/star*");
        program("top/middle/latin1-\xe9");
        program("top/middle/.hidden-program");
        program("top/middle/inner/inner-tool");
        dir.writeFile("top/middle/notes.txt", "x");

        directories = new platform::DirectoryList(&window);
        directories->setGeometry(0, 0, 250, 300);
        files = new platform::FileList(&window);
        files->setGeometry(260, 0, 250, 300);
        files->setFileSelection(platform::FileSelection::Executables);
        drives = new platform::DriveBox(&window);
        drives->setGeometry(0, 310, 250, 24);
        drives->setDirectoryList(directories);
        files->setDirectoryList(directories);
        window.resize(520, 340);
        window.show();
    }

    void program(const std::string& relative) const
    {
        dir.writeFile(relative, "#!/bin/sh\n");
        fs::permissions(dir.file(relative), fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    }

    std::string middle() const { return dir.file("top/middle"); }
    int row(const std::string& path) const { return rowOf(*directories, Value, path); }

    CurrentDirectoryGuard restoreCurrentDirectory;
    TempDirectory dir;
    QWidget window;
    platform::DirectoryList* directories = nullptr;
    platform::FileList* files = nullptr;
    platform::DriveBox* drives = nullptr;
};

TEST_F(Lists, ShowAncestorsFromTheRootThenTheSubdirectoriesSorted)
{
    ASSERT_TRUE(directories->openDirectory(middle()));
    EXPECT_EQ(directories->directory(), middle());
    const std::string root = directories->driveRoot();
    EXPECT_EQ(root, platform::driveOf(middle(), platform::mountedDriveRoots()));

    Names expected;
    for (fs::path ancestor = middle(); ancestor.string() != root; ancestor = ancestor.parent_path())
        expected.insert(expected.begin(), ancestor.string());
    expected.insert(expected.begin(), root);
    const int openRow = static_cast<int>(expected.size()) - 1;
    for (const char* name : {".hidden dir", "Another dir", "inner", "odd\n\xff name"})
        expected.push_back(middle() + "/" + name);
    EXPECT_EQ(rowBytes(*directories, Value), expected);

    const QAbstractItemModel& model = *directories->model();
    EXPECT_EQ(model.index(openRow, 0).data().toString(), "middle");
    EXPECT_EQ(model.index(openRow, 0).data(NameListModel::LevelRole).toInt(), openRow);
    EXPECT_EQ(model.index(openRow + 2, 0).data(NameListModel::LevelRole).toInt(), openRow + 1);
    // A newline is drawn as its symbol, so the name stays on one line.
    EXPECT_EQ(model.index(openRow + 4, 0).data().toString(), QString::fromUtf8("odd\u240a\ufffd name"));
    EXPECT_EQ(directories->currentIndex().row(), openRow);
}

TEST_F(Lists, ADoubleClickOrEnterOpensAndASingleClickOnlyHighlights)
{
    ASSERT_TRUE(directories->openDirectory(middle()));
    const std::string inner = middle() + "/inner";

    clickRow(*directories, row(inner));
    EXPECT_EQ(directories->currentIndex().row(), row(inner));
    EXPECT_EQ(directories->directory(), middle());
    EXPECT_EQ(currentDirectoryNow(), middle());

    doubleClickRow(*directories, row(inner));
    EXPECT_EQ(directories->directory(), inner);
    EXPECT_EQ(currentDirectoryNow(), inner);
    EXPECT_EQ(rowBytes(*files, Value), Names{"inner-tool"});

    // An ancestor opens the same way, and Enter opens the highlighted row.
    clickRow(*directories, row(dir.file("top")));
    QTest::keyClick(directories, Qt::Key_Return);
    EXPECT_EQ(directories->directory(), dir.file("top"));
    EXPECT_EQ(currentDirectoryNow(), dir.file("top"));
}

TEST_F(Lists, OddNamesOpenByTheirRawBytes)
{
    ASSERT_TRUE(directories->openDirectory(middle()));
    const std::string odd = middle() + "/odd\n\xff name";
    doubleClickRow(*directories, row(odd));
    EXPECT_EQ(directories->directory(), odd);
    EXPECT_EQ(currentDirectoryNow(), odd);
}

TEST_F(Lists, TheFileListShowsTheExecutablesSortedAndRefillsOnEachOpening)
{
    QSignalSpy refills(files, &platform::FileList::refilled);
    ASSERT_TRUE(directories->openDirectory(middle()));
    EXPECT_EQ(rowBytes(*files, Value), (Names{"Alpha tool", "latin1-\xe9", "quote\"d", "star*", "zz-tool"}));
    EXPECT_EQ(refills.count(), 1);

    ASSERT_TRUE(directories->openDirectory(middle() + "/Another dir"));
    EXPECT_TRUE(rowBytes(*files, Value).empty());
    EXPECT_EQ(refills.count(), 2);
}

TEST_F(Lists, AFileChosenIsReportedByItsRawName)
{
    ASSERT_TRUE(directories->openDirectory(middle()));
    QSignalSpy chosen(files, &platform::FileList::fileChosen);
    for (const std::string name : {"latin1-\xe9", "star*", "quote\"d"}) {
        clickRow(*files, rowOf(*files, Value, name));
        ASSERT_FALSE(chosen.isEmpty());
        EXPECT_EQ(chosen.takeLast().at(0).toByteArray().toStdString(), name);
    }
    // Arriving with the keyboard chooses too.
    QTest::keyClick(files, Qt::Key_Down);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.takeLast().at(0).toByteArray().toStdString(), "star*");
}

TEST_F(Lists, ADirectoryRemovedWhileShownIsFileNotFoundAndTheListsStay)
{
    ASSERT_TRUE(directories->openDirectory(middle()));
    const Names rowsBefore = rowBytes(*directories, Value);
    const Names filesBefore = rowBytes(*files, Value);
    fs::remove(middle() + "/inner/inner-tool");
    fs::remove(middle() + "/inner");

    MessageBoxCloser closer;
    doubleClickRow(*directories, row(middle() + "/inner"));

    ASSERT_TRUE(closer.box().seen);
    EXPECT_EQ(closer.box().text, "File not found.");
    EXPECT_EQ(closer.box().title, "Window Tests");
    EXPECT_EQ(closer.box().icon, QMessageBox::Critical);
    EXPECT_EQ(closer.box().buttonCount, 1);
    EXPECT_EQ(directories->directory(), middle());
    EXPECT_EQ(rowBytes(*directories, Value), rowsBefore);
    EXPECT_EQ(rowBytes(*files, Value), filesBefore);
    EXPECT_EQ(currentDirectoryNow(), middle());
}

TEST_F(Lists, ADirectoryWithoutReadPermissionIsFileAccessDenied)
{
    // An ordinary user must be able to reach the locked directory's parent.
    for (const std::string& path : {dir.path(), dir.file("top"), middle()})
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string locked = dir.makeDirectory("top/middle/locked");
    fs::permissions(locked, fs::perms::none);
    ASSERT_TRUE(directories->openDirectory(middle()));

    MessageBoxCloser closer;
    {
        UnprivilegedFileAccess ordinaryUser;
        if (!ordinaryUser.active())
            GTEST_SKIP() << "this process may not check file access as an ordinary user";
        doubleClickRow(*directories, row(locked));
    }
    ASSERT_TRUE(closer.box().seen);
    EXPECT_EQ(closer.box().text, "File access denied.");
    EXPECT_EQ(directories->directory(), middle());
    EXPECT_EQ(currentDirectoryNow(), middle());
}

TEST_F(Lists, TheDriveBoxListsTheRootFirstAndShowsTheDriveOfTheOpenDirectory)
{
    ASSERT_GT(drives->count(), 0);
    EXPECT_EQ(drives->itemData(0).toByteArray(), "/");
    EXPECT_FALSE(drives->itemIcon(0).isNull());
    ASSERT_TRUE(directories->openDirectory(middle()));
    EXPECT_EQ(drives->drive(), directories->driveRoot());
}

TEST_F(Lists, ChoosingADriveOpensItsOwnCurrentDirectory)
{
    ASSERT_TRUE(directories->openDirectory(middle() + "/inner"));
    ASSERT_TRUE(directories->openDirectory(middle() + "/Another dir"));
    fs::current_path("/");
    const int drive = drives->currentIndex();

    emit drives->activated(drive);
    EXPECT_EQ(directories->directory(), middle() + "/Another dir");
    EXPECT_EQ(currentDirectoryNow(), middle() + "/Another dir");

    // A drive whose directory has gone is reported; the list keeps what it showed.
    ASSERT_TRUE(directories->openDirectory(middle() + "/inner"));
    fs::remove_all(middle() + "/inner");
    MessageBoxCloser closer;
    emit drives->activated(drive);
    ASSERT_TRUE(closer.box().seen);
    EXPECT_EQ(closer.box().text, "File not found.");
    EXPECT_EQ(directories->directory(), middle() + "/inner");
    EXPECT_EQ(drives->currentIndex(), drive);
}

// Many thousands of entries must open without a wait a user would notice.
TEST_F(Lists, ALargeDirectoryOpensQuickly)
{
    constexpr int EntryCount = 50000;
    const std::string large = dir.makeDirectory("large");
    for (int i = 0; i < EntryCount; ++i) {
        const std::string name = large + "/entry " + std::to_string(i);
        if (i % 10 == 0) {
            fs::create_directory(name);
            continue;
        }
        const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, i % 2 == 0 ? 0755 : 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }

    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(directories->openDirectory(large));
    window.repaint();
    const qint64 elapsed = clock.elapsed();

    std::cout << "Opening " << EntryCount << " entries took " << elapsed << " ms\n";
    RecordProperty("milliseconds", static_cast<int>(elapsed));
    EXPECT_EQ(files->model()->rowCount(), EntryCount * 4 / 10);
    EXPECT_LT(elapsed, 2000 * testing_support::timingSlack());
}

}  // namespace
