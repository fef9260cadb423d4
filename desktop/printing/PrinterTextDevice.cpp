#include "desktop/printing/PrinterTextDevice.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTextBoundaryFinder>

namespace desktop {

namespace {

// The line split into characters as the reader sees them (a base letter with
// its accents, a surrogate pair), so a break never falls inside one.
std::vector<QString> characters(const QString& line)
{
    std::vector<QString> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            result.push_back(line.mid(start, end - start));
        start = end;
    }
    return result;
}

}  // namespace

PrinterTextDevice::PrinterTextDevice(QPainter& painter, const QFont& font, NewPage newPage)
    : painter_(painter),
      font_(font, painter.device()),
      metrics_(font_, painter.device()),
      newPage_(std::move(newPage)),
      width_(painter.device()->width()),
      height_(painter.device()->height())
{
    painter_.setFont(font_);
}

bool PrinterTextDevice::startLine(int height)
{
    if (y_ > 0 && y_ + height > height_) {
        if (!newPage_())
            return false;
        ++page_;
        y_ = 0;
    }
    return true;
}

void PrinterTextDevice::draw(const QString& text, int x)
{
    if (text.isEmpty())
        return;
    painter_.drawText(QPoint(x, y_ + metrics_.ascent()), text);
    placements_.push_back({page_, QPoint(x, y_), text});
}

bool PrinterTextDevice::writeLine(const QString& line)
{
    if (line.isEmpty()) {
        if (!startLine(emptyLineHeight()))
            return false;
        y_ += emptyLineHeight();
        return true;
    }

    if (!startLine(lineHeight()))
        return false;
    // x is where the pending run starts; the run is drawn in one piece so the
    // font's own spacing between its characters holds.
    int x = 0;
    QString run;
    bool lineHasText = false;
    const auto breakLine = [&]() {
        draw(run, x);
        run.clear();
        x = 0;
        lineHasText = false;
        y_ += lineHeight();
        return startLine(lineHeight());
    };
    for (const QString& character : characters(line)) {
        if (character == QLatin1String("\t")) {
            const int end = x + metrics_.horizontalAdvance(run);
            draw(run, x);
            run.clear();
            x = (end / tabWidth() + 1) * tabWidth();
            lineHasText = true;
            if (x >= width_ && !breakLine())
                return false;
            continue;
        }
        const bool somethingBefore = lineHasText || !run.isEmpty();
        if (somethingBefore && x + metrics_.horizontalAdvance(run + character) > width_) {
            if (!breakLine())
                return false;
        }
        run += character;
        lineHasText = true;
    }
    draw(run, x);
    y_ += lineHeight();
    return true;
}

}  // namespace desktop
