// The help panel's save and print where the file system or the print system
// misbehaves: links and odd entries where the file goes, a directory name
// that is not valid text, a file-size limit, a printer that refuses jobs and
// a print system that never answers or answers too slowly.

#include "relauncher/ui/UnitCall.h"
#include "relauncher/ui/UnitSave.h"

#include "desktop/printing/posix/PrintSystem.h"
#include "desktop/printing/TextPrinting.h"

#include "FakePrintServer.h"
#include "ModalWatcher.h"
#include "FileSizeLimit.h"
#include "TempDirectory.h"
#include "TimingSlack.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using ServerBehaviour = testing_support::FakePrintServer::Behaviour;

const std::string helpFileName = "BoomerunHelp.txt";
const std::string outsideText = "Outside the picked directory\n";

// Reads in binary so that the \r\n line ends can be checked as written. A file that cannot be
// opened gives an empty string, so a missing file fails the comparison that follows.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What stands at the help file's name in the picked directory before a save.
enum class Entry { LinkToAFileElsewhere, DanglingLink, Directory };

// While it lives the printer refuses new jobs; it takes them again afterwards.
class RefusingPrinter {
public:
    explicit RefusingPrinter(const QString& name) : name_(name)
    {
        // True only if cupsreject could be run and ended with status 0; execute returns a negative
        // number when the command cannot start or crashes. The test checks refusing() before it
        // relies on the refusal.
        refusing_ = QProcess::execute(QStringLiteral("cupsreject"), {name_}) == 0;
    }
    // Runs even when a check returns early from the test, so the printer is not left refusing jobs
    // for later tests.
    ~RefusingPrinter() { QProcess::execute(QStringLiteral("cupsaccept"), {name_}); }
    // A copy would make the printer accept jobs again as soon as the first of the two objects
    // went.
    RefusingPrinter(const RefusingPrinter&) = delete;
    RefusingPrinter& operator=(const RefusingPrinter&) = delete;

    bool refusing() const { return refusing_; }

private:
    QString name_;
    bool refusing_ = false;
};

}  // namespace

// Lets the type be a column of test data for addColumn and QFETCH. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(ServerBehaviour)

class HelpFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveReplacesOnlyTheEntryInThePickedDirectory_data();
    void saveReplacesOnlyTheEntryInThePickedDirectory();
    void saveGoesIntoADirectoryWhoseNameIsNotValidText();
    void saveGoesIntoThePickedDirectoryWhenItsPathBecomesALink();
    void saveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn();

    void printRefusedByThePrintSystemIsReportedAndNotCounted();
    void printSystemThatNeverAnswersLeavesTheWindowResponsive();
    void printGivesUpAtItsPatienceHoweverTheServerStalls_data();
    void printGivesUpAtItsPatienceHoweverTheServerStalls();

private:
    void open(desktop::TextPrinter printer);
    template <typename T = QWidget>
    T* child(const char* name) const;
    void click(const char* name) const;
    // Clicks "Save to File" and Save in the dialog, doing beforeSave between
    // the two; returns whether the dialog came up and is gone again.
    bool save(const std::function<void()>& beforeSave = {}) const;

    std::unique_ptr<testing_support::TempDirectory> dir_;
    fs::path startingDirectory_;
    // Becomes null by itself if the window is deleted during a test, so the delete in cleanup
    // cannot hit it twice.
    QPointer<TFormCall> form_;
};

void HelpFaultsTest::init()
{
    dir_ = std::make_unique<testing_support::TempDirectory>();
    // The tests change the working directory of the whole process, so it is noted here for cleanup
    // to restore.
    startingDirectory_ = fs::current_path();
}

void HelpFaultsTest::cleanup()
{
    // The order matters: the window goes first, then objects waiting for deleteLater, and the
    // process leaves the test's directory before dir_ is released.
    delete form_.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fs::current_path(startingDirectory_);
    dir_.reset();
}

// Brings the window to the help panel, from which the save and print tests start: TitleTrigger is
// clicked first, then InfoButHelp. The printer is handed over to the window, so each test chooses
// how printing behaves.
void HelpFaultsTest::open(desktop::TextPrinter printer)
{
    // Stopped on an error, so that nothing is ever launched.
    form_ = new TFormCall({dir_->file("missing program")}, std::move(printer));
    form_->show();
    QTest::mouseClick(child("TitleTrigger"), Qt::LeftButton, {}, QPoint(80, 10));
    click("InfoButHelp");
    QVERIFY(child("PanelHelp")->isVisible());
}

template <typename T>
T* HelpFaultsTest::child(const char* name) const
{
    // Searches at every depth below the window. A missing or wrongly typed control ends the run
    // through qFatal, so callers can use the result without a null check.
    T* found = form_->findChild<T*>(QLatin1String(name));
    if (found == nullptr)
        qFatal("No control named %s", name);
    return found;
}

