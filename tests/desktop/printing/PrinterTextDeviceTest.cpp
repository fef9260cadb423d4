/*
 * These tests place text with a PrinterTextDevice on an image that stands for the page, then
 * compare the recorded placements, and once the pixels, with measurements of the same font on the
 * same image. A test calls open first, which builds the image, the painter and the device on top
 * of each other, and then writes lines. Page changes go through a callback that counts them and
 * can be made to fail. The last two tests go through printTextLines instead, once with a PDF
 * writer and once with a printer that did not open.
 */
#include "desktop/printing/PrinterTextDevice.h"
#include "desktop/printing/TextPrinting.h"

#include "TempDirectory.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using desktop::PrinterTextDevice;
using Placement = PrinterTextDevice::Placement;

QFont printerFont()
{
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    // defaultFamily answers for the style hint in force, so the hint has to be set first.
    font.setFamily(font.defaultFamily());
    font.setPointSize(8);
    return font;
}

// 200 lines of 8-point text: more than one page.
QStringList manyLines()
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("\tline %1").arg(i);
    return lines;
}

}  // namespace

// The device draws on a page of paper given as an image: white, so that what
// is drawn shows.
class PrinterTextDeviceTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function. All of them run on one object, so whatever is
    // left here would leak into the next test.
    void cleanup();

    void theLineTheEmptyLineAndTheTabComeFromTheFont();
    void linesGoDownFromTheTopLeftCornerEmptyOnesByTheCharacterHeight();
    void theTextIsDrawnWhereItIsPlacedWithNoMarginOfTheDevicesOwn();
    void tabsAdvanceToTheNextMultipleOfEightAverageCharacters_data();
    void tabsAdvanceToTheNextMultipleOfEightAverageCharacters();
    void textReachingATabStopGoesOnToTheNextOne();
    void aLineWiderThanThePageBreaksAfterTheLastCharacterThatFits();
    void aNewPageStartsWhenTheNextLineWouldNotFit();
    void aPageThatCannotBeStartedStopsTheWriting();

    void printsEveryLineOnAPagedDevice();
    void aPrinterThatCannotBeOpenedIsReportedByItsMessage();

private:
    void open(int width, int height);
    void write(const std::vector<QString>& lines);
    std::vector<QPoint> positions() const;
    // The font is resolved for the image, because a point size becomes pixels only through a
    // device's resolution. Call it after open, so that it measures on the page the device draws
    // on.
    QFontMetrics metrics() const { return QFontMetrics(QFont(printerFont(), &image), &image); }
    int width(const QString& text) const { return metrics().horizontalAdvance(text); }

    // The painter draws on the image and the device uses the painter. Members are destroyed in
    // reverse order, so this order takes them down from the top.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<PrinterTextDevice> device;
    int newPages = 0;
    // The page callback reads this at each call, so a test may change it after open.
    bool newPageWorks = true;
};

void PrinterTextDeviceTest::cleanup()
{
    // The device goes before the painter it refers to, and the painter before its image is
    // replaced: a paint device must not go away while a painter is active on it.
    device.reset();
    painter.reset();
    image = QImage();
    newPages = 0;
    newPageWorks = true;
}

void PrinterTextDeviceTest::open(int width, int height)
{
    // A new image has undefined pixels, so the fill is needed before any ink can be looked for.
    image = QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    painter = std::make_unique<QPainter>(&image);
    device = std::make_unique<PrinterTextDevice>(*painter, printerFont(), [this] {
        ++newPages;
        return newPageWorks;
    });
}

void PrinterTextDeviceTest::write(const std::vector<QString>& lines)
{
    for (const QString& line : lines)
        QVERIFY2(device->writeLine(line), qPrintable(line));
}

std::vector<QPoint> PrinterTextDeviceTest::positions() const
{
    std::vector<QPoint> result;
    for (const Placement& placement : device->placements())
        result.push_back(placement.position);
    return result;
}

void PrinterTextDeviceTest::theLineTheEmptyLineAndTheTabComeFromTheFont()
{
    open(1000, 400);
    // A line with text is two pixels higher than the characters; an empty line goes without those
    // two.
    QCOMPARE(device->lineHeight(), metrics().height() + 2);
    QCOMPARE(device->emptyLineHeight(), metrics().height());
    QCOMPARE(device->tabWidth(), 8 * metrics().averageCharWidth());
}

