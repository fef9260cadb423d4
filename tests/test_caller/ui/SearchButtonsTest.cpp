// The two Search buttons of the main window with the real chooser: what it
// picks goes straight into the call, without the Accept step.

#include "test_caller/ui/UnitFind.h"
#include "test_caller/ui/UnitTest.h"

#include "common/paths/JoinedPath.h"
#include "test_caller/model/DefaultCallProgram.h"

#include "desktop/files/FileList.h"
#include "desktop/forms/Local8BitText.h"
#include "desktop/files/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "StartRecord.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>

using desktop::fromLocal8;
using testing_support::child;
using testing_support::CurrentDirectoryGuard;
using testing_support::ModalWatcher;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

namespace {

std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

}  // namespace

class SearchButtonsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CurrentDirectoryGuard> restoreCurrentDirectory;
    std::unique_ptr<TempDirectory> dir;
    std::string programDirectory;
    int beeps = 0;
    std::unique_ptr<TFormTest> form;

    QPushButton* button(const char* name) const { return child<QPushButton>(*form, name); }
    QString fieldText(const char* name) const { return child<QLineEdit>(*form, name)->text(); }
    QString callString() const { return child<QLabel>(*form, "CallSee")->text(); }

    // Clicks a Search button and, in the chooser it opens, the file and Ok.
    bool pickWith(const char* searchButton, const std::string& fileName)
    {
        ModalWatcher pick([&](QWidget* window) {
            auto* chooser = qobject_cast<TFormFind*>(window);
            if (chooser == nullptr)
                return false;
            auto* files = child<desktop::FileList>(*chooser, "FindFileList");
            testing_support::clickRow(*files,
                                      testing_support::rowOf(*files, desktop::NameListModel::ValueRole, fileName));
            QTest::mouseClick(child<QPushButton>(*chooser, "ButOk"), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(button(searchButton), Qt::LeftButton);
        return pick.acted();
    }

private slots:
    void init()
    {
        restoreCurrentDirectory = std::make_unique<CurrentDirectoryGuard>();
        dir = std::make_unique<TempDirectory>();
        // The chooser opens on the current directory: the one holding the
        // program to be picked.
        programDirectory = dir->makeDirectory("programs");
        fs::current_path(programDirectory);
        beeps = 0;
        form = std::make_unique<TFormTest>(dir->file("Boomprobe"), [this] { ++beeps; });
        form->show();
    }

    void cleanup()
    {
        form.reset();
        dir.reset();
        restoreCurrentDirectory.reset();
    }

    void programToCallBackIsSetAndComposed()
    {
        // Short enough to stay within 78 bytes under a Windows temporary folder too.
        const std::string name = "call back" + test_caller::executableSuffix();
        const std::string picked = dir->installProgram(RECORDER_PATH, "programs/" + name);
        QVERIFY(pickWith("ButRecallFind", name));

        QCOMPARE(fieldText("CallBackProgSee"), fromLocal8(picked));
        QVERIFY(button("ButNewReCall")->isEnabled());
        QCOMPARE(callString(), fromLocal8("\"?\" " + quoted(picked) + " 0 1 4"));
        QCOMPARE(beeps, 0);
    }

    void longProgramToCallBeepsButIsStillCalled()
    {
        // A name that makes directory, separator and name exactly 79 bytes.
        QVERIFY(programDirectory.size() + 1 < 79);
        const std::string suffix = test_caller::executableSuffix();
        const std::string name = std::string(79 - programDirectory.size() - 1 - suffix.size(), 'r') + suffix;
        const std::string picked = dir->installProgram(RECORDER_PATH, "programs/" + name);
        QCOMPARE(picked.size(), size_t(79));

        QVERIFY(pickWith("ButFind", name));

        QCOMPARE(fieldText("CallProgSee"), fromLocal8(picked));
        QVERIFY(beeps >= 1);
        QVERIFY(!button("ButNewCall")->isEnabled());
        QCOMPARE(callString(), fromLocal8(quoted(picked) + " \"?\" 0 1 4"));

        // "Make the Call" starts what the chooser picked.
        QVERIFY(button("ButCall")->isEnabled());
        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        const auto records = testing_support::awaitLaunchedRecorders(testing_support::recordFileOf(picked), 1);
        QCOMPARE(records.size(), size_t(1));
        QVERIFY(records[0].arguments == (std::vector<std::string>{picked, "?", "0", "1", "4"}));
    }

    void pickingDoesNotEnableMakeTheCallAfterAFailedCall()
    {
        const std::string name = "tool" + test_caller::executableSuffix();
        const std::string picked = dir->installProgram(RECORDER_PATH, "programs/" + name);
        // Accepting a missing program to call disables "Make the Call".
        child<QLineEdit>(*form, "CallProgSee")->setText(fromLocal8(common::joinedPath(programDirectory, "no such program")));
        QTest::mouseClick(button("ButNewCall"), Qt::LeftButton);
        QVERIFY(!button("ButCall")->isEnabled());

        QVERIFY(pickWith("ButFind", name));

        QVERIFY(callString().startsWith(fromLocal8(quoted(picked))));
        QVERIFY(!button("ButCall")->isEnabled());
        // Only the main window's own Accept enables it again.
        QTest::mouseClick(button("ButNewCall"), Qt::LeftButton);
        QVERIFY(button("ButCall")->isEnabled());
    }
};

QTEST_MAIN(SearchButtonsTest)
#include "SearchButtonsTest.moc"
