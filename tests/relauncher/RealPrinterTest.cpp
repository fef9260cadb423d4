// " Print" on the system's default printer, as a user would use it: ./test.sh
// runs a CUPS scheduler with a PDF printer as the default for the tests and
// names the folder the printer writes into.

#include "HelpWindowFixture.h"

#include "ModalWatcher.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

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

class RealPrinter : public HelpWindow {};

// The pages of a PDF as pdftotext reads it: each ends with a form feed.
long pagesOf(const std::string& text)
{
    return static_cast<long>(std::count(text.begin(), text.end(), '\f'));
}

TEST_F(RealPrinter, PrintsTheHelpOnTheDefaultPrinter)
{
    const char* output = std::getenv("BOOMERUN_PRINTER_OUTPUT");
    if (output == nullptr)
        GTEST_SKIP() << "no PDF printer for this run; ./test.sh sets one up as the default printer";
    const std::set<fs::path> before = pdfFilesIn(output);

    open();
    openHelpFromInformationPanel();
    // The same printout on a PDF writer first, whose text can be read back.
    click("HelpButPrint");
    const std::string written = printedText(1);
    ASSERT_NE(written.find("** END **"), std::string::npos);

    throughDefaultPrinter = true;
    const testing_support::MessageBoxCloser closer;
    click("HelpButPrint");
    // The print system answers while the window goes on.
    ASSERT_TRUE(QTest::qWaitFor([this] { return button("HelpButPrint")->isEnabled(); }, 20000));
    ASSERT_FALSE(closer.box().seen) << closer.box().text.toStdString();
    ASSERT_EQ(button("HelpButPrint")->text(), " Print [2]");

    // The scheduler prints in its own time and tells the test nothing, so the
    // printer's folder is watched until the printout can be read. The PDF
    // printer redraws the letters as glyph pictures, so its text cannot be
    // read back; its pages are compared with the written copy instead.
    std::string printed;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (pagesOf(printed) == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "nothing was printed";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        for (const fs::path& file : pdfFilesIn(output)) {
            if (!before.count(file))
                printed = pdfText(file.string());
        }
    }
    EXPECT_EQ(pagesOf(printed), pagesOf(written)) << "the same number of pages";
}

}  // namespace
