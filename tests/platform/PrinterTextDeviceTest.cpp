/*
 * Checks how lines of text are placed on pages: line spacing, tab stops, the breaking of wide
 * lines and the start of new pages. Most tests draw on an image that stands for the paper and
 * compare the device's recorded placements, and one of them also looks at the pixels. In these,
 * open() must come first, since it creates the image, the painter and the device that the other
 * helpers use. The last test sends lines through printTextLines() to a PDF file and checks how a
 * printer that cannot be opened is reported.
 */
#include "platform/PrinterTextDevice.h"
#include "platform/TextPrinting.h"

#include "TempDirectory.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using platform::PrinterTextDevice;
using Placement = PrinterTextDevice::Placement;

QFont printerFont()
{
    // defaultFamily() answers for the style hint, so the hint has to be set before the family is
    // asked for.
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setFamily(font.defaultFamily());
    font.setPointSize(8);
    return font;
}

// A page of paper as an image: white, so that what is drawn shows.
class ImagePage : public ::testing::Test {
protected:
    // The callback stands for the printer's page feed. It reads newPageWorks on each call, so a
    // test can let the first page starts succeed and a later one fail.
    void open(int width, int height)
    {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        device = std::make_unique<PrinterTextDevice>(*painter, printerFont(), [this] {
            ++newPages;
            return newPageWorks;
        });
    }

    // A failed ASSERT_TRUE leaves only this helper; the calling test goes on with the lines
    // written so far.
    void write(const std::vector<QString>& lines)
    {
        for (const QString& line : lines)
            ASSERT_TRUE(device->writeLine(line)) << line.toStdString();
    }

    std::vector<QPoint> positions() const
    {
        std::vector<QPoint> result;
        for (const Placement& placement : device->placements())
            result.push_back(placement.position);
        return result;
    }

    // The font is resolved for the image, so the width is in the image's pixels and not in those
    // of a screen with another resolution.
    int width(const QString& text) const { return QFontMetrics(QFont(printerFont(), &image), &image).horizontalAdvance(text); }

    // The order of these three matters: members are destroyed in reverse, so the device goes
    // before the painter it draws with, and the painter before the image it paints on.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<PrinterTextDevice> device;
    int newPages = 0;
    bool newPageWorks = true;
};

TEST_F(ImagePage, LinesGoDownFromTheTopLeftCornerEmptyOnesByTheCharacterHeight)
{
    open(400, 400);
    const QFontMetrics metrics(QFont(printerFont(), &image), &image);
    EXPECT_EQ(device->lineHeight(), metrics.height() + 2);
    EXPECT_EQ(device->emptyLineHeight(), metrics.height());

    write({QStringLiteral("alpha"), QStringLiteral("beta"), QString(), QString(), QStringLiteral("gamma")});
    const int line = device->lineHeight();
    const int empty = device->emptyLineHeight();
    // Empty lines take up height but make no placement, so "gamma" is the third entry. With a
    // character height of 13, a line is 15 high and "gamma" starts at 2 * 15 + 2 * 13 = 56.
    EXPECT_EQ(positions(), (std::vector<QPoint>{{0, 0}, {0, line}, {0, 2 * line + 2 * empty}}));
    EXPECT_EQ(device->placements()[2].text, QStringLiteral("gamma"));

    // The text is drawn where it is placed, from the very first pixel row on:
    // the device keeps no margin of its own.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    EXPECT_LE(ink.left(), 2);
    EXPECT_LT(ink.top(), line);
    // The lowest ink must lie within the row of "gamma", which shows that the drawing follows the
    // recorded position.
    EXPECT_GE(ink.bottom(), 2 * line + 2 * empty);
    EXPECT_LT(ink.bottom(), 3 * line + 2 * empty);
    EXPECT_EQ(newPages, 0);
}

TEST_F(ImagePage, TabsAdvanceToTheNextMultipleOfEightAverageCharacters)
{
    open(1000, 400);
    const int tab = device->tabWidth();
    EXPECT_EQ(tab, 8 * QFontMetrics(QFont(printerFont(), &image), &image).averageCharWidth());

    write({QStringLiteral("\tone"), QStringLiteral("\t\ttwo"), QStringLiteral("ab\tc"), QStringLiteral("xi\tafter")});
    const auto& placed = device->placements();
    // Tabs make no placement of their own. The entries are "one", "two", "ab", "c", "xi" and
    // "after", so 3 and 5 are the texts behind the tabs of the third and fourth lines.
    ASSERT_EQ(placed.size(), 6U);
    EXPECT_EQ(placed[0].position.x(), tab);
    EXPECT_EQ(placed[1].position.x(), 2 * tab);
    EXPECT_EQ(placed[2].text, QStringLiteral("ab"));
    EXPECT_EQ(placed[2].position.x(), 0);
    EXPECT_EQ(placed[3].position, QPoint(tab, 2 * device->lineHeight()));
    EXPECT_EQ(placed[5].position, QPoint(tab, 3 * device->lineHeight()));
}

