#include "desktop/forms/LaidOutLines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace desktop {

QStringList laidOutLines(const QPlainTextEdit& field)
{
    const QTextDocument& document = *field.document();
    // The text area: the field less its frame and the document's margins
    // (the field shows no scroll bars of its own).
    const qreal width = field.contentsRect().width() - 2 * document.documentMargin();
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(field.lineWrapMode() == QPlainTextEdit::NoWrap ? QTextOption::NoWrap
                                                                       : field.wordWrapMode());
    option.setTabStopDistance(field.tabStopDistance());

    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The last block after a final line end is no line of its own.
        if (!block.next().isValid() && block.text().isEmpty() && block != document.begin())
            break;
        const QString text = block.text();
        QTextLayout layout(text, field.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
            line.setLineWidth(width);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            QString piece = text.mid(line.textStart(), line.textLength());
            if (i + 1 < layout.lineCount()) {
                while (piece.endsWith(QLatin1Char(' ')))
                    piece.chop(1);
            }
            lines.append(piece);
        }
        if (layout.lineCount() == 0)
            lines.append(QString());
    }
    return lines;
}

}  // namespace desktop
