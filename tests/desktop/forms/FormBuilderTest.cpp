/*
 * Builds labels, panels, buttons and dialogs with the form helpers and reads the results back from
 * the Qt widgets. The helpers take their settings as named fields, and several tests leave some
 * out to pin the defaults. The caption, dialog and colour tests also cover behaviour that plain
 * getters don't show: pixels drawn, deletion on closing, and which palette roles change. The
 * remaining tests deal with fonts, the conversion between local 8-bit text and QString, and
 * centring on the screen. Every test makes its own widgets, so none depends on another having run.
 */
#include "desktop/forms/ClickLabel.h"
#include "desktop/forms/FormBuilder.h"
#include "desktop/forms/Local8BitText.h"
#include "desktop/forms/NamedColours.h"
#include "desktop/forms/SystemFont.h"

#include "WidgetProbe.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>

#include <array>

using namespace desktop::colours;
using testing_support::child;

class FormBuilderTest : public QObject {
    Q_OBJECT

private slots:
    void labelsFromATable()
    {
        QWidget panel;
        // The first row gives only a name, text and place, so its label shows the defaults: left
        // and vertically centred, no filled background, the panel's font. The second row sets
        // every one of these, and its text holds a tag, an ampersand and quotes, which a label
        // guessing at the format would alter.
        const std::array labels{
            desktop::Control{.name = QStringLiteral("xTxt01"), .text = QStringLiteral("Prog to call :"),
                              .rect = {8, 6, 120, 20}},
            desktop::Control{.name = QStringLiteral("xTxt02"), .text = QStringLiteral("<b>& \"x\"</b>"),
                              .rect = {130, 6, 266, 20}, .colours = {.text = navy, .background = cream},
                              .font = desktop::pixelFont(16, true), .alignment = Qt::AlignCenter},
        };
        desktop::makeLabels(&panel, labels);

        auto* plain = child<QLabel>(panel, QStringLiteral("xTxt01"));
        QCOMPARE(plain->text(), QStringLiteral("Prog to call :"));
        QCOMPARE(plain->geometry(), QRect(8, 6, 120, 20));
        QCOMPARE(plain->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QVERIFY(!plain->autoFillBackground());
        // A label whose row names no font must go on following its parent, so that a font set on
        // the panel reaches it.
        QCOMPARE(plain->font(), panel.font());

        // Shown exactly as written: no markup, no mnemonic, no wrapping.
        auto* styled = child<QLabel>(panel, QStringLiteral("xTxt02"));
        QCOMPARE(styled->textFormat(), Qt::PlainText);
        QVERIFY(!styled->wordWrap());
        QCOMPARE(styled->text(), QStringLiteral("<b>& \"x\"</b>"));
        QCOMPARE(styled->alignment(), Qt::AlignCenter);
        QCOMPARE(styled->palette().color(QPalette::WindowText), navy);
        QCOMPARE(styled->palette().color(QPalette::Window), cream);
        QVERIFY(styled->autoFillBackground());
        QCOMPARE(styled->font().pixelSize(), 16);
        QVERIFY(styled->font().bold());
        // The size is the label's own; the family is the panel's.
        QCOMPARE(styled->font().family(), panel.font().family());
    }

    // A caption that takes clicks and the focus is made from the same table row
    // and draws its line as a label does: the text as written, where its
    // alignment puts it. It lays out no text document, as a QLabel that takes
    // the focus would, at a font of its own, before the window's first frame.
    void aClickableCaptionDrawsItsOwnLine()
    {
        QWidget window;
        window.resize(300, 40);
        auto* caption = desktop::makeLabel<desktop::ClickLabel>(
            &window, {.name = QStringLiteral("Title"), .text = QStringLiteral("<b>Pause</b>"), .rect = {0, 0, 300, 40},
                      .colours = {.text = maroon, .background = cream}, .font = desktop::pixelFont(18, true),
                      .alignment = Qt::AlignCenter});
        window.show();
        // The focus is given before the window is exposed, so the check for text documents below
        // covers a caption that has been drawn while holding the focus.
        caption->setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(caption->text(), QStringLiteral("<b>Pause</b>"));
        QCOMPARE(caption->alignment(), Qt::AlignCenter);
        QVERIFY(caption->findChildren<QTextDocument*>().isEmpty());

        const QImage drawn = caption->grab().toImage();
        // The style works out where this text belongs in the caption's rectangle for the given
        // alignment. That is the yardstick for the pixels found below, so no font measurements
        // need to be written into the test.
        const QRect textArea = caption->style()->itemTextRect(caption->fontMetrics(), caption->rect(),
                                                              Qt::AlignCenter, true, caption->text());
        // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. After
        // the loops it is the smallest rectangle round all the matching pixels.
        QRect inked;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Only pixels of exactly the text colour count. Smoothed edges are blends of text
                // and background and are passed over, so the inked area may come out a little
                // smaller than the glyphs.
                if (drawn.pixelColor(x, y) == maroon)
                    inked |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY2(!inked.isEmpty(), "no text was drawn");
        // One pixel of slack on each side allows for rounding and for glyphs that reach slightly
        // past their measured box.
        QVERIFY2(textArea.adjusted(-1, -1, 1, 1).contains(inked), "the text is not where its alignment puts it");
        // Being inside the area is not enough, as a single letter would pass. With a text area 100
        // wide the ink must span at least 51 pixels.
        QVERIFY2(inked.width() > textArea.width() / 2, "only part of the text was drawn");
    }

    // Fields and lists show their colours as text on base; every other control
    // as foreground on window.
    void coloursGoWhereTheControlShowsThem_data()
    {
        QTest::addColumn<QString>("kind");
        // Roles travel through the table as int and are cast back to QPalette::ColorRole where
        // they are compared.
        QTest::addColumn<int>("textRole");
        QTest::addColumn<int>("backgroundRole");
        QTest::newRow("panel") << "QFrame" << int(QPalette::WindowText) << int(QPalette::Window);
        QTest::newRow("label") << "QLabel" << int(QPalette::WindowText) << int(QPalette::Window);
        QTest::newRow("field") << "QLineEdit" << int(QPalette::Text) << int(QPalette::Base);
        QTest::newRow("list") << "QListView" << int(QPalette::Text) << int(QPalette::Base);
        QTest::newRow("drop-down list, its text part")
            << "QComboBox" << int(QPalette::Text) << int(QPalette::Base);
        // Both drop-down rows build the same kind of control, so one setColours call has to fill
        // four roles on it: Text and Base for one part, ButtonText and Button for the other.
        QTest::newRow("drop-down list, its button part")
            << "QComboBox" << int(QPalette::ButtonText) << int(QPalette::Button);
    }

    void coloursGoWhereTheControlShowsThem()
    {
        QFETCH(QString, kind);
        QFETCH(int, textRole);
        QFETCH(int, backgroundRole);
        QWidget parent;
        QWidget* control = nullptr;
        // The final else takes any kind not named before it, so a new kind of control in the table
        // needs its own branch here or it is tested as a combo box.
        if (kind == QLatin1String("QFrame"))
            control = new QFrame(&parent);
        else if (kind == QLatin1String("QLabel"))
            control = new QLabel(&parent);
        else if (kind == QLatin1String("QLineEdit"))
            control = new QLineEdit(&parent);
        else if (kind == QLatin1String("QListView"))
            control = new QListView(&parent);
        else
            control = new QComboBox(&parent);

        desktop::setColours(control, {.text = white, .background = navy});
        QCOMPARE(control->palette().color(QPalette::ColorRole(textRole)), white);
        QCOMPARE(control->palette().color(QPalette::ColorRole(backgroundRole)), navy);
        // Qt paints a child's background from its palette only when this flag is on; without it a
        // plain label would keep showing its parent through.
        QVERIFY(control->autoFillBackground());
    }

    void anUnsetColourKeepsThePalettes()
    {
        QLabel label;
        // Read before setColours runs, so the later comparison is with the palette's own colour
        // and not with whatever the call left behind.
        const QColor window = label.palette().color(QPalette::Window);
        desktop::setColours(&label, {.text = maroon});
        QCOMPARE(label.palette().color(QPalette::WindowText), maroon);
        QCOMPARE(label.palette().color(QPalette::Window), window);
        // With no background given, the label must stay see-through. Turning the fill on would
        // paint the default window colour over a coloured parent.
        QVERIFY(!label.autoFillBackground());
    }

    void buttonsAndPanels()
    {
        QWidget window;
        QFrame* panel = desktop::makePanel(
            &window, {.name = QStringLiteral("Panel1"), .rect = {4, 4, 610, 410}, .colours = {.background = teal}},
            QFrame::Panel | QFrame::Raised);
        QCOMPARE(child<QFrame>(window, QStringLiteral("Panel1")), panel);
        QCOMPARE(panel->geometry(), QRect(4, 4, 610, 410));
        QCOMPARE(panel->frameShape(), QFrame::Panel);
        QCOMPARE(panel->frameShadow(), QFrame::Raised);
        QCOMPARE(panel->palette().color(QPalette::Window), teal);

        const QIcon glyph = window.style()->standardIcon(QStyle::SP_DialogOkButton);
        QPushButton* button = desktop::makeButton(
            panel, {.name = QStringLiteral("ButCall"), .text = QStringLiteral("Make the Call "), .rect = {450, 7, 136, 26},
                    .colours = {}, .font = desktop::smallSerifFont()},
            glyph);
        // The button was made on the panel, yet it is looked up from the window, so the search has
        // to go below the window's direct children.
        QCOMPARE(child<QPushButton>(window, QStringLiteral("ButCall")), button);
        // The space at the end is part of the caption and must not be trimmed.
        QCOMPARE(button->text(), QStringLiteral("Make the Call "));
        QCOMPARE(button->geometry(), QRect(450, 7, 136, 26));
        // Copies of a QIcon share their contents and so their key. Equal keys show that the button
        // carries this very glyph, which comparing sizes or nullness would not.
        QCOMPARE(button->icon().cacheKey(), glyph.cacheKey());
        QCOMPARE(button->font().pointSize(), 7);
        QCOMPARE(button->font().styleHint(), QFont::Serif);
    }

    void faces_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<int>("styleHint");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        // Called without arguments, the helpers must give 8 points and normal weight; the next row
        // passes both values explicitly.
        QTest::newRow("controls") << desktop::sansFont() << int(QFont::SansSerif) << 8 << false;
        QTest::newRow("bold title") << desktop::sansFont(11, QFont::Bold) << int(QFont::SansSerif) << 11 << true;
        QTest::newRow("dialogs") << desktop::serifFont() << int(QFont::Serif) << 8 << false;
        QTest::newRow("small captions") << desktop::smallSerifFont() << int(QFont::Serif) << 7 << false;
    }