TEST_F(ImagePage, TextReachingATabStopGoesOnToTheNextOne)
{
    open(1000, 400);
    const int tab = device->tabWidth();
    // Enough "W"s to pass the first stop.
    QString wide;
    // Stops at the first width beyond the tab stop, so the text still ends before the second stop,
    // where "end" has to go.
    while (width(wide) <= tab)
        wide += QLatin1Char('W');
    write({wide + QStringLiteral("\tend")});
    ASSERT_EQ(device->placements().size(), 2U);
    EXPECT_EQ(device->placements()[1].position.x(), 2 * tab);
}

TEST_F(ImagePage, ALineWiderThanThePageBreaksAfterTheLastCharacterThatFits)
{
    open(120, 400);
    const QString line = QStringLiteral("Boomerun restarts a program without fuss");
    write({line, QStringLiteral("next")});
    const auto& placed = device->placements();
    ASSERT_GE(placed.size(), 3U);
    QString joined;
    // The last placement is "next", so the loop covers only the pieces of the wide line.
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        const Placement& piece = placed[i];
        EXPECT_EQ(piece.position, QPoint(0, static_cast<int>(i) * device->lineHeight()));
        EXPECT_LE(width(piece.text), 120) << piece.text.toStdString();
        joined += piece.text;
        // Not one character more would have fitted.
        if (i + 2 < placed.size()) {
            // joined already includes this piece, so its length is the index of the character that
            // starts the next one: after 12 characters, that is line.at(12).
            EXPECT_GT(width(piece.text + line.at(joined.size())), 120) << piece.text.toStdString();
        }
    }
    EXPECT_EQ(joined, line);
    EXPECT_EQ(placed.back().text, QStringLiteral("next"));
    EXPECT_EQ(placed.back().position.y(), static_cast<int>(placed.size() - 1) * device->lineHeight());
}

TEST_F(ImagePage, ANewPageStartsWhenTheNextLineWouldNotFit)
{
    open(400, 100);
    const int line = device->lineHeight();
    // Whole lines only. With a line height of 15, 100 / 15 gives 6: the sixth line ends at 90, and
    // a seventh would end at 105 and so opens the next page.
    const int perPage = 100 / line;
    std::vector<QString> lines;
    for (int i = 0; i < perPage + 1; ++i)
        lines.push_back(QStringLiteral("line %1").arg(i));
    write(lines);
    EXPECT_EQ(newPages, 1);
    const auto& placed = device->placements();
    EXPECT_EQ(placed[perPage - 1].page, 0);
    EXPECT_EQ(placed[perPage - 1].position.y(), (perPage - 1) * line);
    EXPECT_EQ(placed[perPage].page, 1);
    EXPECT_EQ(placed[perPage].position, QPoint(0, 0));

    // A page that cannot be started stops the writing.
    newPageWorks = false;
    // The second page already holds one line, so perPage - 1 more fill it, and the line after them
    // needs a page that cannot be started.
    for (int i = 0; i < perPage - 1; ++i)
        ASSERT_TRUE(device->writeLine(QStringLiteral("more")));
    EXPECT_FALSE(device->writeLine(QStringLiteral("no room")));
    // The refused line must leave no placement behind.
    EXPECT_EQ(device->placements().back().text, QStringLiteral("more"));
}

TEST(TextPrinting, PrintsEveryLineOnAPagedDeviceAndReportsWhatFails)
{
    testing_support::TempDirectory dir;
    const QString pdf = QString::fromStdString(dir.file("help.pdf"));
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("\tline %1").arg(i);
    const std::string failure = platform::printTextLines(
        [&] {
            // The writer is handed over with the result, so the file is read only after
            // printTextLines() has returned.
            auto writer = std::make_unique<QPdfWriter>(pdf);
            writer->setResolution(300);
            return platform::OpenedPrinter{std::move(writer), {}};
        },
        printerFont(), lines);
    EXPECT_EQ(failure, "");
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // 200 lines of 8-point text need more than one page.
    const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")).globalMatch(QString::fromLatin1(bytes));
    // The pattern matches the "/Type /Page" of a single page but not "/Type /Pages", the node that
    // groups them.
    int pageCount = 0;
    for (auto match = pages; match.hasNext(); match.next())
        ++pageCount;
    EXPECT_GT(pageCount, 1);

    // Without a device nothing can be printed, and the opener's message has to come back
    // unchanged.
    EXPECT_EQ(platform::printTextLines(
                  [] { return platform::OpenedPrinter{nullptr, "There is no default printer currently selected"}; },
                  printerFont(), lines),
              "There is no default printer currently selected");
}

}  // namespace