void PrinterTextDeviceTest::linesGoDownFromTheTopLeftCornerEmptyOnesByTheCharacterHeight()
{
    open(400, 400);
    write({QStringLiteral("alpha"), QStringLiteral("beta"), QString(), QString(), QStringLiteral("gamma")});
    const int line = device->lineHeight();
    const int empty = device->emptyLineHeight();
    // Five lines give three placements, as empty lines move the position but record nothing.
    // "gamma" stands below two text lines and two empty ones, so at 2 * line + 2 * empty.
    QCOMPARE(positions(), (std::vector<QPoint>{{0, 0}, {0, line}, {0, 2 * line + 2 * empty}}));
    QCOMPARE(device->placements()[2].text, QStringLiteral("gamma"));
    QCOMPARE(newPages, 0);
}

void PrinterTextDeviceTest::theTextIsDrawnWhereItIsPlacedWithNoMarginOfTheDevicesOwn()
{
    open(400, 400);
    write({QStringLiteral("alpha"), QStringLiteral("beta"), QString(), QString(), QStringLiteral("gamma")});
    const int line = device->lineHeight();
    const int empty = device->emptyLineHeight();

    // Ink from the very first pixel row on, down to the last line's.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    // The bounds are loose where the glyphs decide: a letter may start a pixel or two in and need
    // not fill its line's height. A margin added on the left or a whole line at the top would
    // still show.
    QVERIFY2(ink.left() <= 2, qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.top() < line, qPrintable(QString::number(ink.top())));
    QVERIFY2(ink.bottom() >= 2 * line + 2 * empty, qPrintable(QString::number(ink.bottom())));
    // The last line starts at 2 * line + 2 * empty and is one line high, so no ink may reach the
    // sum of both.
    QVERIFY2(ink.bottom() < 3 * line + 2 * empty, qPrintable(QString::number(ink.bottom())));
}

void PrinterTextDeviceTest::tabsAdvanceToTheNextMultipleOfEightAverageCharacters_data()
{
    // Each piece of the line with the tab stop it starts at (0: the left edge).
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("pieces");
    // Stops are counted in tab widths: 2 for "\t\ttwo" means x = 2 * tab. Tabs themselves give no
    // piece.
    QTest::addColumn<QList<int>>("stops");
    QTest::newRow("a tab first") << QStringLiteral("\tone") << QStringList{QStringLiteral("one")} << QList<int>{1};
    QTest::newRow("two tabs first") << QStringLiteral("\t\ttwo") << QStringList{QStringLiteral("two")}
                                    << QList<int>{2};
    QTest::newRow("a tab inside") << QStringLiteral("ab\tc") << QStringList{QStringLiteral("ab"), QStringLiteral("c")}
                                  << QList<int>{0, 1};
    QTest::newRow("a tab after narrow letters")
        << QStringLiteral("xi\tafter") << QStringList{QStringLiteral("xi"), QStringLiteral("after")}
        << QList<int>{0, 1};
}

void PrinterTextDeviceTest::tabsAdvanceToTheNextMultipleOfEightAverageCharacters()
{
    QFETCH(QString, line);
    QFETCH(QStringList, pieces);
    QFETCH(QList<int>, stops);
    open(1000, 400);
    const int tab = device->tabWidth();

    // The pieces share their line: the next one starts one line further down.
    write({line, QStringLiteral("next")});
    const auto& placed = device->placements();
    // One more than the pieces, for the "next" line.
    QCOMPARE(placed.size(), static_cast<std::size_t>(pieces.size() + 1));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const auto piece = static_cast<std::size_t>(i);
        QCOMPARE(placed[piece].text, pieces[i]);
        QCOMPARE(placed[piece].position, QPoint(stops[i] * tab, 0));
    }
    QCOMPARE(placed.back().position, QPoint(0, device->lineHeight()));
}

void PrinterTextDeviceTest::textReachingATabStopGoesOnToTheNextOne()
{
    open(1000, 400);
    const int tab = device->tabWidth();
    // Enough "W"s to pass the first stop.
    QString wide;
    // Stops with the first string wider than one tab. As a single "W" is narrower than a tab, the
    // text ends between the first and the second stop, and the tab after it must lead to 2 * tab.
    while (width(wide) <= tab)
        wide += QLatin1Char('W');
    write({wide + QStringLiteral("\tend")});
    QCOMPARE(device->placements().size(), 2U);
    QCOMPARE(device->placements()[1].position.x(), 2 * tab);
}

