// The two Search buttons of the main window with the real chooser: what it
// picks goes straight into the call, without the Accept step.

#include "test_caller/UnitFind.h"
#include "test_caller/UnitTest.h"

#include "platform/FileList.h"
#include "platform/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "StartRecord.h"
#include "TempDirectory.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using testing_support::CurrentDirectoryGuard;
using testing_support::ModalWatcher;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

std::string quoted(const std::string& text) { return '"' + text + '"'; }

std::string text(const QString& shown)
{
    const QByteArray bytes = shown.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

class SearchButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The chooser opens on the current directory: the one holding the
        // program to be picked.
        programDirectory = dir.makeDirectory("programs");
        fs::current_path(programDirectory);
        form = std::make_unique<TFormTest>(dir.file("Boomprobe"), [this] { ++beeps; });
        form->show();
    }

    template <typename T>
    T* control(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Clicks a Search button and, in the chooser it opens, the file and Ok.
    void pickWith(const char* searchButton, const std::string& fileName)
    {
        ModalWatcher pick([&](QWidget* window) {
            auto* chooser = qobject_cast<TFormFind*>(window);
            if (chooser == nullptr)
                return false;
            auto* files = chooser->findChild<platform::FileList*>(QStringLiteral("FindFileList"));
            testing_support::clickRow(
                *files, testing_support::rowOf(*files, platform::NameListModel::ValueRole, fileName));
            QTest::mouseClick(chooser->findChild<QPushButton*>(QStringLiteral("ButOk")), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(control<QPushButton>(searchButton), Qt::LeftButton);
        ASSERT_TRUE(pick.acted());
    }

    std::string callString() const { return text(control<QLabel>("CallSee")->text()); }

    CurrentDirectoryGuard restoreCurrentDirectory;
    TempDirectory dir;
    std::string programDirectory;
    int beeps = 0;
    std::unique_ptr<TFormTest> form;
};

TEST_F(SearchButtons, ProgramToCallBackIsSetAndComposed)
{
    const std::string picked = dir.installProgram(RECORDER_PATH, "programs/call me back");
    pickWith("ButRecallFind", "call me back");

    EXPECT_EQ(text(control<QLineEdit>("CallBackProgSee")->text()), picked);
    EXPECT_TRUE(control<QPushButton>("ButNewReCall")->isEnabled());
    EXPECT_EQ(callString(), "\"?\" " + quoted(picked) + " 0 1 4");
    EXPECT_EQ(beeps, 0);
}

TEST_F(SearchButtons, LongProgramToCallBeepsButIsStillCalled)
{
    // A name that makes directory, separator and name exactly 79 bytes.
    const std::size_t nameLength = 79 - programDirectory.size() - 1;
    ASSERT_GT(nameLength, 0u);
    const std::string name(nameLength, 'r');
    const std::string picked = dir.installProgram(RECORDER_PATH, "programs/" + name);
    ASSERT_EQ(picked.size(), 79u);

    pickWith("ButFind", name);

    EXPECT_EQ(text(control<QLineEdit>("CallProgSee")->text()), picked);
    EXPECT_GE(beeps, 1);
    EXPECT_FALSE(control<QPushButton>("ButNewCall")->isEnabled());
    EXPECT_EQ(callString(), quoted(picked) + " \"?\" 0 1 4");

    // "Make the Call" starts what the chooser picked.
    ASSERT_TRUE(control<QPushButton>("ButCall")->isEnabled());
    QTest::mouseClick(control<QPushButton>("ButCall"), Qt::LeftButton);
    const auto records = testing_support::awaitLaunchedRecorders(testing_support::recordFileOf(picked), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, (std::vector<std::string>{picked, "?", "0", "1", "4"}));
}

TEST_F(SearchButtons, PickingDoesNotEnableMakeTheCallAfterAFailedCall)
{
    const std::string picked = dir.installProgram(RECORDER_PATH, "programs/tool");
    // Accepting a missing program to call disables "Make the Call".
    control<QLineEdit>("CallProgSee")->setText(QStringLiteral("/no/such/program"));
    QTest::mouseClick(control<QPushButton>("ButNewCall"), Qt::LeftButton);
    ASSERT_FALSE(control<QPushButton>("ButCall")->isEnabled());

    pickWith("ButFind", "tool");

    EXPECT_EQ(callString().rfind(quoted(picked), 0), 0u);
    EXPECT_FALSE(control<QPushButton>("ButCall")->isEnabled());
    // Only the main window's own Accept enables it again.
    QTest::mouseClick(control<QPushButton>("ButNewCall"), Qt::LeftButton);
    EXPECT_TRUE(control<QPushButton>("ButCall")->isEnabled());
}

}  // namespace
