#include "test_caller/ui/CallValueSink.h"
#include "test_caller/ui/UnitFind.h"

#include "common/paths/JoinedPath.h"
#include "common/paths/PathSyntax.h"
#include "desktop/files/DirectoryList.h"
#include "desktop/files/DirectoryListing.h"
#include "desktop/files/DriveBox.h"
#include "desktop/files/FileList.h"
#include "desktop/files/NameListModel.h"

#include "CurrentDirectoryGuard.h"
#include "ListRows.h"
#include "ModalWatcher.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

using testing_support::child;
using testing_support::clickRow;
using testing_support::CurrentDirectoryGuard;
using testing_support::currentDirectoryNow;
using testing_support::doubleClickRow;
using testing_support::rowBytes;
using testing_support::rowOf;
using testing_support::TempDirectory;
namespace fs = std::filesystem;

namespace {

// The role by which rows are found. In the file list it gives the bare name, in the directory list
// the full path.
constexpr int Value = desktop::NameListModel::ValueRole;

// The programs' names: Windows tells programs by ".exe" and allows no quote,
// wildcard or control character in a name; elsewhere the execute permission
// tells them, and any byte but "/" may appear.
#ifdef _WIN32
const std::string alphaName = "alpha.exe";
const std::string zetaName = "zeta.exe";
const std::string gammaName = "gamma.exe";
const std::string hiddenProgram = "hidden.exe";
const std::string oddName = "odd 'name' & \xe9.exe";
#else
const std::string alphaName = "alpha";
const std::string zetaName = "zeta";
const std::string gammaName = "gamma";
const std::string hiddenProgram = ".hidden";
// The quotes, line break and wildcard would upset code that treats a name as a pattern or a quoted
// word, and \xff can't occur in valid UTF-8. The first letter still sorts it between alpha and
// zeta.
const std::string oddName = "odd \"name\"\n*\xff";
#endif
// What the name field shows once a directory has been opened and no file clicked since.
const QString mask = QString::fromLatin1(desktop::programMask);

// Converts from the system's 8-bit encoding. The length is passed along, so the text does not end
// at a null byte.
QString q(const std::string& bytes)
{
    return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Stands in for the main window: records what the chooser hands over.
class RecordingSink : public CallValueSink {
public:
    // Both setters store the mode with the path, so a test can tell which of the two the chooser
    // called.
    void setProgramToCall(const std::string& path) override { calls.emplace_back(FindMode::ProgramToCall, path); }
    void setProgramToCallBack(const std::string& path) override
    {
        calls.emplace_back(FindMode::ProgramToCallBack, path);
    }

    // In order of arrival. The tests check the size as well as the entry, so a path handed over
    // twice fails too.
    std::vector<std::pair<FindMode, std::string>> calls;
};

}  // namespace

// The program chooser on its own, on a directory of programs: tools/bin holds
// three the user may run (one with an awkward name), a hidden one and a text
// file; tools/other holds one more.
class TFormFindTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CurrentDirectoryGuard> restoreCurrentDirectory;
    std::unique_ptr<TempDirectory> dir;
    RecordingSink sink;
    // Not an owner: the chooser has no parent and deletes itself after closing. QPointer turns
    // null at that moment, and released() reads exactly this.
    QPointer<TFormFind> chooser;

    // Makes a file the chooser should count as a program. The permission call replaces the whole
    // mode, leaving read, write and execute for the owner alone; where names decide instead, the
    // suffix in the name does the work.
    void program(const std::string& relative) const
    {
        dir->writeFile(relative, "#!/bin/sh\n");
        fs::permissions(dir->file(relative), fs::perms::owner_all);
    }

    // Hidden by its attribute on Windows; elsewhere its leading dot hides it.
    void hide([[maybe_unused]] const std::string& relative) const
    {
#ifdef _WIN32
        dir->setAttributes(relative, FILE_ATTRIBUTE_HIDDEN);
#endif
    }

    std::string bin() const { return dir->file("tools/bin"); }
    // Cut from bin's own path, so it is the root that holds the temporary directory, whichever
    // drive that is on.
    std::string root() const { return bin().substr(0, common::rootLength(bin())); }
    std::string other() const { return dir->file("tools/other"); }

