/*
 * Inspects a window the way a user meets it: which controls the Tab key reaches, what a screen
 * reader would call them, what lies on top and whether the text can be read. The readability check
 * grabs the window once, works out where each widget draws its text and measures the contrast in
 * those pixels. The checks that return lists sort them, so that tests can compare them directly.
 */
#include "WidgetProbe.h"

#include "desktop/forms/ClickLabel.h"

#include "Contrast.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QtGlobal>

#include <algorithm>
#include <map>

namespace testing_support {

// Ends the test run through qFatal, so a caller never goes on with a child that is not there.
void missingChild(const QObject& root, const QString& name, const char* kind)
{
    qFatal("no %s named \"%s\" inside %s \"%s\"", kind, qPrintable(name), root.metaObject()->className(),
           qPrintable(root.objectName()));
}

bool isOnTopAt(const QWidget& window, const QWidget& panel, QPoint point)
{
    // childAt takes window coordinates and gives the innermost visible child, so a control inside
    // the panel counts as the panel. It is null where there is only the window itself.
    const QWidget* shown = window.childAt(point);
    return shown != nullptr && (shown == &panel || panel.isAncestorOf(shown));
}

bool saveScreenshot(QWidget& window, const QString& name)
{
    const QString directory = QStringLiteral(SCREENSHOT_DIR);
    return QDir().mkpath(directory) && window.grab().save(directory + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Reports controls that take the focus but have no accessible name, or share one. With two fields
// both called "Path", the result has one line that joins their object names.
QStringList indistinctControls(const QWidget& window)
{
    QStringList problems;
    QHash<QString, QStringList> named;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // isVisibleTo asks whether a control would show if the window did, so the window need not
        // be on screen. The last test leaves out controls that belong to a separate window, such
        // as a child dialog.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&window) || control->window() != &window)
            continue;
        // A control whose focus goes to another one (a spin box's text) is
        // that one's part.
        if (control->focusProxy() != nullptr)
            continue;
        // May be null for a widget without accessibility support; that counts as having no name.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty())
            problems << control->objectName() + QStringLiteral(" (") + control->metaObject()->className()
                            + QStringLiteral(") has no accessible name");
        else
            named[name] << control->objectName();
    }
    for (auto entry = named.cbegin(); entry != named.cend(); ++entry) {
        if (entry.value().size() > 1)
            problems << entry.value().join(QStringLiteral(", ")) + QStringLiteral(" are all called \"") + entry.key()
                            + QLatin1Char('"');
    }
    // The hash gives its entries in no fixed order.
    problems.sort();
    return problems;
}

void pressKey(QWidget& window, Qt::Key key)
{
    // With no focus anywhere the window gets the key, which lets Tab start from nothing.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : &window, key);
}

QStringList controlsReachedByTab(QWidget& window)
{
    QStringList reached;
    // A bound in place of a test for having come full circle: 10 child widgets give 22 presses,
    // about two rounds even if each one took a stop. Repeats are dropped below.
    const int presses = 2 * static_cast<int>(window.findChildren<QWidget*>().size()) + 2;
    for (int press = 0; press < presses; ++press) {
        pressKey(window, Qt::Key_Tab);
        // A panel may hold the focus between controls; only controls count.
        const QWidget* focused = QApplication::focusWidget();
        if (focused && (focused->focusPolicy() & Qt::TabFocus) && !reached.contains(focused->objectName()))
            reached << focused->objectName();
    }
    reached.sort();
    return reached;
}

bool tabTo(QWidget& window, const QString& name)
{
    const int presses = 2 * static_cast<int>(window.findChildren<QWidget*>().size()) + 2;
    for (int press = 0; press < presses; ++press) {
        // Looked at before the key is pressed, so a control that already has the focus is found
        // without moving it.
        if (const QWidget* focused = QApplication::focusWidget(); focused && focused->objectName() == name)
            return true;
        pressKey(window, Qt::Key_Tab);
    }
    return false;
}

// Takes the commonest colour along the area's edge as the background, then returns the highest
// contrast any pixel has with it. Smoothed letter edges blend into the background and score low,
// so the highest value stands for the solid strokes. An area outside the image gives 0, below any
// real ratio.
double sampledTextContrast(const QImage& image, const QRect& textArea)
{
    const QRect area = textArea & image.rect();
    if (area.isEmpty())
        return 0;
    const auto rgbAt = [&image](int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        return Rgb{colour.red(), colour.green(), colour.blue()};
    };
    // Corner pixels are counted twice, which hardly matters for finding the commonest colour.
    std::map<QRgb, int> edgeCounts;
    for (int x = area.left(); x <= area.right(); ++x) {
        ++edgeCounts[image.pixel(x, area.top())];
        ++edgeCounts[image.pixel(x, area.bottom())];
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        ++edgeCounts[image.pixel(area.left(), y)];
        ++edgeCounts[image.pixel(area.right(), y)];
    }
    const QColor groundColour(
        std::max_element(edgeCounts.begin(), edgeCounts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first);
    const Rgb ground{groundColour.red(), groundColour.green(), groundColour.blue()};
    // The ratio of a colour to itself, which is the result when the area is one flat colour.
    double most = 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            most = std::max(most, contrastRatio(rgbAt(x, y), ground));
    }
    return most;
}

namespace {

// Where a widget that draws its line as a label does puts that line.
QRect itemTextArea(const QWidget& widget, Qt::Alignment alignment, const QString& text)
{
    return widget.style()->itemTextRect(widget.fontMetrics(), widget.contentsRect(), alignment, widget.isEnabled(),
                                        text);
}

}  // namespace

// Gives the text's rectangle in window coordinates, or an empty one for a widget of another kind
// or without text. Measuring the text and not the whole widget keeps borders and frames out of the
// contrast sample.
QRect textArea(const QWidget& window, const QWidget& widget)
{
    QRect local;
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && !label->text().isEmpty()) {
        local = itemTextArea(*label, label->alignment(), label->text());
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&widget); box && !box->title().isEmpty()) {
        // Filled in by hand because the group box's own method for it is protected. The style
        // needs the title and its alignment to place the label.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        option.textAlignment = box->alignment();
        option.lineWidth = 1;
        local = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    } else if (const auto* field = qobject_cast<const QLineEdit*>(&widget); field && !field->text().isEmpty()) {
        // Leaves room for the frame: a 100 by 20 field gives 92 by 14 inside. Text 30 wide then
        // gives a 30 by 14 area, and longer text is cut off at 92.
        const QRect inside = field->rect().adjusted(4, 3, -4, -3);
        local = QRect(inside.topLeft(),
                      QSize(std::min(inside.width(), field->fontMetrics().horizontalAdvance(field->text())),
                            inside.height()));
    } else if (const auto* caption = qobject_cast<const desktop::ClickLabel*>(&widget);
               caption && !caption->text().isEmpty()) {
        local = itemTextArea(*caption, caption->alignment(), caption->text());
    }
    if (local.isEmpty())
        return {};
    const QPoint origin = widget.mapTo(&window, QPoint(0, 0));
    // Text too long for its widget is clipped to it, so that a neighbour's pixels are not
    // measured.
    return local.translated(origin) & widget.rect().translated(origin);
}