void HelpFaultsTest::click(const char* name) const
{
    QTest::mouseClick(child(name), Qt::LeftButton);
}

bool HelpFaultsTest::save(const std::function<void()>& beforeSave) const
{
    QPointer<TFormSave> seen;
    // Set up before the click on HelpButSave, because the dialog is dealt with while that click is
    // still being handled.
    testing_support::ModalWatcher watcher([&seen, &beforeSave](QWidget* modal) {
        auto* dialog = qobject_cast<TFormSave*>(modal);
        // False for a modal widget of another type, which leaves the watcher without having acted
        // on it.
        if (dialog == nullptr)
            return false;
        seen = dialog;
        if (beforeSave)
            beforeSave();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("HuntButOk")), Qt::LeftButton);
        return true;
    });
    click("HelpButSave");
    // A dialog released with deleteLater still exists until this event is delivered, and seen
    // would not be null yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Both halves are needed, since seen is also null when no dialog ever came up. True says
    // nothing about whether a file was written; the tests check that themselves.
    return watcher.acted() && seen.isNull();
}

void HelpFaultsTest::saveReplacesOnlyTheEntryInThePickedDirectory_data()
{
    QTest::addColumn<Entry>("entry");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a link to a file elsewhere") << Entry::LinkToAFileElsewhere << true;
    QTest::newRow("a link to where a file would be made elsewhere") << Entry::DanglingLink << true;
    // A directory cannot be replaced by the file, so this save must fail, yet the dialog still
    // closes and save() returns true.
    QTest::newRow("a directory") << Entry::Directory << false;
}

void HelpFaultsTest::saveReplacesOnlyTheEntryInThePickedDirectory()
{
    QFETCH(Entry, entry);
    QFETCH(bool, saved);
    const std::string picked = dir_->makeDirectory("picked");
    const std::string outside = dir_->makeDirectory("outside");
    const std::string outsideFile = dir_->writeFile("outside/kept.txt", outsideText);
    const std::string target = picked + "/" + helpFileName;
    switch (entry) {
    case Entry::LinkToAFileElsewhere:
        fs::create_symlink(outsideFile, target);
        break;
    case Entry::DanglingLink:
        // The link's target does not exist, so writing through the link would create made.txt in
        // the outside directory.
        fs::create_symlink(outside + "/made.txt", target);
        break;
    case Entry::Directory:
        fs::create_directory(target);
        break;
    }
    // The save dialog opens on the working directory, so this has to happen before save().
    fs::current_path(picked);
    open(desktop::printerOn([] { return desktop::OpenedPrinter{}; }));
    const testing_support::MessageBoxCloser closer;

    QVERIFY(save());

    // The button counts successful saves in its caption, so a failed one leaves the caption
    // without a number.
    QCOMPARE(child<QPushButton>("HelpButSave")->text(),
             saved ? QStringLiteral(" Save to File [1]") : QStringLiteral(" Save to File"));
    // symlink_status does not follow links. Following them would accept the first row even if the
    // link were still there and the text had gone to the file elsewhere.
    QCOMPARE(fs::is_regular_file(fs::symlink_status(target)), saved);
    if (saved)
        QVERIFY(bytesOf(target).find("** END **\r\n") != std::string::npos);
    // Nothing outside the picked directory changed.
    QCOMPARE(bytesOf(outsideFile), outsideText);
    QVERIFY(!fs::exists(outside + "/made.txt"));
    // The failed save of the directory row shows no message box either.
    QVERIFY(!closer.box().seen);
    QVERIFY(child("PanelHelp")->isVisible());
}

void HelpFaultsTest::saveGoesIntoADirectoryWhoseNameIsNotValidText()
{
    // The byte FF cannot occur in valid UTF-8, so this name does not survive a conversion to text.
    const std::string raw = dir_->makeDirectory("d\xff" "x");
    // The name the raw one becomes when taken as text and back.
    const std::string converted = dir_->makeDirectory("d\xEF\xBF\xBD" "x");
    fs::current_path(raw);
    open(desktop::printerOn([] { return desktop::OpenedPrinter{}; }));

    QVERIFY(save());

    QVERIFY(fs::is_regular_file(raw + "/" + helpFileName));
    QVERIFY(fs::is_empty(converted));
    QCOMPARE(child<QPushButton>("HelpButSave")->text(), QStringLiteral(" Save to File [1]"));
}