    // A chooser as a Search click makes one, shown.
    void open(FindMode mode = FindMode::ProgramToCall)
    {
        // Overwrites the pointer, so an earlier chooser must have been released before open() is
        // called again.
        chooser = new TFormFind(nullptr, sink, mode, QStringLiteral("Select the Program to Call"));
        chooser->show();
    }

    // This and the two lookups below search the chooser afresh at each call. They need a living
    // chooser, so use them before released() has returned true.
    desktop::DirectoryList* dirList() const { return child<desktop::DirectoryList>(*chooser, "FindDirList"); }
    desktop::FileList* fileList() const { return child<desktop::FileList>(*chooser, "FindFileList"); }
    QLineEdit* nameEdit() const { return child<QLineEdit>(*chooser, "FindNameEdit"); }

    void clickFile(const std::string& name) const { clickRow(*fileList(), rowOf(*fileList(), Value, name)); }
    // The path must be a row the list shows at that moment. From bin the tests reach the root and
    // tools this way, and from tools its subdirectories.
    void openDirectoryRow(const std::string& path) const { doubleClickRow(*dirList(), rowOf(*dirList(), Value, path)); }
    // From bin up to tools, then down to its other subdirectory.
    void openOther() const
    {
        // Two steps, because other lies under tools and is not listed while bin is open.
        openDirectoryRow(dir->file("tools"));
        openDirectoryRow(other());
    }
    void click(const char* button) const { QTest::mouseClick(child<QPushButton>(*chooser, button), Qt::LeftButton); }

    // Whether the chooser has closed and been released. Its deletion waits
    // for an event loop the test does not run, so the test delivers it.
    bool released()
    {
        // A chooser still on screen is left alone and the answer is false. Once it is gone the
        // null check skips everything, so asking again is harmless, as cleanup() does after tests
        // that have already asked.
        if (!chooser.isNull() && !chooser->isVisible())
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return chooser.isNull();
    }

private slots:
    void init()
    {
        // Made before the current directory changes below, so that it has the original one to go
        // back to.
        restoreCurrentDirectory = std::make_unique<CurrentDirectoryGuard>();
        dir = std::make_unique<TempDirectory>();
        // The sink lives as long as the test object, so records of the previous test would
        // otherwise be counted in this one.
        sink.calls.clear();
        // Created out of alphabetical order, zeta before alpha, so a sorted list can't be owed to
        // the order of creation.
        program("tools/bin/" + zetaName);
        program("tools/bin/" + alphaName);
        program("tools/bin/" + hiddenProgram);
        hide("tools/bin/" + hiddenProgram);
        program("tools/bin/" + oddName);
        // Neither executable nor named like a program, so it must not appear in the file list.
        dir->writeFile("tools/bin/notes.txt", "x");
        program("tools/other/" + gammaName);
        // Has to come before open(), since the chooser takes its first directory from here.
        fs::current_path(bin());
    }

    void cleanup()
    {
        // Reached with an open chooser when a test leaves it so or a failed check ends the test
        // early.
        if (!chooser.isNull())
            chooser->close();
        QVERIFY(released());
        // Out of the tree first: Windows removes no directory that is a
        // process's current one.
        restoreCurrentDirectory.reset();
        dir.reset();
    }

