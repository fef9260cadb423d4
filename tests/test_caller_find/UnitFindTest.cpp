/*
 * Builds a small directory tree of executable files, opens the chooser on it and drives it with
 * real mouse and key events. The fixture makes the tree its current directory, because the chooser
 * starts there and the process's directory moves as directories are opened. What "Ok" hands over
 * lands in a recording sink, which the tests compare with the directory path joined to the name
 * field. A closed chooser is deleted later through the event queue, so a test asks for its release
 * before it opens another.
 */
#include "test_caller/CallValueSink.h"
#include "test_caller/UnitFind.h"

#include "platform/DirectoryList.h"
#include "platform/DriveBox.h"
#include "platform/FileList.h"
#include "platform/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "TempDirectory.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

using testing_support::clickRow;
using testing_support::CurrentDirectoryGuard;
using testing_support::currentDirectoryNow;
using testing_support::doubleClickRow;
using testing_support::rowBytes;
using testing_support::rowOf;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

// The role that holds a row's raw bytes. Comparing by it keeps a name such as one with byte 0xff
// exact, with no conversion to text in between.
constexpr int Value = platform::NameListModel::ValueRole;

// Stands in for the main window: records what the chooser hands over.
class RecordingSink : public CallValueSink {
public:
    // Inside this class the name hides the role constant above; the mode test reaches it through
    // an alias for the same reason.
    enum class Value { ProgramToCall, ProgramToCallBack };

    void setProgramToCall(const std::string& path) override { calls.emplace_back(Value::ProgramToCall, path); }
    void setProgramToCallBack(const std::string& path) override
    {
        calls.emplace_back(Value::ProgramToCallBack, path);
    }

    // In call order, so a second hand-over would show as a size of 2 and not overwrite the first.
    std::vector<std::pair<Value, std::string>> calls;
};

// The case tables reach the fixture's helpers through a reference, so they are public.
class Chooser : public ::testing::Test {
public:
    // Besides the files the list should show, the tree has two it should leave out: a dot file,
    // and notes.txt, which is not made executable. The change of directory comes last, since bin
    // exists only once files have been written into it.
    void SetUp() override
    {
        program("tools/bin/zeta");
        program("tools/bin/alpha");
        program("tools/bin/.hidden");
        // Quotes, a newline, an asterisk and a byte that is not valid UTF-8, to catch quoting,
        // mask matching or text conversion along the way.
        program("tools/bin/odd \"name\"\n*\xff");
        dir.writeFile("tools/bin/notes.txt", "x");
        program("tools/other/gamma");
        fs::current_path(bin());
    }

    // Closes a chooser that a test left open, such as the one in the unknown mode, while the sink
    // it refers to still exists. The pointer is already null when the test saw the release itself.
    void TearDown() override
    {
        if (!chooser.isNull())
            chooser->close();
        EXPECT_TRUE(released());
    }

    void program(const std::string& relative) const
    {
        dir.writeFile(relative, "#!/bin/sh\n");
        fs::permissions(dir.file(relative), fs::perms::owner_all);
    }

    std::string bin() const { return dir.file("tools/bin"); }
    std::string other() const { return dir.file("tools/other"); }

    // A chooser as a Search click makes one, shown.
    TFormFind* open(FindMode mode = FindMode::ProgramToCall)
    {
        // There is no parent to delete it, and the fixture does not either: the chooser must go by
        // itself after closing. The QPointer turns null when that happens, which is what
        // released() reads.
        chooser = new TFormFind(nullptr, sink, mode, QStringLiteral("Select the Program to Call"));
        chooser->show();
        return chooser;
    }

