#include "desktop/startup/AfterFirstPaint.h"

#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace {

// A window that knows how often it has been drawn.
class DrawnWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QWidget::paintEvent(event);
    }
};

// Set once every zero timer queued before it has run.
class QueueDrained {
public:
    QueueDrained()
    {
        QTimer::singleShot(0, [flag = flag_] { *flag = true; });
    }
    bool operator()() const { return *flag_; }

private:
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

}  // namespace

class AfterFirstPaintTest : public QObject {
    Q_OBJECT

private slots:
    // The work runs once, after the window has been drawn, not while it is
    // being built nor again when it is drawn anew.
    void runsOnceAfterTheFirstPaint()
    {
        DrawnWindow window;
        window.resize(120, 80);
        int runs = 0;
        int paintsBeforeTheWork = -1;
        new desktop::AfterFirstPaint(&window, [&] {
            ++runs;
            paintsBeforeTheWork = window.paints;
        });
        const QueueDrained beforeShowing;
        QTRY_VERIFY(beforeShowing());
        QCOMPARE(runs, 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs, 1);
        QVERIFY(paintsBeforeTheWork >= 1);

        window.repaint();
        const QueueDrained afterRepaint;
        QTRY_VERIFY(afterRepaint());
        QCOMPARE(runs, 1);
    }

    // A window never shown never runs the work, which goes with the window.
    void aWindowNeverDrawnNeverRunsIt()
    {
        auto window = std::make_unique<DrawnWindow>();
        bool ran = false;
        const QPointer<QObject> watcher = new desktop::AfterFirstPaint(window.get(), [&ran] { ran = true; });
        const QueueDrained drained;
        QTRY_VERIFY(drained());
        QVERIFY(!ran);
        window.reset();
        QVERIFY(watcher.isNull());
        QVERIFY(!ran);
    }

    // Once it has run, the watcher is gone: the window keeps nothing of it.
    void leavesNothingBehind()
    {
        DrawnWindow window;
        window.resize(120, 80);
        bool ran = false;
        const QPointer<QObject> watcher = new desktop::AfterFirstPaint(&window, [&ran] { ran = true; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(ran);
        QTRY_VERIFY(watcher.isNull());
    }
};

QTEST_MAIN(AfterFirstPaintTest)
#include "AfterFirstPaintTest.moc"