    void opensOnTheCurrentDirectoryWithItsControls()
    {
        open();
        QCOMPARE(chooser->size(), QSize(519, 317));
        QVERIFY(chooser->isModal());
        QVERIFY(chooser->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(chooser->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        for (const char* part : {"Boomprobe", "the Boomerun developers", "2016"})
            QVERIFY2(chooser->windowTitle().contains(QLatin1String(part)), part);
        QCOMPARE(chooser->palette().color(QPalette::Window), QColor(192, 192, 192));
        auto* title = child<QLabel>(*chooser, "Title");
        QCOMPARE(title->text(), QStringLiteral("Select the Program to Call"));
        // Half of the width 519 is 259, so this point lies in the middle, ten pixels from the top.
        // The label itself must be found there, not something covering it.
        QCOMPARE(chooser->childAt(259, 10), title);
        // The dark blue belongs to the title's parent, which is why the palette is read there and
        // not from the label.
        QCOMPARE(title->parentWidget()->palette().color(QPalette::Window), QColor(0, 0, 128));
        for (const char* cream : {"FindDirList", "FindFileList", "FindDriveBox", "FindNameEdit"})
            QCOMPARE(child<QWidget>(*chooser, cream)->palette().color(QPalette::Base), QColor(255, 251, 240));
        QCOMPARE(dirList()->directory(), bin());
        QCOMPARE(child<desktop::DriveBox>(*chooser, "FindDriveBox")->drive(), dirList()->driveRoot());
        // Three of the five files in bin: the hidden program and notes.txt are left out, and the
        // rest come sorted by name.
        QCOMPARE(rowBytes(*fileList(), Value), (std::vector<std::string>{alphaName, oddName, zetaName}));
        QVERIFY(nameEdit()->isReadOnly());
        // The mask is not shown yet. It appears only after the user opens a directory.
        QCOMPARE(nameEdit()->text(), QString());
        // The spaces are part of the captions and are compared too.
        QCOMPARE(child<QPushButton>(*chooser, "ButOk")->text(), QStringLiteral("Ok  "));
        QCOMPARE(child<QPushButton>(*chooser, "ButClose")->text(), QStringLiteral("  Cancel"));
    }

    void captionsNameTheirControls_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("control");
        QTest::newRow("directories") << "xFindTxt01" << "FindDirList";
        QTest::newRow("programs") << "xFindTxt02" << "FindFileList";
        QTest::newRow("drive") << "xFindTxt03" << "FindDriveBox";
        QTest::newRow("program name") << "xFindTxt04" << "FindNameEdit";
    }

    // Each caption is its control's buddy, and a screen reader tells every
    // control that takes the focus apart from the others.
    void captionsNameTheirControls()
    {
        QFETCH(QString, caption);
        QFETCH(QString, control);
        open();
        // The buddy link ties a caption to its control, so each row checks one pair.
        QCOMPARE(child<QLabel>(*chooser, caption)->buddy(), child<QWidget>(*chooser, control));
        const QStringList problems = testing_support::indistinctControls(*chooser);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Black on the silver dialog and on the cream controls, whatever the
    // desktop's palette.
    void textColoursAreFixedWithTheirGrounds()
    {
        open();
        QCOMPARE(chooser->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        for (const char* cream : {"FindDirList", "FindFileList", "FindDriveBox", "FindNameEdit"})
            QCOMPARE(child<QWidget>(*chooser, cream)->palette().color(QPalette::Text), QColor(0, 0, 0));
    }

    void theNameFieldShowsTheMaskAfterEachRefillAndAFileAfterAClick()
    {
        // The field follows the latest event: zeta's click shows zeta, opening other replaces it
        // with the mask, and gamma's click replaces the mask.
        open();
        clickFile(zetaName);
        QCOMPARE(nameEdit()->text(), q(zetaName));
        openOther();
        QCOMPARE(nameEdit()->text(), mask);
        clickFile(gammaName);
        QCOMPARE(nameEdit()->text(), q(gammaName));
        // Opening the same directory again refills the list as well.
        openDirectoryRow(other());
        QCOMPARE(nameEdit()->text(), mask);
    }

    // Each row: the chooser's mode, what the user does before "Ok", the
    // directory left open ("bin", "other" or "root") and the name after it.
    void okHandsTheJoinedPathToTheValueOfItsMode_data()
    {
        QTest::addColumn<bool>("callBack");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QByteArray>("name");
        // With a directory opened and no file clicked, the name field holds the mask, and "Ok"
        // hands that over like a name. After "open other" the result is other's path joined with
        // the mask.
        const QByteArray maskBytes(desktop::programMask);
        QTest::newRow("a file clicked") << false << "click alpha" << "bin" << QByteArray::fromStdString(alphaName);
        // The one row whose name is empty: no directory was opened, so the field never received
        // the mask.
        QTest::newRow("no file clicked") << false << "nothing" << "bin" << QByteArray();
        QTest::newRow("another directory opened") << false << "open other" << "other" << maskBytes;
        QTest::newRow("the root opened: a doubled separator") << false << "open root" << "root" << maskBytes;
        // The last two rows use the call back mode, so both setters of the sink are exercised.
        QTest::newRow("an awkward name") << true << "click odd" << "bin" << QByteArray::fromStdString(oddName);
        QTest::newRow("a file double clicked") << true << "double click zeta" << "bin" << QByteArray::fromStdString(zetaName);
    }

    void okHandsTheJoinedPathToTheValueOfItsMode()
    {
        QFETCH(bool, callBack);
        QFETCH(QString, action);
        QFETCH(QString, directory);
        QFETCH(QByteArray, name);
        const FindMode mode = callBack ? FindMode::ProgramToCallBack : FindMode::ProgramToCall;
        open(mode);
        // The action "nothing" matches no branch and goes straight to "Ok".
        if (action == QLatin1String("click alpha"))
            clickFile(alphaName);
        else if (action == QLatin1String("open other"))
            openOther();
        else if (action == QLatin1String("open root"))
            openDirectoryRow(root());
        else if (action == QLatin1String("click odd"))
            clickFile(oddName);
        else if (action == QLatin1String("double click zeta"))
            doubleClickRow(*fileList(), rowOf(*fileList(), Value, zetaName));
        // Nothing is handed over before "Ok".
        QVERIFY(sink.calls.empty());
        // A double click on a file only selects it: the zeta row arrives here with nothing
        // recorded and the chooser still there for "Ok".
        QVERIFY(!chooser.isNull());
        click("ButOk");

        // Any word other than "bin" and "other" means the root.
        const std::string base = directory == QLatin1String("bin") ? bin() : directory == QLatin1String("other") ? other() : root();
        QCOMPARE(sink.calls.size(), size_t(1));
        QVERIFY(sink.calls[0].first == mode);
        QCOMPARE(q(sink.calls[0].second), q(common::joinedPath(base, name.toStdString())));
        QVERIFY(released());
    }

#ifndef _WIN32
    // Names in UTF-8, the system's 8-bit encoding here. (On Windows the
    // programs' manifest makes UTF-8 their code page; the test programs run in
    // the legacy one, and scripts/windows-end-to-end.sh chooses a program in
    // such a folder there.)
    void aProgramInAFolderOfAnyLettersIsChosen_data()
    {
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("Greek folder") << QByteArray("\xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1") << QByteArray("tool");
        QTest::newRow("Japanese folder and name")
            << QByteArray("\xe6\x97\xa5\xe6\x9c\xac") << QByteArray("\xe8\xaa\x9e\xe5\x8f\xa5");
        QTest::newRow("Cyrillic name") << QByteArray("tools") << QByteArray("\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb0");
    }

    void aProgramInAFolderOfAnyLettersIsChosen()
    {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, name);
        program("letters/" + folder.toStdString() + "/" + name.toStdString());
        const std::string directory = dir->file("letters/" + folder.toStdString());
        // Replaces the bin directory set by init(), and must do so before the chooser is made.
        fs::current_path(directory);
        open(FindMode::ProgramToCallBack);
        QCOMPARE(dirList()->directory(), directory);
        clickFile(name.toStdString());
        // Expects UTF-8 explicitly, whereas q() would go through the system's encoding and could
        // hide a wrong one.
        QCOMPARE(nameEdit()->text(), QString::fromUtf8(name));
        click("ButOk");
        QCOMPARE(sink.calls.size(), size_t(1));
        QCOMPARE(q(sink.calls[0].second), q(common::joinedPath(directory, name.toStdString())));
        QVERIFY(released());
    }
#endif

    void enterOpensInTheDirectoryListAndIsOkElsewhere()
    {
        open();
        // The click only selects the row. It is Return that opens it.
        clickRow(*dirList(), rowOf(*dirList(), Value, dir->file("tools")));
        QTest::keyClick(dirList(), Qt::Key_Return);
        QCOMPARE(dirList()->directory(), dir->file("tools"));
        // Return was used up by the directory list and did not reach "Ok" as well.
        QVERIFY(sink.calls.empty());
        QVERIFY(!chooser.isNull());

        // Back to bin first, because zeta is not listed while tools is open.
        openDirectoryRow(bin());
        clickFile(zetaName);
        QTest::keyClick(fileList(), Qt::Key_Return);
        QCOMPARE(sink.calls.size(), size_t(1));
        QCOMPARE(sink.calls[0].second, common::joinedPath(bin(), zetaName));
        QVERIFY(released());
    }

    void escCancelAndTheCloseBoxChangeNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("Esc in the file list") << "Esc in the file list";
        QTest::newRow("Esc in the drive box") << "Esc in the drive box";
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("the close box") << "the close box";
    }

    void escCancelAndTheCloseBoxChangeNothing()
    {
        QFETCH(QString, way);
        open();
        // A file is selected first, so an empty sink at the end shows that a real choice was
        // dropped.
        clickFile(alphaName);
        if (way == QLatin1String("Esc in the file list"))
            QTest::keyClick(fileList(), Qt::Key_Escape);
        else if (way == QLatin1String("Esc in the drive box"))
            QTest::keyClick(child<desktop::DriveBox>(*chooser, "FindDriveBox"), Qt::Key_Escape);
        else if (way == QLatin1String("Cancel"))
            click("ButClose");
        else
            chooser->close();
        // Checked before the sink, so the chooser is already gone when the test asks whether
        // anything was handed over.
        QVERIFY(released());
        QVERIFY(sink.calls.empty());
    }

    void theNextChooserOpensWhereTheLastWasLeft()
    {
        open();
        openOther();
        // Opening a directory in the chooser changes the current directory of the process. That is
        // how the next chooser finds its place.
        QCOMPARE(currentDirectoryNow(), other());
        QTest::keyClick(fileList(), Qt::Key_Escape);
        QVERIFY(released());

        open();
        QCOMPARE(dirList()->directory(), other());
        // Only the directory carries over. The field starts blank again, although the last chooser
        // showed the mask.
        QCOMPARE(nameEdit()->text(), QString());
        click("ButClose");
        QVERIFY(released());
    }

    void aDirectoryThatCannotBeOpenedIsReportedAndTheChooserStays()
    {
        open();
        // Made after bin was listed, so the two steps below leave bin and come back to have it
        // read again, now with a row for doomed. Removing the directory afterwards leaves that row
        // pointing at nothing.
        const std::string doomed = dir->makeDirectory("tools/bin/doomed");
        openDirectoryRow(dir->file("tools"));
        openDirectoryRow(bin());
        fs::remove(doomed);

        // Must exist before the double click, which brings up the message box the closer has to
        // deal with.
        testing_support::MessageBoxCloser closer;
        openDirectoryRow(doomed);
        QVERIFY(closer.box().seen);
        QCOMPARE(closer.box().text, QStringLiteral("File not found."));
        QVERIFY(!chooser.isNull());
        QVERIFY(chooser->isVisible());
        QCOMPARE(dirList()->directory(), bin());
        click("ButOk");
        QCOMPARE(sink.calls.size(), size_t(1));
        // The failed attempt changed neither directory nor field: the mask is still there from the
        // return to bin, so "Ok" hands over bin's path joined with it.
        QCOMPARE(sink.calls[0].second, common::joinedPath(bin(), desktop::programMask));
    }

    void runsModallyAndIsReleasedWhenItCloses()
    {
        // Built here without open(), because exec() shows the chooser itself.
        chooser = new TFormFind(nullptr, sink, FindMode::ProgramToCallBack,
                                QStringLiteral("Select the Program to be Called Back"));
        // Set up before exec(), which does not return until the chooser closes, so the clicks have
        // to come from inside its event loop. Returning false for another window means that
        // nothing was done with it.
        testing_support::ModalWatcher pressOk([this](QWidget* modal) {
            if (modal != chooser.data())
                return false;
            clickFile(zetaName);
            click("ButOk");
            return true;
        });
        chooser->exec();
        QVERIFY(pressOk.acted());
        QCOMPARE(sink.calls.size(), size_t(1));
        QVERIFY(sink.calls[0].first == FindMode::ProgramToCallBack);
        QCOMPARE(sink.calls[0].second, common::joinedPath(bin(), zetaName));
        QVERIFY(released());
    }

    // Takes the picture with a file chosen, so the name field is filled in. The chooser stays open
    // and cleanup() closes it.
    void screenshot()
    {
        open();
        clickFile(alphaName);
        QVERIFY(testing_support::saveScreenshot(*chooser, QStringLiteral("chooser")));
    }
};

QTEST_MAIN(TFormFindTest)
#include "UnitFindTest.moc"