    template <typename T>
    T* control(const char* name) const
    {
        // Searches the whole child tree by object name. An ASSERT cannot be used in a function
        // that returns a value, so a miss is recorded as a failure and null still goes back to the
        // caller.
        T* found = chooser->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    platform::DirectoryList* dirList() const { return control<platform::DirectoryList>("FindDirList"); }
    platform::FileList* fileList() const { return control<platform::FileList>("FindFileList"); }
    QLineEdit* nameEdit() const { return control<QLineEdit>("FindNameEdit"); }

    void clickFile(const std::string& name) const { clickRow(*fileList(), rowOf(*fileList(), Value, name)); }
    // Directory rows carry full paths, and the open directory and its ancestors are rows too. That
    // is how one double click can go up to tools, to "/" or into the same directory again.
    void openDirectoryRow(const std::string& path) const { doubleClickRow(*dirList(), rowOf(*dirList(), Value, path)); }
    // From bin up to tools, then down to its other subdirectory.
    void openOther() const
    {
        openDirectoryRow(dir.file("tools"));
        openDirectoryRow(other());
    }
    void click(const char* button) const { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }

    // Whether the chooser has closed and been released. Its deletion waits
    // for an event loop the test does not run, so the test delivers it.
    bool released()
    {
        // A chooser still on screen is left alone and gives false. Otherwise the pending deletions
        // are delivered for every object, and the pointer tells whether the chooser was among
        // them.
        if (!chooser.isNull() && !chooser->isVisible())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return chooser.isNull();
    }

    CurrentDirectoryGuard restoreCurrentDirectory;
    TempDirectory dir;
    RecordingSink sink;
    QPointer<TFormFind> chooser;
};

TEST_F(Chooser, OpensOnTheCurrentDirectoryWithItsControls)
{
    open();
    EXPECT_EQ(chooser->size(), QSize(519, 317));
    EXPECT_TRUE(chooser->isModal());
    EXPECT_TRUE(chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(chooser->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(chooser->windowTitle().contains("Boomprobe"));
    EXPECT_TRUE(chooser->windowTitle().contains("the Boomerun developers"));
    EXPECT_TRUE(chooser->windowTitle().contains("2016"));
    EXPECT_EQ(control<QLabel>("Title")->text(), "Select the Program to Call");
    // x = 259 is the middle of the 519 pixel width, so this shows that the title is there and that
    // no other control covers it.
    EXPECT_EQ(chooser->childAt(259, 10), control<QLabel>("Title"));
    EXPECT_EQ(dirList()->directory(), bin());
    EXPECT_EQ(control<platform::DriveBox>("FindDriveBox")->drive(), dirList()->driveRoot());
    // Checks the order as well as the choice: .hidden and notes.txt are in the directory but not
    // in the list.
    EXPECT_EQ(rowBytes(*fileList(), Value),
              (std::vector<std::string>{"alpha", "odd \"name\"\n*\xff", "zeta"}));
    EXPECT_TRUE(nameEdit()->isReadOnly());
    // The field starts empty, although later refills put the mask "*" in it. The path for "Ok"
    // with no click depends on this difference.
    EXPECT_EQ(nameEdit()->text(), "");
    EXPECT_EQ(control<QPushButton>("ButOk")->text(), "Ok  ");
    EXPECT_EQ(control<QPushButton>("ButClose")->text(), "  Cancel");
}

TEST_F(Chooser, TheNameFieldShowsTheMaskAfterEachRefillAndAFileAfterAClick)
{
    open();
    clickFile("zeta");
    EXPECT_EQ(nameEdit()->text(), "zeta");
    openOther();
    EXPECT_EQ(nameEdit()->text(), "*");
    clickFile("gamma");
    EXPECT_EQ(nameEdit()->text(), "gamma");
    // Opening the same directory again refills the list as well.
    openDirectoryRow(other());
    EXPECT_EQ(nameEdit()->text(), "*");
}

TEST_F(Chooser, OkHandsTheJoinedPathToTheValueOfItsMode)
{
    using Kind = RecordingSink::Value;
    struct Case {
        const char* what;
        FindMode mode;
        std::function<void(Chooser&)> act;
        std::function<std::string(const Chooser&)> path;
        Kind value;
    };
    const Case cases[] = {
        {"a file clicked", FindMode::ProgramToCall, [](Chooser& t) { t.clickFile("alpha"); },
         [](const Chooser& t) { return t.bin() + "/alpha"; }, Kind::ProgramToCall},
        {"no file clicked", FindMode::ProgramToCall, [](Chooser&) {},
         [](const Chooser& t) { return t.bin() + "/"; }, Kind::ProgramToCall},
        {"another directory opened", FindMode::ProgramToCall, [](Chooser& t) { t.openOther(); },
         [](const Chooser& t) { return t.other() + "/*"; }, Kind::ProgramToCall},
        {"the root opened", FindMode::ProgramToCall, [](Chooser& t) { t.openDirectoryRow("/"); },
         [](const Chooser&) { return std::string("//*"); }, Kind::ProgramToCall},
        {"an awkward name", FindMode::ProgramToCallBack, [](Chooser& t) { t.clickFile("odd \"name\"\n*\xff"); },
         [](const Chooser& t) { return t.bin() + "/odd \"name\"\n*\xff"; }, Kind::ProgramToCallBack},
        {"a file double clicked", FindMode::ProgramToCallBack,
         [](Chooser& t) { doubleClickRow(*t.fileList(), rowOf(*t.fileList(), Value, "zeta")); },
         [](const Chooser& t) { return t.bin() + "/zeta"; }, Kind::ProgramToCallBack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier row may have moved the process elsewhere by opening a directory, and the next
        // chooser would start there.
        fs::current_path(bin());
        sink.calls.clear();
        open(c.mode);
        c.act(*this);
        // Nothing is handed over before "Ok".
        EXPECT_TRUE(sink.calls.empty());
        ASSERT_FALSE(chooser.isNull());
        click("ButOk");
        // Stops the test before calls[0] is read from an empty vector.
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_EQ(sink.calls[0].first, c.value);
        EXPECT_EQ(sink.calls[0].second, c.path(*this));
        EXPECT_TRUE(released());
    }
}

TEST_F(Chooser, EnterOpensInTheDirectoryListAndIsOkElsewhere)
{
    open();
    // A single click makes tools the current row without opening it, so the change of directory
    // below is the work of the Return key.
    clickRow(*dirList(), rowOf(*dirList(), Value, dir.file("tools")));
    QTest::keyClick(dirList(), Qt::Key_Return);
    EXPECT_EQ(dirList()->directory(), dir.file("tools"));
    EXPECT_TRUE(sink.calls.empty());
    ASSERT_FALSE(chooser.isNull());

    openDirectoryRow(bin());
    clickFile("zeta");
    QTest::keyClick(fileList(), Qt::Key_Return);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].second, bin() + "/zeta");
    EXPECT_TRUE(released());
}

TEST_F(Chooser, OkInAnyOtherModeDoesNothingAndStaysOpen)
{
    // A value given by number instead of by name, for the case where the mode selects neither
    // setter.
    open(static_cast<FindMode>(0));
    clickFile("alpha");
    click("ButOk");
    EXPECT_TRUE(sink.calls.empty());
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(chooser->isVisible());
}

// A file is clicked first in each round, so there is a path that could be handed over by mistake.
// The release check also matters for the next round, where open() overwrites the pointer.
TEST_F(Chooser, EscCancelAndTheCloseBoxChangeNothing)
{
    const std::vector<std::pair<const char*, std::function<void(Chooser&)>>> ways = {
        {"Esc in the file list", [](Chooser& t) { QTest::keyClick(t.fileList(), Qt::Key_Escape); }},
        {"Esc in the drive box",
         [](Chooser& t) { QTest::keyClick(t.control<platform::DriveBox>("FindDriveBox"), Qt::Key_Escape); }},
        {"Cancel", [](Chooser& t) { t.click("ButClose"); }},
        {"the close box", [](Chooser& t) { t.chooser->close(); }},
    };
    for (const auto& [what, closeIt] : ways) {
        SCOPED_TRACE(what);
        open();
        clickFile("alpha");
        closeIt(*this);
        EXPECT_TRUE(released());
        EXPECT_TRUE(sink.calls.empty());
    }
}

// Nothing is passed from one chooser to the next. The place is remembered by the process's current
// directory, which the first one changed; the name field starts empty again.
TEST_F(Chooser, TheNextChooserOpensWhereTheLastWasLeft)
{
    open();
    openOther();
    EXPECT_EQ(currentDirectoryNow(), other());
    QTest::keyClick(fileList(), Qt::Key_Escape);
    ASSERT_TRUE(released());

    open();
    EXPECT_EQ(dirList()->directory(), other());
    EXPECT_EQ(nameEdit()->text(), "");
    click("ButClose");
    EXPECT_TRUE(released());
}

TEST_F(Chooser, ADirectoryThatCannotBeOpenedIsReportedAndTheChooserStays)
{
    open();
    // The list was filled before this directory existed. Going up to tools and back reads bin
    // again and gives the new directory a row, which then outlives the directory itself.
    const std::string doomed = dir.makeDirectory("tools/bin/doomed");
    openDirectoryRow(dir.file("tools"));
    openDirectoryRow(bin());
    fs::remove(doomed);

    // Must exist before the double click, as the message box holds up the test in its own event
    // loop until something presses its button.
    testing_support::MessageBoxCloser closer;
    openDirectoryRow(doomed);
    ASSERT_TRUE(closer.box().seen);
    EXPECT_EQ(closer.box().text, "File not found.");
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(dirList()->directory(), bin());
    click("ButOk");
    ASSERT_EQ(sink.calls.size(), 1u);
    // No file was clicked since bin was reopened, so the name field still holds the mask.
    EXPECT_EQ(sink.calls[0].second, bin() + "/*");
}

TEST_F(Chooser, RunsModallyAndIsReleasedWhenItCloses)
{
    chooser = new TFormFind(nullptr, sink, FindMode::ProgramToCallBack, QStringLiteral("Select the Program to be Called Back"));
    // Has to be set up before exec(), which does not return until the chooser closes. Returning
    // false for another window keeps the watcher looking.
    testing_support::ModalWatcher pressOk([this](QWidget* modal) {
        if (modal != chooser.data())
            return false;
        clickFile("zeta");
        click("ButOk");
        return true;
    });
    chooser->exec();
    EXPECT_TRUE(pressOk.acted());
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].second, bin() + "/zeta");
    EXPECT_TRUE(released());
}

TEST_F(Chooser, Screenshot)
{
    open();
    clickFile("alpha");
    // Saving a picture does not create missing directories, so the path is made first.
    QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
    EXPECT_TRUE(chooser->grab().save(QStringLiteral(SCREENSHOT_DIR "/chooser.png")));
}

}  // namespace