QPalette darkPalette()
{
    const QColor face(53, 53, 53);
    const QColor field(35, 35, 35);
    const QColor text(238, 238, 236);
    // This constructor derives a whole palette from one colour, which covers the roles not set
    // below.
    QPalette dark(face);
    // Active and inactive get the same colours, so a check does not depend on whether the window
    // has the focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, face);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, field);
        dark.setColor(group, QPalette::AlternateBase, face);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, face);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::ToolTipBase, field);
        dark.setColor(group, QPalette::ToolTipText, text);
        dark.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return dark;
}

// Returns one entry for each visible text under the contrast limit, with its object name and
// ratio, apart from the exempt names.
QStringList unreadableTexts(QWidget& window, const QStringList& exempt)
{
    const QImage image = window.grab().toImage();
    QStringList unreadable;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || exempt.contains(widget->objectName()))
            continue;
        const QRect area = textArea(window, *widget);
        if (area.isEmpty())
            continue;
        // Only what the user sees: the text's middle is not under another panel.
        const QWidget* shown = window.childAt(area.center());
        // The middle may belong to the widget, to a child of it or to a parent. The parent counts
        // because childAt passes over widgets that let the mouse through.
        if (shown != widget && !widget->isAncestorOf(shown) && !(shown && shown->isAncestorOf(widget)))
            continue;
        const double ratio = sampledTextContrast(image, area);
        // Compared before rounding, so 4.498 is reported although it prints as "4.50:1"; exactly
        // 4.5 passes.
        if (ratio < readableContrast)
            unreadable << QStringLiteral("%1 %2:1").arg(widget->objectName()).arg(ratio, 0, 'f', 2);
    }
    unreadable.sort();
    return unreadable;
}

}  // namespace testing_support
