#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace desktop {

// The printer as a text device: lines written one below the other from the
// top-left corner of the printable area (the painter's device), with no margin
// of its own. A line is as high as its text plus 2 device pixels; an empty
// line advances by the font's character height. A tab advances to the next
// multiple of eight average character widths. A line wider than the printable
// width is broken after the last character that fits and goes on below. A new
// page starts when the next line would not fit on the current one.
class PrinterTextDevice {
public:
    // Starts a new page on the device; false when it could not.
    using NewPage = std::function<bool()>;

    // A piece of text as it was drawn: its page (from 0) and the top-left
    // corner of its line box in device pixels.
    struct Placement {
        int page = 0;
        QPoint position;
        QString text;
    };

    // The painter must be active on the device that is printed on.
    PrinterTextDevice(QPainter& painter, const QFont& font, NewPage newPage);

    // Writes the line and ends it with a line break; false when a page it
    // needed could not be started (nothing more is written then).
    bool writeLine(const QString& line);

    const std::vector<Placement>& placements() const { return placements_; }
    int lineHeight() const { return metrics_.height() + 2; }
    int emptyLineHeight() const { return metrics_.height(); }
    int tabWidth() const { return 8 * metrics_.averageCharWidth(); }

private:
    bool startLine(int height);
    void draw(const QString& text, int x);

    QPainter& painter_;
    QFont font_;
    QFontMetrics metrics_;
    NewPage newPage_;
    int width_;
    int height_;
    int page_ = 0;
    int y_ = 0;
    std::vector<Placement> placements_;
};

}  // namespace desktop