    void faces()
    {
        QFETCH(QFont, font);
        QFETCH(int, styleHint);
        QFETCH(int, points);
        QFETCH(bool, bold);
        QCOMPARE(int(font.styleHint()), styleHint);
        QCOMPARE(font.pointSize(), points);
        QCOMPARE(font.bold(), bold);
        // The family is the system's for the style, whatever fonts the machine has.
        QCOMPARE(font.family(), font.defaultFamily());
    }

    void pixelFontLeavesTheFamilyToItsWidget()
    {
        const QFont font = desktop::pixelFont(19, true);
        QCOMPARE(font.pixelSize(), 19);
        QVERIFY(font.bold());
        // The resolve mask records which font attributes were set explicitly. Those left out are
        // taken from the parent widget when the font is applied, so a family or style hint set
        // here would override the panel's typeface.
        QVERIFY(!(font.resolveMask() & QFont::FamiliesResolved));
        QVERIFY(!(font.resolveMask() & QFont::StyleHintResolved));
    }

    void localTextRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        // QString compares null and empty as equal, so this row accepts either from the
        // conversion.
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII with quotes") << QByteArray("say \"hi\" & go") << QStringLiteral("say \"hi\" & go");
#ifdef _WIN32
        // The system's code page: 1252 on a Western Windows, and under Wine.
        QTest::newRow("beyond ASCII") << QByteArray("caf\xe9 \xe9t\xe9") << QString::fromUtf8("café été");
