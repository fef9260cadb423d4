/*
 * Checks the window probes against real widgets whose geometry and colours are known in advance.
 * One window with two overlapping panels is built once and shared by the lookup, stacking and
 * screenshot tests, so a test that changes it has to put it back. The contrast test builds a fresh
 * window for each row instead. The slots ending in _data fill the tables from which the slot of
 * the same name fetches one row per run.
 */
#include "WidgetProbe.h"

#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using testing_support::child;
using testing_support::isOnTopAt;
using testing_support::saveScreenshot;

// A window of two panels that overlap in the middle, the second on top.
class WidgetProbeTest : public QObject {
    Q_OBJECT

private:
    QWidget window;
    // Both panels belong to the window as its children; these pointers only refer to them.
    QFrame* below = nullptr;
    QFrame* above = nullptr;

private slots:
    void initTestCase()
    {
        window.resize(300, 200);
        below = new QFrame(&window);
        below->setObjectName(QStringLiteral("Below"));
        below->setGeometry(0, 0, 200, 200);
        auto* caption = new QLabel(QStringLiteral("under"), below);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setGeometry(10, 10, 80, 20);
        // Created after its sibling, so it is stacked above it. They share x from 100 to 199,
        // which is where the overlap row's point (150, 100) falls.
        above = new QFrame(&window);
        above->setObjectName(QStringLiteral("Above"));
        above->setGeometry(100, 0, 200, 200);
        auto* button = new QPushButton(QStringLiteral("over"), above);
        button->setObjectName(QStringLiteral("Button"));
        // Relative to the panel: in the window the button starts at (110, 150), so the point (120,
        // 160) hits it.
        button->setGeometry(10, 150, 80, 30);
    }

    void childFindsByKindAndName()
    {
        QCOMPARE(child<QFrame>(window, QStringLiteral("Below")), below);
        QCOMPARE(child<QLabel>(window, QStringLiteral("Caption"))->text(), QStringLiteral("under"));
        QCOMPARE(child<QPushButton>(*above, QStringLiteral("Button"))->text(), QStringLiteral("over"));
        // Any widget: the kind only narrows the search.
        QCOMPARE(child<QWidget>(window, QStringLiteral("Above")), above);
    }

    // The contrast of a caption, sampled from what the window shows.
    void unreadableTextsAreFound_data()
    {
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<bool>("readable");
        QTest::newRow("black on silver") << QColor(0, 0, 0) << QColor(192, 192, 192) << true;
        QTest::newRow("white on navy") << QColor(255, 255, 255) << QColor(0, 0, 128) << true;
        // About 1.6:1, well under the 4.5:1 limit, while black on the same silver gives about
        // 11.5:1.
        QTest::newRow("light grey on silver") << QColor(238, 238, 236) << QColor(192, 192, 192) << false;
        QTest::newRow("navy on a dark face") << QColor(0, 0, 128) << QColor(53, 53, 53) << false;
    }

    void unreadableTextsAreFound()
    {
        QFETCH(QColor, text);
        QFETCH(QColor, ground);
        QFETCH(bool, readable);
        QWidget sample;
        sample.resize(220, 60);
        auto* caption = new QLabel(QStringLiteral("Param1 Readable"), &sample);
        caption->setObjectName(QStringLiteral("Caption"));
        caption->setGeometry(10, 10, 200, 30);
        QPalette colours = caption->palette();
        colours.setColor(QPalette::WindowText, text);
        colours.setColor(QPalette::Window, ground);
        caption->setPalette(colours);
        // A label does not paint its own background by default; without this the row's ground
        // colour would not be in the image.
        caption->setAutoFillBackground(true);
        sample.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sample));
        const QStringList found = testing_support::unreadableTexts(sample, {});
        QVERIFY2(found.isEmpty() == readable, qPrintable(found.join(QLatin1Char(' '))));
        // Exempting the only caption must leave nothing to report, whichever row runs.
        QVERIFY(testing_support::unreadableTexts(sample, {QStringLiteral("Caption")}).isEmpty());
    }

    void onTopAt_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("belowOnTop");
        QTest::addColumn<bool>("aboveOnTop");
        QTest::newRow("only the lower panel") << QPoint(50, 100) << true << false;
        QTest::newRow("a caption of the lower panel") << QPoint(20, 15) << true << false;
        QTest::newRow("where they overlap") << QPoint(150, 100) << false << true;
        QTest::newRow("a button of the upper panel") << QPoint(120, 160) << false << true;
        QTest::newRow("outside the window") << QPoint(400, 100) << false << false;
    }

    void onTopAt()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, belowOnTop);
        QFETCH(bool, aboveOnTop);
        QCOMPARE(isOnTopAt(window, *below, point), belowOnTop);
        QCOMPARE(isOnTopAt(window, *above, point), aboveOnTop);
    }

    void hiddenPanelIsNotOnTop()
    {
        above->hide();
        QVERIFY(isOnTopAt(window, *below, QPoint(150, 100)));
        QVERIFY(!isOnTopAt(window, *above, QPoint(150, 100)));
        // Restores the shared window for the slot that runs next.
        above->show();
    }

    void screenshotIsWhatTheWindowShows()
    {
        const QString file = QStringLiteral(SCREENSHOT_DIR "/widget-probe.png");
        // A picture left by an earlier run must not satisfy the comparison below.
        QFile::remove(file);
        QVERIFY(saveScreenshot(window, QStringLiteral("widget-probe")));
        const QImage saved(file);
        QCOMPARE(saved.size(), window.grab().size());
        // Images of different pixel formats do not compare equal, so both are brought to one
        // format first.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

// Creates the application before the test object, whose QWidget member cannot be constructed
// without one.
QTEST_MAIN(WidgetProbeTest)
#include "WidgetProbeTest.moc"
