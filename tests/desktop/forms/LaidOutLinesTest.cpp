/*
 * Checks that laidOutLines returns the lines of a text field as they are wrapped on screen. A
 * fresh field of fixed size is made before each test and each data row, filled with text, and
 * passed to the function. Short lines must come back unchanged, and a long one must be split at
 * spaces to fit the text area.
 */
#include "desktop/forms/LaidOutLines.h"

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

class LaidOutLinesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { field.reset(); }

    void storedLinesThatFitStayAsTheyAre_data();
    void storedLinesThatFitStayAsTheyAre();
    void aLineTooWideForTheTextAreaBreaksBetweenWords();

private:
    // The document keeps its margin on both sides inside the frame: contents 539 wide with a
    // margin of 4 leave 531 for text.
    int textAreaWidth() const
    {
        return field->contentsRect().width() - 2 * static_cast<int>(field->document()->documentMargin());
    }

    // A hidden word-wrapping field of the given width, as the print copy is.
    std::unique_ptr<QPlainTextEdit> field;
};

void LaidOutLinesTest::init()
{
    field = std::make_unique<QPlainTextEdit>();
    field->setGeometry(0, 0, 541, 89);
    // With both bars off, neither can take width from the text, which textAreaWidth relies on
    // since it subtracts only the margins.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    field->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void LaidOutLinesTest::storedLinesThatFitStayAsTheyAre_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    // The last line end closes the third line and must not add an empty fourth, while the empty
    // line in the middle is kept.
    QTest::newRow("a tab, an empty line, two spaces, a last line end")
        << QStringLiteral("\tone\n\ntwo  three\n")
        << QStringList{QStringLiteral("\tone"), QString(), QStringLiteral("two  three")};
    QTest::newRow("no line end") << QStringLiteral("no line end") << QStringList{QStringLiteral("no line end")};
}

void LaidOutLinesTest::storedLinesThatFitStayAsTheyAre()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    field->setPlainText(text);
    QCOMPARE(desktop::laidOutLines(*field), lines);
}

void LaidOutLinesTest::aLineTooWideForTheTextAreaBreaksBetweenWords()
{
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString line = words.join(QLatin1Char(' '));
    field->setPlainText(line + QStringLiteral("\nafter\n"));
    // Guards the test itself: were the line to fit in this font, nothing would wrap and the checks
    // below would prove nothing.
    QVERIFY(field->fontMetrics().horizontalAdvance(line) > textAreaWidth());

    const QStringList lines = desktop::laidOutLines(*field);
    QVERIFY(lines.size() >= 3);
    QCOMPARE(lines.last(), QStringLiteral("after"));
    const QStringList pieces = lines.mid(0, lines.size() - 1);
    QVERIFY(pieces.size() >= 2);
    // Whole words only, each piece within the text area, nothing lost.
    QCOMPARE(pieces.join(QLatin1Char(' ')), line);
    for (const QString& piece : pieces) {
        QVERIFY2(field->fontMetrics().horizontalAdvance(piece) <= textAreaWidth(), qPrintable(piece));
        // A break inside a word would leave a piece starting with the rest of it, such as "rd12".
        QVERIFY2(piece.startsWith(QLatin1String("word")), qPrintable(piece));
    }
}

QTEST_MAIN(LaidOutLinesTest)
#include "LaidOutLinesTest.moc"
