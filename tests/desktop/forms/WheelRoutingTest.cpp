/*
 * Checks that over a routed panel wheel turns go to the control with the focus, and that elsewhere
 * they act on what lies under the pointer. Each test and data row gets a new window from init,
 * with the routing attached and one box's notch handlers registered. Turns are sent as synthetic
 * wheel events, and the results are read from the scroll bars and the spin box. The handlers move
 * the box by a fixed distance, so its end positions can be stated exactly.
 */
#include "desktop/forms/WheelRouting.h"

#include "WidgetProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using testing_support::child;

namespace {

// One turn of the wheel, delivered where the pointer is, as the system delivers it.
void turnWheel(QWidget* under, int turn)
{
    const QPointF at = QRectF(under->rect()).center();
    // The null point is the pixel delta, so the turn is carried by the angle delta alone, on its
    // vertical axis.
    QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // sendEvent delivers at once and passes through the application's event filters, so the
    // effects of a turn can be read as soon as this returns.
    QApplication::sendEvent(under, &wheel);
}

}  // namespace

// A window with a routed panel holding a text box (which scrolls 20 pixels a
// notch), a field inside the box, a field and a spin box beside it; and, not
// routed, a second box and a field.
class WheelRoutingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    desktop::WheelRouting* routing = nullptr;

    QScrollBar* position(const char* box) const
    {
        return child<QScrollArea>(*window, QString::fromLatin1(box))->verticalScrollBar();
    }

    static QScrollArea* makeBox(QWidget* parent, const char* name, const QRect& geometry)
    {
        auto* box = new QScrollArea(parent);
        box->setObjectName(QLatin1String(name));
        box->setGeometry(geometry);
        auto* content = new QWidget;
        // The content is 1000 high in boxes 300 high, which gives the vertical bar a range to move
        // in. Being 30 narrower than the box, it leaves room for that bar.
        content->setFixedSize(geometry.width() - 30, 1000);
        // The scroll area takes ownership of the content, which is why nothing here deletes it.
        box->setWidget(content);
        return box;
    }

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        auto* panel = new QWidget(window.get());
        panel->setObjectName(QStringLiteral("Panel"));
        panel->setGeometry(0, 0, 300, 400);
        panel->setFocusPolicy(Qt::StrongFocus);
        QScrollArea* box = makeBox(panel, "Box", {10, 10, 200, 300});
        auto* inside = new QLineEdit(box->widget());
        inside->setObjectName(QStringLiteral("Inside"));
        inside->setGeometry(10, 10, 100, 24);
        auto* beside = new QLineEdit(panel);
        beside->setObjectName(QStringLiteral("Beside"));
        beside->setGeometry(10, 320, 100, 24);
        auto* spin = new QSpinBox(panel);
        spin->setObjectName(QStringLiteral("Spin"));
        spin->setGeometry(120, 320, 60, 24);
        spin->setRange(0, 100);
        // Starts in the middle of its range, so a stray turn in either direction would change the
        // value.
        spin->setValue(50);
        makeBox(window.get(), "Elsewhere", {310, 10, 200, 300});
        auto* outside = new QLineEdit(window.get());
        outside->setObjectName(QStringLiteral("Outside"));
        outside->setGeometry(310, 320, 100, 24);

        routing = new desktop::WheelRouting(window.get());
        routing->routeOver(panel);
        // The first function runs for notches up and lowers the scroll position, the second for
        // notches down and raises it. setValue keeps the position within the bar's range, so
        // neither needs a limit of its own.
        routing->handleNotches(
            box, [box] { box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() - desktop::WheelRouting::notchDistance); },
            [box] { box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() + desktop::WheelRouting::notchDistance); });
        window->show();
        // The window is shown before any test body runs, so the scroll areas have been laid out
        // and their bars have their ranges.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // Turns of 120 are whole notches: positive away from the user, which
    // scrolls up. Each row: where the focus is, what the pointer is over, the
    // turns, and where the box and the spin box end.
    void turnsFollowTheFocus_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("under");
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<int>("boxPosition");
        QTest::addColumn<int>("spinValue");
        const QList<int> down3 = {-120, -240};
        // Turns of -120 and -240 are three notches down, and 3 * 20 moves the box from 0 to 60.
        QTest::newRow("focus on the box, pointer over it") << "Box" << "Box" << down3 << 60 << 50;
        QTest::newRow("focus inside the box") << "Inside" << "Box" << down3 << 60 << 50;
        QTest::newRow("focus on the box, pointer elsewhere on the panel") << "Box" << "Beside" << down3 << 60 << 50;
        // Three notches down reach 60 and one up goes back to 40.
        QTest::newRow("down then up") << "Box" << "Box" << QList<int>{-360, 120} << 40 << 50;
        // -60, -30 and -30 add up to one notch, which scrolls to 20; the last -60 is only half a
        // notch and moves nothing yet.
        QTest::newRow("fine wheel: parts add up to a notch") << "Box" << "Box" << QList<int>{-60, -30, -30, -60} << 20 << 50;
        // One notch down reaches 20; five up would lead to -80, and the bar holds at 0.
        QTest::newRow("the box stops at its top") << "Box" << "Box" << QList<int>{-120, 600} << 0 << 50;
        // In this row and those below the box starts at 100 and must still be there at the end,
        // although the pointer is over it.
        QTest::newRow("focus on the panel: the box under the pointer stays")
            << "Panel" << "Box" << down3 << 100 << 50;
        QTest::newRow("focus on a field beside it") << "Beside" << "Box" << down3 << 100 << 50;
        // Two single notches up take the spin box from 50 to 52.
        QTest::newRow("focus on the spin box: it takes the turns") << "Spin" << "Box" << QList<int>{120, 120} << 100 << 52;
    }

    void turnsFollowTheFocus()
    {
        QFETCH(QString, focus);
        QFETCH(QString, under);
        QFETCH(QList<int>, turns);
        QFETCH(int, boxPosition);
        QFETCH(int, spinValue);
        // Started part way down, so a turn either way would show.
        position("Box")->setValue(focus == QLatin1String("Box") || focus == QLatin1String("Inside") ? 0 : 100);
        child<QWidget>(*window, focus)->setFocus();
        // focusWidget gives the window's own focus child even when the window is not the active
        // one, so the check does not depend on the desktop activating it.
        QCOMPARE(window->focusWidget(), child<QWidget>(*window, focus));
        QWidget* pointer = child<QWidget>(*window, under);
        // The viewport covers the inside of a scroll area and is what the pointer is really over
        // there, so the event has to start from it.
        if (auto* area = qobject_cast<QScrollArea*>(pointer))
            pointer = area->viewport();
        for (const int turn : turns)
            turnWheel(pointer, turn);
        QCOMPARE(position("Box")->value(), boxPosition);
        QCOMPARE(child<QSpinBox>(*window, QStringLiteral("Spin"))->value(), spinValue);
    }

    void outsideTheRoutedAreasTheControlUnderThePointerScrolls()
    {
        child<QWidget>(*window, QStringLiteral("Outside"))->setFocus();
        QScrollArea* elsewhere = child<QScrollArea>(*window, QStringLiteral("Elsewhere"));
        turnWheel(elsewhere->viewport(), -120);
        // Only movement is checked: here the scroll area handles the wheel itself, and its
        // distance per notch depends on Qt's settings, not on notchDistance.
        QVERIFY(position("Elsewhere")->value() > 0);
        QCOMPARE(position("Box")->value(), 0);
    }

    void turnsInAnotherWindowAreLeftAlone()
    {
        QWidget other;
        QScrollArea* box = makeBox(&other, "OtherBox", {0, 0, 200, 300});
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // The focus is on the routed box of the first window, so a routing that ignored which
        // window the turn came from would scroll that box.
        child<QWidget>(*window, QStringLiteral("Box"))->setFocus();
        turnWheel(box->viewport(), -120);
        QVERIFY(box->verticalScrollBar()->value() > 0);
        QCOMPARE(position("Box")->value(), 0);
    }
};

QTEST_MAIN(WheelRoutingTest)
#include "WheelRoutingTest.moc"
