#pragma once

#include "test_caller/model/PanelText.h"

#include <QScrollArea>

class QColor;
class QFrame;
class QString;

// A long text laid out as boxes of labels in a box that scrolls vertically,
// with a closing "**  END  **" label at the bottom of its content.
class TextScrollBox : public QScrollArea {
public:
    // prefix names the decorative parts: x<prefix>Box01, x<prefix>Head01,
    // x<prefix>Txt01 and so on, and x<prefix>End.
    TextScrollBox(QWidget* parent, const QString& name, const QString& prefix, const QRect& geometry,
                  const QColor& colour, int contentHeight);

    // Adds the next box at top, of the given height, across the content.
    QFrame* addBox(const test_caller::PanelTextBox& text, int top, int height);

    // Scrolls the content so that offset is at the top of the view.
    void scrollTo(int offset);
    void scrollBy(int distance);

private:
    QWidget* content_;
    QString prefix_;
    int boxCount_ = 0;
    int textCount_ = 0;
};