// The directory is picked when the dialog opens on it; swapped for a link to
// another one before Save is clicked, the file still goes where it was picked.
void HelpFaultsTest::saveGoesIntoThePickedDirectoryWhenItsPathBecomesALink()
{
    const std::string picked = dir_->makeDirectory("picked");
    const std::string outside = dir_->makeDirectory("outside");
    const std::string moved = dir_->file("moved");
    fs::current_path(picked);
    open(desktop::printerOn([] { return desktop::OpenedPrinter{}; }));

    // This runs while the dialog is already open. From then on the path of picked leads to
    // outside, while the directory that was picked is found under moved.
    QVERIFY(save([&] {
        fs::rename(picked, moved);
        fs::create_directory_symlink(outside, picked);
    }));

    QVERIFY(fs::is_empty(outside));
    QVERIFY(bytesOf(moved + "/" + helpFileName).find("** END **\r\n") != std::string::npos);
    QCOMPARE(child<QPushButton>("HelpButSave")->text(), QStringLiteral(" Save to File [1]"));
}

void HelpFaultsTest::saveBeyondTheFileSizeLimitFailsAndTheProgramGoesOn()
{
    const std::string earlier = "An earlier help file\r\n";
    const std::string path = dir_->writeFile(helpFileName, earlier);
    fs::current_path(dir_->path());
    open(desktop::printerOn([] { return desktop::OpenedPrinter{}; }));
    const testing_support::MessageBoxCloser closer;
    {
        // As `ulimit -f 4` sets it: the help text is longer.
        FileSizeLimit limit(4 * 1024, SIG_DFL);
        // Writing past such a limit raises SIGXFSZ, whose default action ends the process, so
        // reaching the checks below already shows that the save copes with it.
        QVERIFY(limit.active());
        QVERIFY(save());
    }
    // The old file must be whole, so a save that fails halfway may not have touched it.
    QCOMPARE(bytesOf(path), earlier);
    QCOMPARE(child<QPushButton>("HelpButSave")->text(), QStringLiteral(" Save to File"));
    QVERIFY(!closer.box().seen);
    // The program goes on: a second save without the limit works.
    QVERIFY(save());
    QCOMPARE(child<QPushButton>("HelpButSave")->text(), QStringLiteral(" Save to File [1]"));
    // Shows that the limit really stood in the way: the full help text does not fit into 4096
    // bytes.
    QVERIFY(bytesOf(path).size() > 4 * 1024);
}

void HelpFaultsTest::printRefusedByThePrintSystemIsReportedAndNotCounted()
{
    if (qEnvironmentVariableIsEmpty("BOOMERUN_PRINTER_OUTPUT"))
        QSKIP("no PDF printer for this run; ./test.sh sets one up as the default printer");
    const std::atomic<bool> notCancelled{false};
    // Asks the print system for the default printer's name, with ten seconds as the deadline,
    // because the refusal has to hit the same printer the window will use.
    const desktop::DefaultPrinter printer =
        desktop::PrintSystem(desktop::PrintSystem::Clock::now() + std::chrono::seconds(10), notCancelled)
            .defaultPrinter();
    QVERIFY2(printer.error.empty(), printer.error.c_str());
    open(desktop::defaultPrinter(QStringLiteral("Boomerun Help")));
    auto* print = child<QPushButton>("HelpButPrint");
    const int patience = 20000 * testing_support::timingSlack();
    {
        // Lives only in this block, so the printer takes jobs again before the second print.
        const RefusingPrinter refusing(QString::fromStdString(printer.name));
        QVERIFY(refusing.refusing());
        const testing_support::MessageBoxCloser closer;
        click("HelpButPrint");
        // The print goes on after the click returns, so the check keeps handling events until the
        // box appears.
        QTRY_VERIFY_WITH_TIMEOUT(closer.box().seen, patience);
        QVERIFY2(closer.box().text.contains(QStringLiteral("not accepting jobs")), qPrintable(closer.box().text));
        QVERIFY(closer.box().text.endsWith(QLatin1Char('.')));
        QCOMPARE(closer.box().icon, QMessageBox::Critical);
        QCOMPARE(closer.box().title, QApplication::applicationDisplayName());
        QCOMPARE(closer.box().buttonCount, 1);
        QCOMPARE(print->text(), QStringLiteral(" Print"));
        QVERIFY(print->isEnabled());
    }
    // Taking jobs again, the printer counts the next print as the first.
    const testing_support::MessageBoxCloser closer;
    click("HelpButPrint");
    // The click disables the button at once, so its being enabled again marks the end of this
    // print.
    QTRY_VERIFY_WITH_TIMEOUT(print->isEnabled(), patience);
    QVERIFY2(!closer.box().seen, qPrintable(closer.box().text));
    QCOMPARE(print->text(), QStringLiteral(" Print [1]"));
}