#else
        // Here é is the two bytes c3 a9 of UTF-8, so the nine characters of the text take twelve
        // bytes.
        QTest::newRow("beyond ASCII") << QByteArray("caf\xc3\xa9 \xc3\xa9t\xc3\xa9") << QString::fromUtf8("café été");
#endif
        // The length 3 is given because a QByteArray made from a bare char pointer ends at the
        // first zero and would hold only "a". The expected text is pieced together with QChar(0)
        // for the same reason.
        QTest::newRow("a zero byte inside") << QByteArray("a\0b", 3) << QString(QStringLiteral("a") + QChar(0) + "b");
    }

    void localTextRoundTrip()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // Built from pointer and size, so that a zero byte inside the row's data does not cut the
        // string short.
        const std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        QCOMPARE(desktop::fromLocal8(text), shown);
        QCOMPARE(desktop::toLocal8(shown), text);
    }

    void fixedDialog()
    {
        QWidget owner;
        // Allocated with new because the dialog deletes itself on closing, which an object on the
        // stack must not do. If a check fails before that, the test returns early and the owner
        // deletes it as its child.
        auto* dialog = new QDialog(&owner);
        desktop::setUpFixedDialog(dialog, {.name = QStringLiteral("FormFind"),
                                            .title = QStringLiteral("Boomprobe - 2016"),
                                            .clientSize = {519, 317},
                                            .background = silver,
                                            .font = desktop::serifFont()});
        QCOMPARE(dialog->objectName(), QStringLiteral("FormFind"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Boomprobe - 2016"));
        QCOMPARE(dialog->size(), QSize(519, 317));
        // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        QVERIFY(dialog->isModal());
        QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(dialog->windowFlags() & Qt::WindowCloseButtonHint);
        QCOMPARE(dialog->palette().color(QPalette::Window), silver);
        QCOMPARE(dialog->font().styleHint(), QFont::Serif);
        QCOMPARE(dialog->parentWidget(), &owner);
        // Both sides of the dialog are odd, so it has a true middle pixel and its centre can be
        // compared exactly.
        QCOMPARE(dialog->geometry().center(), dialog->screen()->availableGeometry().center());

        // Made for one use: it goes when it closes.
        QPointer<QDialog> watched(dialog);
        // The QPointer above turns null when the dialog is destroyed, so it can be asked about the
        // dialog after that, when the plain pointer can no longer be used.
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->close();
        // Deletion on close is deferred to the event loop. QTRY_VERIFY keeps processing events
        // until the pointer clears or the wait runs out, where a plain QVERIFY would look too
        // early.
        QTRY_VERIFY(watched.isNull());
    }

    void centredOnTheScreen_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("main window") << QSize(620, 418);
        QTest::newRow("small") << QSize(100, 50);
        QTest::newRow("odd sizes") << QSize(535, 309);
    }

    void centredOnTheScreen()
    {
        QFETCH(QSize, size);
        QWidget window;
        window.resize(size);
        desktop::centreOnScreen(&window);
        const QRect free = window.screen()->availableGeometry();
        // QRect::center rounds down for even sizes. A window 620 wide has its centre at 309, so in
        // a free area starting at 0 and 1920 wide, with its centre at 959, it is placed at 959 -
        // 309 = 650.
        QCOMPARE(window.pos(), free.center() - window.rect().center());
        // Each axis may be one pixel off, because an even length has no middle pixel and the
        // rounding can fall to either side.
        QVERIFY(qAbs(window.geometry().center().x() - free.center().x()) <= 1);
        QVERIFY(qAbs(window.geometry().center().y() - free.center().y()) <= 1);
    }
};

QTEST_MAIN(FormBuilderTest)
#include "FormBuilderTest.moc"
