/*
 * Checks that laidOutLines() returns a text field's content as the lines the field lays out: a
 * stored line that fits comes back unchanged, and one that is too wide comes back as several
 * pieces. The fixture sets the field's size and wrapping but does not show it, so the layout has
 * to follow from those settings alone.
 */
#include "platform/FieldLines.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace {

// A hidden word-wrapping field of the given width, as the print copy is.
class HiddenField : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.setGeometry(0, 0, 541, 89);
        field.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field.setLineWrapMode(QPlainTextEdit::WidgetWidth);
        field.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    int textAreaWidth() const
    {
        // The document keeps its margin on the left and on the right, so it comes off twice.
        return field.contentsRect().width() - 2 * static_cast<int>(field.document()->documentMargin());
    }

    QPlainTextEdit field;
};

TEST_F(HiddenField, StoredLinesThatFitStayAsTheyAre)
{
    field.setPlainText(QStringLiteral("\tone\n\ntwo  three\n"));
    // The last newline ends "two  three" and adds no fourth, empty line; the tab and the double
    // space are kept.
    EXPECT_EQ(platform::laidOutLines(field),
              (QStringList{QStringLiteral("\tone"), QString(), QStringLiteral("two  three")}));

    field.setPlainText(QStringLiteral("no line end"));
    EXPECT_EQ(platform::laidOutLines(field), QStringList{QStringLiteral("no line end")});
}

TEST_F(HiddenField, ALineTooWideForTheTextAreaBreaksBetweenWords)
{
    QStringList words;
    for (int i = 0; i < 40; ++i)
        words << QStringLiteral("word%1").arg(i);
    const QString line = words.join(QLatin1Char(' '));
    field.setPlainText(line + QStringLiteral("\nafter\n"));
    // Unless the line really is too wide, the checks below would say nothing about wrapping.
    ASSERT_GT(field.fontMetrics().horizontalAdvance(line), textAreaWidth());

    const QStringList lines = platform::laidOutLines(field);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.last(), QStringLiteral("after"));
    const QStringList pieces = lines.mid(0, lines.size() - 1);
    EXPECT_GE(pieces.size(), 2);
    // Whole words only, each piece within the text area, nothing lost.
    EXPECT_EQ(pieces.join(QLatin1Char(' ')), line);
    for (const QString& piece : pieces) {
        EXPECT_LE(field.fontMetrics().horizontalAdvance(piece), textAreaWidth()) << piece.toStdString();
        EXPECT_TRUE(piece.startsWith(QLatin1String("word"))) << piece.toStdString();
    }
}

}  // namespace
