// " Print" on the system's default printer, as a user would use it: ./test.sh
// runs a CUPS scheduler with a PDF printer as the default for the tests and
// names the folder the printer writes into.

#include "HelpWindow.h"

#include "ModalWatcher.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

std::set<fs::path> pdfFilesIn(const fs::path& folder)
{
    std::set<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".pdf")
            files.insert(entry.path());
    }
    return files;
}

// The pages of a PDF as pdftotext reads it: each ends with a form feed.
long pagesOf(const std::string& text)
{
    return static_cast<long>(std::count(text.begin(), text.end(), '\f'));
}

}  // namespace

class RealPrinterTest : public QObject {
    Q_OBJECT

private slots:
    void printsTheHelpOnTheDefaultPrinter();
};

void RealPrinterTest::printsTheHelpOnTheDefaultPrinter()
{
    const char* output = std::getenv("BOOMERUN_PRINTER_OUTPUT");
    if (output == nullptr)
        QSKIP("no PDF printer for this run; ./test.sh sets one up as the default printer");
    const std::set<fs::path> before = pdfFilesIn(output);

    HelpWindow window;
    window.open();
    QVERIFY(window.openHelpFromInformationPanel());
    // The same printout on a PDF writer first, whose text can be read back.
    QVERIFY(window.click(QStringLiteral("HelpButPrint")));
    const std::string written = HelpWindow::pdfText(window.dir.file("print1.pdf"));
    QVERIFY(written.find("** END **") != std::string::npos);

    window.throughDefaultPrinter = true;
    const testing_support::MessageBoxCloser closer;
    QVERIFY(window.click(QStringLiteral("HelpButPrint")));
    // The print system answers while the window goes on.
    QVERIFY(QTest::qWaitFor(
        [&window] { return window.button(QStringLiteral("HelpButPrint"))->isEnabled(); }, 20000));
    QVERIFY2(!closer.box().seen, qPrintable(closer.box().text));
    QCOMPARE(window.button(QStringLiteral("HelpButPrint"))->text(), QStringLiteral(" Print [2]"));

    // The scheduler prints in its own time and tells the test nothing, so the
    // printer's folder is looked at until the printout can be read. The PDF
    // printer redraws the letters as glyph pictures, so its text cannot be
    // read back; its pages are compared with the written copy instead.
    std::string printed;
    const auto printedPages = [&] {
        for (const fs::path& file : pdfFilesIn(output)) {
            if (!before.count(file))
                printed = HelpWindow::pdfText(file.string());
        }
        return pagesOf(printed);
    };
    QTRY_VERIFY2_WITH_TIMEOUT(printedPages() > 0, "nothing was printed", 60000);
    QCOMPARE(pagesOf(printed), pagesOf(written));
}

QTEST_MAIN(RealPrinterTest)
#include "RealPrinterTest.moc"