void HelpFaultsTest::printSystemThatNeverAnswersLeavesTheWindowResponsive()
{
    // Declared before the window is opened, so it is in place when the print starts and stays
    // until the test ends.
    const testing_support::FakePrintServer server(testing_support::FakePrintServer::Behaviour::NeverAnswering);
    QVERIFY(server.listening());
    open(desktop::defaultPrinter(QStringLiteral("Boomerun Help")));
    auto* print = child<QPushButton>("HelpButPrint");

    // The window's thread is free when a short timer keeps its time.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    ticks.setInterval(50);
    connect(&ticks, &QTimer::timeout, this, [&] {
        // Each tick records the time since the last one. If the window's thread were held for 1500
        // ms, the next tick would come that late and break the limit of 1000 ms below.
        longestGap = std::max(longestGap, sinceTick.restart());
    });
    const testing_support::MessageBoxCloser closer;
    QElapsedTimer waited;
    waited.start();
    // Started before the ticks, since restart() needs a running timer.
    sinceTick.start();
    ticks.start();
    click("HelpButPrint");
    QVERIFY(!print->isEnabled());
    // The user can go on meanwhile: the help panel closes at once.
    click("HelpButClose");
    QVERIFY(!child("PanelHelp")->isVisible());

    const int patienceMs = static_cast<int>(desktop::defaultPrintPatience.count());
    // This wait is longer than the limit in the next check, so a box that is somewhat late is
    // caught there by the measured time.
    QTRY_VERIFY_WITH_TIMEOUT(closer.box().seen, patienceMs + 5000 * testing_support::timingSlack());
    QVERIFY(waited.elapsed() <= patienceMs + 2000 * testing_support::timingSlack());
    ticks.stop();
    QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("the window stood still for %1 ms").arg(longestGap)));
    QCOMPARE(closer.box().text, QStringLiteral("Connection timed out."));
    QCOMPARE(closer.box().icon, QMessageBox::Critical);
    // The button is still checked although its panel is closed: the failed print is not counted
    // and another can be started.
    QCOMPARE(print->text(), QStringLiteral(" Print"));
    QVERIFY(print->isEnabled());
}

void HelpFaultsTest::printGivesUpAtItsPatienceHoweverTheServerStalls_data()
{
    QTest::addColumn<ServerBehaviour>("behaviour");
    // Stalled at the first question, the default printer.
    QTest::newRow("no answer at all") << ServerBehaviour::NeverAnswering;
    // Stalled once the document is sent.
    QTest::newRow("a good answer, one byte every 100 ms") << ServerBehaviour::AnsweredByteByByte;
    // In this row and the one before, bytes keep arriving, so a timeout on each read alone would
    // not end the wait; the limit has to cover the whole print.
    QTest::newRow("header lines without end") << ServerBehaviour::AnsweredWithEndlessSlowHeaders;
    QTest::newRow("an answer of a terabyte") << ServerBehaviour::AnsweredWithAHugeBody;
}

void HelpFaultsTest::printGivesUpAtItsPatienceHoweverTheServerStalls()
{
    QFETCH(ServerBehaviour, behaviour);
    const testing_support::FakePrintServer server(behaviour);
    QVERIFY(server.listening());
    constexpr std::chrono::milliseconds patience(1500);
    open(desktop::defaultPrinter(QStringLiteral("Boomerun Help"), patience));
    auto* print = child<QPushButton>("HelpButPrint");
    const testing_support::MessageBoxCloser closer;
    QElapsedTimer sinceClick;
    sinceClick.start();
    click("HelpButPrint");
    QVERIFY(!print->isEnabled());

    const int patienceMs = static_cast<int>(patience.count());
    const int latestMs = patienceMs + 2000 * testing_support::timingSlack();
    // Waits for both, because the message box and the enabled button together mark the end of the
    // attempt.
    QTRY_VERIFY_WITH_TIMEOUT(closer.box().seen && print->isEnabled(), latestMs);
    // Not early either: a stalled document gets four fifths of the time left,
    // the rest is for cancelling its job.
    const qint64 took = sinceClick.elapsed();
    // With a patience of 1500 ms, giving up before 1200 ms is too early.
    QVERIFY2(took >= patienceMs * 4 / 5, qPrintable(QStringLiteral("gave up after %1 ms").arg(took)));
    QCOMPARE(closer.box().text, QStringLiteral("Connection timed out."));
    QCOMPARE(closer.box().icon, QMessageBox::Critical);
    // A print that gives up must report it once, not once for each step that failed.
    QCOMPARE(closer.boxes().size(), size_t{1});
    QCOMPARE(print->text(), QStringLiteral(" Print"));
}

QTEST_MAIN(HelpFaultsTest)
#include "HelpFaultsTest.moc"