void PrinterTextDeviceTest::aLineWiderThanThePageBreaksAfterTheLastCharacterThatFits()
{
    open(120, 400);
    const QString line = QStringLiteral("Boomerun restarts a program without fuss");
    write({line, QStringLiteral("next")});
    const auto& placed = device->placements();
    // At least two pieces of the broken line and "next"; with fewer, the line was not broken and
    // the loop would prove little.
    QVERIFY(placed.size() >= 3U);
    QString joined;
    // Leaves out the last placement, which is "next" and not a piece of the long line.
    for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
        const Placement& piece = placed[i];
        QCOMPARE(piece.position, QPoint(0, static_cast<int>(i) * device->lineHeight()));
        QVERIFY2(width(piece.text) <= 120, qPrintable(piece.text));
        // Added before the check below, so that joined.size() is the index of the first character
        // after this piece. The line's last piece has no such character, and the condition keeps
        // the index in range.
        joined += piece.text;
        // Not one character more would have fitted.
        if (i + 2 < placed.size())
            QVERIFY2(width(piece.text + line.at(joined.size())) > 120, qPrintable(piece.text));
    }
    // No character may be lost at a break, a space included.
    QCOMPARE(joined, line);
    QCOMPARE(placed.back().text, QStringLiteral("next"));
    QCOMPARE(placed.back().position.y(), static_cast<int>(placed.size() - 1) * device->lineHeight());
}

void PrinterTextDeviceTest::aNewPageStartsWhenTheNextLineWouldNotFit()
{
    open(400, 100);
    const int line = device->lineHeight();
    // Whole lines only: with a line height of 15, 100 / 15 gives 6 lines, which end at 90, and a
    // seventh would end at 105. Then placed[5] is the last on page 0, at y = 75, and placed[6]
    // opens page 1 at y = 0.
    const int perPage = 100 / line;
    std::vector<QString> lines;
    for (int i = 0; i < perPage + 1; ++i)
        lines.push_back(QStringLiteral("line %1").arg(i));
    write(lines);
    QCOMPARE(newPages, 1);
    const auto& placed = device->placements();
    QCOMPARE(placed[perPage - 1].page, 0);
    QCOMPARE(placed[perPage - 1].position.y(), (perPage - 1) * line);
    QCOMPARE(placed[perPage].page, 1);
    QCOMPARE(placed[perPage].position, QPoint(0, 0));
}

void PrinterTextDeviceTest::aPageThatCannotBeStartedStopsTheWriting()
{
    open(400, 100);
    newPageWorks = false;
    const int perPage = 100 / device->lineHeight();
    for (int i = 0; i < perPage; ++i)
        QVERIFY(device->writeLine(QStringLiteral("more")));
    // The page is full, so this line asks for a new one, is refused and reports it by returning
    // false.
    QVERIFY(!device->writeLine(QStringLiteral("no room")));
    QCOMPARE(newPages, 1);
    // The refused line must leave no placement behind.
    QCOMPARE(device->placements().back().text, QStringLiteral("more"));
}

void PrinterTextDeviceTest::printsEveryLineOnAPagedDevice()
{
    testing_support::TempDirectory dir;
    const QString pdf = QString::fromStdString(dir.file("help.pdf"));
    const std::string failure = desktop::printTextLines(
        [&] {
            // The writer is moved into the result, so whoever opens the printer owns it and the
            // test keeps no pointer to it.
            auto writer = std::make_unique<QPdfWriter>(pdf);
            writer->setResolution(300);
            return desktop::OpenedPrinter{std::move(writer), {}};
        },
        printerFont(), manyLines());
    QCOMPARE(failure, std::string());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects in the raw PDF. The word boundary keeps out "/Type /Pages", the node
    // that groups them, and Latin-1 turns every byte into one character, so binary parts do not
    // upset the search.
    const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)")).globalMatch(QString::fromLatin1(bytes));
    int pageCount = 0;
    for (auto match = pages; match.hasNext(); match.next())
        ++pageCount;
    QVERIFY2(pageCount > 1, qPrintable(QString::number(pageCount)));
}

void PrinterTextDeviceTest::aPrinterThatCannotBeOpenedIsReportedByItsMessage()
{
    // A null device stands for a printer that did not open; its message must come back unchanged.
    QCOMPARE(desktop::printTextLines(
                 [] { return desktop::OpenedPrinter{nullptr, "There is no default printer currently selected"}; },
                 printerFont(), manyLines()),
             std::string("There is no default printer currently selected"));
}

// Supplies main with the application object that fonts need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PrinterTextDeviceTest)
#include "PrinterTextDeviceTest.moc"
