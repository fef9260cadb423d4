/*
 * Draws a one-line caption that can be pressed, and routes mouse, keyboard and screen reader
 * presses through click, which emits clicked. Changing the text or the alignment schedules a
 * repaint, and a new text also makes the layout ask for the size again. The accessible interface
 * comes from a factory that the first label constructed installs for the whole process.
 */
#include "desktop/forms/ClickLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace desktop {

namespace {

// What a screen reader is told of the label: a button named by its
// accessible name (or else its caption) that can be pressed.
class ClickLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickLabelAccessible(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = static_cast<const ClickLabel*>(widget())->text();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            // A disabled label ignores the press but still counts the action as handled.
            if (widget()->isEnabled())
                static_cast<ClickLabel*>(widget())->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* clickLabelAccessible(const QString& className, QObject* object)
{
    // The name must match the meta-object's, namespace included. A null answer lets Qt try its
    // other factories.
    if (className == QLatin1String("desktop::ClickLabel") && object->isWidgetType())
        return new ClickLabelAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

}  // namespace

ClickLabel::ClickLabel(QWidget* parent) : QWidget(parent)
{
    // The initializer of a local static runs once, so many labels still install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(clickLabelAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::StrongFocus);
}

void ClickLabel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    updateGeometry();
    update();
    // Without an accessible name of its own the label is announced by its caption, so a new
    // caption is a new name.
    if (accessibleName().isEmpty()) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void ClickLabel::setAlignment(Qt::Alignment alignment)
{
    alignment_ = alignment;
    update();
}

QSize ClickLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text_), metrics.height()};
}

void ClickLabel::click()
{
    emit clicked();
}

void ClickLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepting keeps the press from the parent and makes this widget receive the matching
    // release, even outside its area.
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Dragging off the label before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void ClickLabel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A held key sends repeats: only the first press clicks, but the repeats are accepted too,
        // so that they do not reach the parent.
        if (!event->isAutoRepeat())
            click();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ClickLabel::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    // visualAlignment swaps left and right in a right-to-left layout.
    painter.drawItemText(contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment_), palette(),
                         isEnabled(), text_, foregroundRole());
    if (!hasFocus())
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

}  // namespace desktop
