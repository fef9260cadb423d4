/*
 * Places boxes of text at positions the caller gives, on a content widget of fixed size inside a
 * vertical scroll area. The constructor sizes the content and puts the closing label at its foot;
 * addBox then adds to it, numbering the part names from two running counters. Nothing here
 * measures the text, so the caller has to choose tops and heights that hold the wrapped lines and
 * stay clear of the closing label.
 */
#include "test_caller/ui/TextScrollBox.h"

#include "desktop/forms/FormBuilder.h"
#include "desktop/forms/NamedColours.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using namespace desktop::colours;

constexpr int boxMargin = 8;
constexpr int endLabelHeight = 20;
constexpr int endLabelGap = 8;

QString numbered(const QString& prefix, const char* part, int number)
{
    // The number is padded to two digits: prefix Help, part Txt and number 3 give xHelpTxt03.
    return QStringLiteral("x%1%2%3").arg(prefix, QLatin1String(part)).arg(number, 2, 10, QLatin1Char('0'));
}

// A line of the text: shown exactly as written, wrapped at the box's width.
QLabel* makeTextLabel(QWidget* parent, const QString& name, const QString& text)
{
    QLabel* label = desktop::makeLabel(parent, {.name = name, .text = text});
    label->setWordWrap(true);
    return label;
}

}  // namespace

TextScrollBox::TextScrollBox(QWidget* parent, const QString& name, const QString& prefix, const QRect& geometry,
                             const QColor& colour, int contentHeight)
    : QScrollArea(parent), content_(new QWidget), prefix_(prefix)
{
    setObjectName(name);
    setGeometry(geometry);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The text is read, never typed into: neither the box nor its scroll bar
    // takes the keyboard focus, so the wheel's notches never reach it either.
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);

    // Leaves room for the frame on both sides and for the scroll bar, since the horizontal bar is
    // off and could not bring a wider content into view.
    const int contentWidth = geometry.width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    content_->setFixedSize(contentWidth, contentHeight);
    desktop::setColours(content_, {.text = white, .background = colour});
    setWidget(content_);

    QFont bold;
    bold.setBold(true);
    // Placed from the bottom up: in a content 1040 high its top is at 1040 - 8 - 20 = 1012.
    desktop::makeLabel(content_, {.name = QStringLiteral("x%1End").arg(prefix_),
                                   .text = QStringLiteral("**  END  **"),
                                   .rect = {boxMargin, contentHeight - endLabelGap - endLabelHeight,
                                            contentWidth - 2 * boxMargin, endLabelHeight},
                                   .font = bold,
                                   .alignment = Qt::AlignCenter});
}

QFrame* TextScrollBox::addBox(const test_caller::PanelTextBox& text, int top, int height)
{
    QFrame* box = desktop::makePanel(content_,
                                      {.name = numbered(prefix_, "Box", ++boxCount_),
                                       .rect = {boxMargin, top, content_->width() - 2 * boxMargin, height},
                                       .colours = {.text = black, .background = silver}},
                                      QFrame::Panel | QFrame::Sunken);

    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(10, 6, 10, 6);
    lines->setSpacing(5);
    QLabel* heading = makeTextLabel(box, numbered(prefix_, "Head", boxCount_), QString::fromUtf8(text.heading));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    heading->setFont(bold);
    desktop::setColours(heading, {.text = navy});
    lines->addWidget(heading);
    // textCount_ runs on from box to box, so that paragraph names stay unique within the whole
    // content.
    for (const std::string& paragraph : text.paragraphs)
        lines->addWidget(makeTextLabel(box, numbered(prefix_, "Txt", ++textCount_), QString::fromUtf8(paragraph)));
    // The stretch takes the spare height and keeps the lines together at the top of the box.
    lines->addStretch();
    return box;
}

void TextScrollBox::scrollTo(int offset)
{
    verticalScrollBar()->setValue(offset);
}

void TextScrollBox::scrollBy(int distance)
{
    // The scroll bar limits the sum to its own range, so scrolling past either end stops there.
    verticalScrollBar()->setValue(verticalScrollBar()->value() + distance);
}
