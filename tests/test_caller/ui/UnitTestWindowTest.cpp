/*
 * Drives the Boomprobe window with clicks, keys and wheel turns and checks what its widgets show
 * afterwards. A test usually builds a ProgramDirectory, optionally with a Boomerun file in it, and
 * passes its path to open(), which constructs the window, shows it and waits for its glyphs.
 * Widgets are then looked up by object name, so those names are a contract between the window and
 * these tests. Much of the checking reads the call string, the command line the window composes in
 * its CallSee label. The window and the beep counter are shared members: open() has to run before
 * the lookups that use them, and cleanup() drops the window before the next test.
 */
#include "test_caller/ui/UnitTest.h"

#include "desktop/forms/ClickLabel.h"
#include "desktop/forms/Local8BitText.h"
#include "test_caller/model/DefaultCallProgram.h"

#include "ModalWatcher.h"
#include "StartRecord.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using testing_support::MessageBoxCloser;
using testing_support::SeenMessageBox;
using testing_support::TempDirectory;
using testing_support::child;
using testing_support::saveScreenshot;

namespace {

// Decodes the bytes with the system's 8-bit encoding, so paths and call strings built as
// std::string can be compared with widget texts. The length is passed explicitly, so the text does
// not end at a zero byte.
QString q(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Adds the outer quotes and escapes nothing: say "hi" becomes "say "hi"", which is the form the
// call string is expected to have.
std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

// Compared with the box's text character for character, so the wording, the double spacing and the
// trailing blanks have to match what the window shows.
const QString confirmText = QStringLiteral(
    "The program to be called back has an UNC name and address which excedes the maximum of 78 characters.   "
    "You may need to move your files closer to the root of the drive.  ");
const QString errorText =
    QStringLiteral("The program you attempted to call does not exist.   Function aborted.   ");

// A directory standing in for the one Boomprobe was started from.
class ProgramDirectory {
public:
    // The Boomerun written here is a plain file holding "#", enough for tests that ask whether it
    // exists. A test that launches it has to install a real program under the same name, as
    // makeTheCallLaunchesTheCallStringAndCloses does.
    explicit ProgramDirectory(bool withBoomerun, const std::string& subdirectory = "tools")
        : subdirectory_(subdirectory)
    {
        dir.makeDirectory(subdirectory);
        if (withBoomerun)
            dir.writeFile(subdirectory + "/Boomerun" + test_caller::executableSuffix(), "#");
    }

    // Names the path the window is told it was started from. The constructor writes no file there,
    // so tests using this path do not depend on Boomprobe existing.
    std::string ownPath() const { return dir.file(subdirectory_ + "/Boomprobe" + test_caller::executableSuffix()); }
    // Gives the path whether or not the file was written, so a test can also delete the file or
    // install something else there.
    std::string boomerun() const { return dir.file(subdirectory_ + "/Boomerun" + test_caller::executableSuffix()); }

    // Public so that tests can add files of their own beside the default ones. Do that before
    // open() when the window has to find the file at start.
    TempDirectory dir;

private:
    std::string subdirectory_;
};

}  // namespace

// Qt Test runs each private slot as a test, once for each row of the slot of the same name ending
// in _data where there is one. Helpers sit in the plain private section so that they are not run
// as tests.
class TFormTestWindow : public QObject {
    Q_OBJECT

private:
    // Counts calls of the beep callback given to the window opened last, including those made
    // while it is being constructed.
    int beeps = 0;
    // Empty until open() and again after cleanup(). The lookup helpers dereference it without a
    // check. It is declared after the counter its callback increments, so it is destroyed first.
    std::unique_ptr<TFormTest> form;

    // Returns a window that is exposed and has its glyphs, so a test can act on it at once.
    // Failures end the whole run through qFatal, because QVERIFY expands to a bare return and
    // cannot stand in a function that returns a value.
    TFormTest* open(const std::string& ownPath)
    {
        // Has to come before the construction: a default path that is too long beeps in there, and
        // longDefaultBeepsAtStartUpButIsSet expects to count that beep.
        beeps = 0;
        form = std::make_unique<TFormTest>(ownPath, [this] { ++beeps; });
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not shown");
        // The glyphs and, last, the window's icon come once it has been drawn;
        // the window is then drawn with them, as the event loop does next.
        if (!QTest::qWaitFor([this] { return !form->windowIcon().isNull(); }))
            qFatal("the window's glyphs did not come");
        // Paints at once instead of waiting for the event loop, so the window is already drawn
        // with its glyphs when the caller takes over.
        form->repaint();
        return form.get();
    }

    // Searches the window in form, so it needs open() first. Tests that look inside a panel, or in
    // a window of their own, call child() directly.
    template <class Widget>
    Widget* find(const char* name) const
    {
        return child<Widget>(*form, QString::fromLatin1(name));
    }

    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    // The command line as composed last. Edits that have not been accepted or applied do not show
    // in it, which many tests rely on.
    QString callSee() const { return label("CallSee"); }

    // Types any characters, including those beyond ASCII, one key at a time.
    static void type(QWidget* widget, const QString& text)
    {
        // The key code is unknown, so the widget has just the event's text to go by and no key
        // mapping is needed for characters such as "é". A character outside the basic plane would
        // arrive as two separate halves.
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Replaces the text by keys instead of setText(), so the field's limits and its reactions to
    // typing apply. An empty text just clears the field, which the "empty message" row uses.
    void retype(const char* fieldName, const QString& text)
    {
        QLineEdit* edit = field(fieldName);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
    }

    // Clicks close to the top or bottom edge, halfway across: in a spin box 40 pixels high, at y 3
    // for up and y 36 for down. This needs a layout with the up arrow above the down arrow and
    // both reaching the middle of the width.
    void clickPauseArrow(bool up)
    {
        auto* arrows = find<QSpinBox>("PausePick");
        const int y = up ? 3 : arrows->height() - 4;
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, y));
    }

    QRadioButton* visibleItem(const QString& text) const
    {
        for (auto* item : find<QGroupBox>("VisiblePick")->findChildren<QRadioButton*>())
            if (item->text() == text)
                return item;
        // qFatal does not return, so no value is needed after it. A wrong item text thus ends the
        // run here instead of handing a null pointer to a click.
        qFatal("no visibility item");
    }

    QWidget* widget(const char* name) const { return find<QWidget>(name); }
    QScrollBar* scroll(const char* box) const { return find<QScrollArea>(box)->verticalScrollBar(); }

    // True when the control a user sees at the point of the window belongs to the named panel.
    bool onTopAt(const char* panelName, QPoint point) const
    {
        return testing_support::isOnTopAt(*form, *widget(panelName), point);
    }

    // The glyph a button shows, as drawn at the size it is laid out.
    static QImage glyphOf(const QPushButton* button)
    {
        // An icon may deliver a pixmap smaller than the size asked for, and the image keeps that
        // real size. The test on caption movement compares these sizes.
        return button->icon().pixmap(button->iconSize()).toImage();
    }

    // True when no pixel of the image shows anything.
    static bool isBlank(const QImage& image)
    {
        // The conversion gives every pixel an alpha value to test, whatever format the image had.
        // A null image has no pixels and so counts as blank, which is why callers test isNull() as
        // well where a blank image is what they expect.
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(pixels.pixel(x, y)) != 0)
                    return false;
        return true;
    }

    // Opens the contents list by its arrow and picks the entry with the keys, as
    // a user does. (A click on an entry right after the list opens is taken for
    // the end of a double click and ignored.)
    void chooseContentsEntry(int index)
    {
        auto* list = find<QComboBox>("HelpDropList");
        // Where the arrow lies depends on the style, so the style is asked for it rather than a
        // position being assumed.
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.rect = list->rect();
        const QRect arrow =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list);
        QTest::mouseClick(list, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView* entries = list->view();
        // On failure this leaves just this helper: the test is marked as failed, but its caller
        // carries on with the next statement.
        QTRY_VERIFY(entries->isVisible());
        // Home makes the steps count from the first entry whichever one is current. For index 2
        // the keys are Home, Down, Down, Return.
        QTest::keyClick(entries, Qt::Key_Home);
        for (int step = 0; step < index; ++step)
            QTest::keyClick(entries, Qt::Key_Down);
        QTest::keyClick(entries, Qt::Key_Return);
        // Waits until the list has closed, so that a following click or a second choice does not
        // meet a list that is still open.
        QTRY_VERIFY(!entries->isVisible());
    }

    // One turn of the wheel, delivered where the pointer is, as the system delivers it.
    static void turnWheel(QWidget* under, int turn)
    {
        // The turn is in eighths of a degree, 120 for one notch of a common wheel, and negative
        // values scroll down. sendEvent() delivers it before returning, so callers can compare the
        // scroll position straight away.
        const QPointF at = QRectF(under->rect()).center();
        QWheelEvent wheel(at, under->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
    }

    // The texts of the labels inside a widget, in the order they were made.
    QStringList textsIn(const char* name) const
    {
        // The search goes through all levels below the widget and keeps labels with an empty text,
        // so termsBoxes can notice a blank line.
        QStringList texts;
        for (const QLabel* label : widget(name)->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }

    // Each box of a text box lies inside its content, below the one before,
    // and shows every line of its text whole.
    void checkBoxesFit(const char* boxName, const QString& prefix, int boxCount)
    {
        // Box names carry a two-digit number: prefix "Help" and number 3 give "xHelpBox03". A
        // failed check returns from this helper alone, so a caller that goes on afterwards still
        // runs its own checks.
        QWidget* content = find<QScrollArea>(boxName)->widget();
        int bottomBefore = 0;
        for (int number = 1; number <= boxCount; ++number) {
            const QString name = QStringLiteral("x%1Box%2").arg(prefix).arg(number, 2, 10, QLatin1Char('0'));
            auto* box = content->findChild<QFrame*>(name);
            QVERIFY2(box != nullptr, qPrintable(name));
            // bottom() is the last row inside a rectangle, y + height - 1. A box at y 8 with
            // height 180 ends at 187, so the next one may start at 188 but not at 187. Starting
            // from 0, the first box has to begin at 1 or lower down.
            QVERIFY2(box->y() > bottomBefore, qPrintable(name));
            QVERIFY2(content->rect().contains(box->geometry()), qPrintable(name));
            bottomBefore = box->geometry().bottom();
            for (const QLabel* label : box->findChildren<QLabel*>()) {
                // The label's geometry is relative to its parent, so this holds for labels placed
                // directly in the box. contentsRect() leaves out the frame, so a label touching
                // the border fails.
                QVERIFY2(box->contentsRect().contains(label->geometry()), qPrintable(label->objectName()));
                // The height needed depends on the width just for wrapped text; for other labels
                // heightForWidth() gives no usable height.
                if (label->wordWrap())
                    QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                             qPrintable(label->objectName()));
            }
        }
        auto* end = content->findChild<QLabel*>(QStringLiteral("x%1End").arg(prefix));
        QVERIFY(end != nullptr);
        QCOMPARE(end->text(), QStringLiteral("**  END  **"));
        QVERIFY(end->y() > bottomBefore);
        // Strictly less, because the rows of the content run from 0 to height - 1.
        QVERIFY(end->geometry().bottom() < content->height());
    }

private slots:
    // Qt Test calls this after each test and each data row, also when a check failed and the test
    // returned early. A test that never opened the window leaves nothing to reset.
    void cleanup() { form.reset(); }

    void theWindowAtStart()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("   Boomprobe   ::   Calls the program designated with the parameters defined here."));
        QCOMPARE(form->size(), QSize(620, 418));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0, 128, 128));
        // In the 620 by 418 window this leaves margins of 4 at the left, top and bottom and 6 at
        // the right. The help and licence panels are checked for the same rectangle, so at normal
        // size they cover this one exactly.
        QCOMPARE(find<QWidget>("Panel1")->geometry(), QRect(4, 4, 610, 410));
        QVERIFY(onTopAt("Panel1", {300, 200}));
        QCOMPARE(find<QLabel>("PauseSee")->font().pixelSize(), 16);
        QVERIFY(find<QLabel>("PauseSee")->font().bold());
        QVERIFY(find<QLabel>("CallSeeCount")->width() >= 37);
        QCOMPARE(find<QScrollArea>("CallSeeBox")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // isHidden() asks about the field's own state, not whether a parent is hidden. The field
        // still holds the pause count, as startsWithBoomerunBesideIt checks.
        QVERIFY(find<QWidget>("PauseEdit")->isHidden());
        QCOMPARE(find<desktop::ClickLabel>("ThisProgNameSee")->toolTip(),
                 QStringLiteral("Click to enter this name & address in the box above (Call back program)   "));
        // Checks that the picture could be saved; its pixels are not compared with anything.
        QVERIFY(saveScreenshot(*form, QStringLiteral("boomprobe-main-window")));
    }

    void controlColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("backgroundRole");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<int>("foregroundRole");
        QTest::addColumn<QColor>("foreground");
        // Input fields are coloured through Base and Text, labels and frames through Window and
        // WindowText, so each row names the roles that matter for its widget. They travel through
        // the table as plain integers.
        const int base = QPalette::Base, text = QPalette::Text;
        const int window = QPalette::Window, windowText = QPalette::WindowText;
        QTest::newRow("program to call: white on navy")
            << "CallProgSee" << base << QColor(0, 0, 128) << text << QColor(255, 255, 255);
        QTest::newRow("pause: navy on cream")
            << "PauseSee" << window << QColor(255, 251, 240) << windowText << QColor(0, 0, 128);
        QTest::newRow("count: white on black")
            << "CallSeeCount" << window << QColor(0, 0, 0) << windowText << QColor(255, 255, 255);
        QTest::newRow("call string: black on cream")
            << "CallSee" << window << QColor(255, 251, 240) << windowText << QColor(0, 0, 0);
        QTest::newRow("call string box: purple")
            << "xP1Box06" << window << QColor(128, 0, 128) << windowText << QColor(255, 255, 255);
    }

    void controlColours()
    {
        QFETCH(QString, name);
        QFETCH(int, backgroundRole);
        QFETCH(QColor, background);
        QFETCH(int, foregroundRole);
        QFETCH(QColor, foreground);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const QPalette palette = child<QWidget>(*form, name)->palette();
        // Turns the integer from the table back into a role. What is compared is the widget's
        // palette, not the pixels it draws.
        QCOMPARE(palette.color(QPalette::ColorRole(backgroundRole)), background);
        QCOMPARE(palette.color(QPalette::ColorRole(foregroundRole)), foreground);
    }

    void buttonCaptions_data()
    {
        // The blanks before or after a caption belong to the expected text; the comparison is
        // exact.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::newRow("ButNewCall") << "ButNewCall" << "Accept ";
        QTest::newRow("ButFind") << "ButFind" << "Search ";
        QTest::newRow("ButNewReCall") << "ButNewReCall" << "Accept ";
        QTest::newRow("ButRecallFind") << "ButRecallFind" << "Search ";
        QTest::newRow("ButMessage") << "ButMessage" << "Accept ";
        QTest::newRow("PauseAccept") << "PauseAccept" << "Apply ";
        QTest::newRow("ButClose") << "ButClose" << " Close Test";
        QTest::newRow("ButLicence") << "ButLicence" << "Licence ";
        QTest::newRow("ButHelp") << "ButHelp" << "Help ";
        QTest::newRow("ButCall") << "ButCall" << "Make the Call ";
    }

    void buttonCaptions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QCOMPARE(child<QPushButton>(*form, name)->text(), caption);
    }

    // The Accept and Apply buttons show the glyph of the first Accept, the
    // second Search button that of the first.
    void sharedGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("source");
        QTest::newRow("ButNewReCall") << "ButNewReCall" << "ButNewCall";
        QTest::newRow("ButMessage") << "ButMessage" << "ButNewCall";
        QTest::newRow("PauseAccept") << "PauseAccept" << "ButNewCall";
        QTest::newRow("ButRecallFind") << "ButRecallFind" << "ButFind";
    }

    void sharedGlyphs()
    {
        QFETCH(QString, name);
        QFETCH(QString, source);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const QImage glyph = glyphOf(child<QPushButton>(*form, name));
        // Two null images compare equal, so without this check the test would pass when neither
        // button had a glyph.
        QVERIFY(!glyph.isNull());
        QCOMPARE(glyph, glyphOf(child<QPushButton>(*form, source)));
    }

    // The glyphs come once the window has been drawn. Until then each button
    // holds a blank one of the same size, so that no caption moves when the
    // glyph takes its place.
    void glyphsComeAfterTheWindowIsDrawnWithoutMovingACaption()
    {
        const char* const names[] = {"ButClose",   "ButLicence",   "ButHelp",    "ButCall",     "ButNewCall",
                                     "ButFind",    "ButNewReCall", "ButMessage", "PauseAccept", "ButRecallFind"};
        ProgramDirectory programs(true);
        // Never shown, so this window stays in the state before its first drawing, in which the
        // glyphs are still missing. Its beep callback does nothing, since no beep is counted here.
        TFormTest unshown(programs.ownPath(), [] {});
        QVERIFY(unshown.windowIcon().isNull());
        std::vector<QSize> blankSizes;
        for (const char* name : names) {
            // child() is used because find() would look in form, which is still empty at this
            // point.
            const QImage blank = glyphOf(child<QPushButton>(unshown, QString::fromLatin1(name)));
            QVERIFY2(!blank.isNull() && isBlank(blank), name);
            // Stored in the order of names, so the same index finds the size again in the loop
            // below.
            blankSizes.push_back(blank.size());
        }

        open(programs.ownPath());
        for (std::size_t index = 0; index < std::size(names); ++index) {
            const QImage glyph = glyphOf(child<QPushButton>(*form, QString::fromLatin1(names[index])));
            // Also fails for a missing glyph, because isBlank() takes a null image as blank.
            QVERIFY2(!isBlank(glyph), names[index]);
            // A style's own glyph may be a pixel narrower than the square it
            // is drawn in, which moves a centred caption by half a pixel.
            QVERIFY2(std::abs(glyph.width() - blankSizes[index].width()) <= 1, names[index]);
            QCOMPARE(glyph.height(), blankSizes[index].height());
        }
    }

    void startsWithBoomerunBesideIt()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QCOMPARE(field("CallProgSee")->text(), q(programs.boomerun()));
        QVERIFY(button("ButNewCall")->isEnabled());
        QVERIFY(button("ButCall")->isEnabled());
        QVERIFY(!button("ButNewReCall")->isEnabled());
        QVERIFY(!button("ButMessage")->isEnabled());
        QVERIFY(field("CallBackProgSee")->text().isEmpty());
        QVERIFY(field("MessageBox")->text().isEmpty());
        QCOMPARE(find<desktop::ClickLabel>("ThisProgNameSee")->text(), q(programs.ownPath()));
        QVERIFY(visibleItem("True")->isChecked());
        QCOMPARE(label("VisibleSay"), QStringLiteral("Boomerun is visible during the pause."));
        QCOMPARE(label("PauseSee"), QStringLiteral("4"));
        QCOMPARE(field("PauseEdit")->text(), QStringLiteral("4"));
        // Apply can be pressed at once although the pause has not been changed yet. Tests that
        // want to see it become enabled press it first to switch it off.
        QVERIFY(button("PauseAccept")->isEnabled());

        // The parts are the program to call, the program to call back or "?" for none, the message
        // in quotes or 0 for none, 1 or 0 for visible or not, and the pause count.
        const QString expected = q(quoted(programs.boomerun()) + " \"?\" 0 1 4");
        QCOMPARE(callSee(), expected);
        // The counter shows bytes in the system's 8-bit encoding, not characters. In UTF-8 a path
        // with one "é" counts one more than it has letters.
        QCOMPARE(label("CallSeeCount"), QString::number(expected.toLocal8Bit().size()));
        QCOMPARE(beeps, 0);
    }

    void startsWithoutBoomerun()
    {
        ProgramDirectory programs(false);
        open(programs.ownPath());
        QVERIFY(field("CallProgSee")->text().isEmpty());
        QVERIFY(!button("ButNewCall")->isEnabled());
        // The call button is enabled even with no program set. The missing program is refused when
        // the button is pressed, as the next test shows.
        QVERIFY(button("ButCall")->isEnabled());
        QCOMPARE(callSee(), QStringLiteral("\"?\" \"?\" 0 1 4"));
        // Two quoted question marks of 3 characters, three single digits and four spaces: 6 + 3 +
        // 4 = 13.
        QCOMPARE(label("CallSeeCount"), QStringLiteral("13"));
    }

    void makeTheCallRefusesAMissingProgram_data()
    {
        QTest::addColumn<bool>("boomerunAtStart");
        QTest::newRow("none beside it at start") << false;
        QTest::newRow("gone since start") << true;
    }

    void makeTheCallRefusesAMissingProgram()
    {
        QFETCH(bool, boomerunAtStart);
        ProgramDirectory programs(boomerunAtStart);
        open(programs.ownPath());
        // Removed after the window has taken the path as its default, so passing needs a look at
        // the disk at the moment of the call, not just at start.
        if (boomerunAtStart)
            std::filesystem::remove(programs.boomerun());

        // Has to exist before the click: a box shown modally keeps the click from returning until
        // something closes it. It also records each box for the checks below.
        MessageBoxCloser boxes;
        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].text, errorText);
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes()[0].buttonCount, 1);
        // A refused call switches the button off but leaves the window open, unlike a successful
        // call, which closes it.
        QVERIFY(!button("ButCall")->isEnabled());
        QVERIFY(form->isVisible());
    }

    void longDefaultBeepsAtStartUpButIsSet()
    {
        // The 70 letters and "/Boomerun" already make 79 characters, one more than the limit of
        // 78, however short the path of the temporary directory is.
        ProgramDirectory programs(true, std::string(70, 'd'));
        QVERIFY(programs.boomerun().size() >= 79);
        open(programs.ownPath());

        // One beep for the whole path, since it is set in one go; typed text beeps for each
        // character beyond the limit.
        QCOMPARE(beeps, 1);
        QVERIFY(!button("ButNewCall")->isEnabled());
        // Being too long switches Accept off but does not keep the default out of the call string.
        QVERIFY(callSee().startsWith(q(quoted(programs.boomerun()))));
    }

    void pathFieldLimits_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("acceptName");
        QTest::newRow("program to call") << "CallProgSee" << "ButNewCall";
        QTest::newRow("program to call back") << "CallBackProgSee" << "ButNewReCall";
    }

    void pathFieldLimits()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, acceptName);
        // Without a Boomerun both fields start empty, so the counts below begin at zero bytes.
        ProgramDirectory programs(false);
        open(programs.ownPath());
        // The temporary byte array lives until the end of the statement, long enough for the
        // lookup. Keeping its pointer in a variable would leave it dangling.
        QLineEdit* edit = field(fieldName.toLatin1().constData());
        QPushButton* accept = button(acceptName.toLatin1().constData());
        MessageBoxCloser boxes;

        edit->setFocus();
        type(edit, QString(78, QLatin1Char('a')));
        QCOMPARE(beeps, 0);
        QVERIFY(accept->isEnabled());
        // The 79th character is still accepted, but it beeps and switches Accept off. Taking it
        // back brings Accept back without another beep.
        QTest::keyClick(edit, Qt::Key_B);
        QCOMPARE(beeps, 1);
        QVERIFY(!accept->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(accept->isEnabled());
        QCOMPARE(beeps, 1);

        // Typing stops at 84 bytes; each character beyond 78 beeps.
        type(edit, QString(10, QLatin1Char('c')));
        QCOMPARE(edit->text().size(), 84);
        // Of the ten characters six fit, 78 + 6 = 84, and each of them beeps: 1 + 6 = 7. The four
        // that are refused make no sound.
        QCOMPARE(beeps, 7);
        QVERIFY(!accept->isEnabled());

        // The limit counts bytes of the system's 8-bit encoding: "é" takes two
        // in UTF-8, one in a Windows code page.
        const auto bytesPerCharacter = static_cast<int>(desktop::toLocal8(QString(QChar(0xe9))).size());
        edit->clear();
        type(edit, QString(90, QChar(0xe9)));
        // With two bytes for each "é" the field holds 84 / 2 = 42 of them, with one byte it holds
        // 84.
        QCOMPARE(edit->text(), QString(84 / bytesPerCharacter, QChar(0xe9)));
        // Typing a path that is too long beeps but opens no box; the Confirm box comes when the
        // call string is composed.
        QVERIFY(boxes.boxes().empty());
    }

    void textSetByTheProgramIsNotCut()
    {
        // 90 letters put the path well beyond the 84 bytes that typing allows, which the steps
        // below need.
        ProgramDirectory programs(false, std::string(90, 'p'));
        open(programs.ownPath());
        MessageBoxCloser boxes;
        QTest::mouseClick(find<desktop::ClickLabel>("ThisProgNameSee"), Qt::LeftButton);
        QLineEdit* callBack = field("CallBackProgSee");
        QCOMPARE(callBack->text(), q(programs.ownPath()));
        // The click fills the field and also composes the call string, and composing with a call
        // back path that is too long shows the Confirm box once.
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Confirm"));

        // The user can shorten such a text but not lengthen it.
        callBack->setFocus();
        QTest::keyClick(callBack, Qt::Key_End);
        type(callBack, QStringLiteral("z"));
        QCOMPARE(callBack->text(), q(programs.ownPath()));
        QTest::keyClick(callBack, Qt::Key_Backspace);
        QCOMPARE(callBack->text(), q(programs.ownPath()).chopped(1));
        // One character less is still far more than 84 bytes, so typing stays blocked. There is
        // room again once the text has dropped below the typing limit.
        type(callBack, QStringLiteral("z"));
        QCOMPARE(callBack->text(), q(programs.ownPath()).chopped(1));
    }

    // Each row: which path is accepted, the file that is there, the name typed
    // for it (wildcards may stand for it) and a name that is not there.
    void acceptAPath_data()
    {
        QTest::addColumn<bool>("callBack");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<QString>("missingName");
        // The accented letters are written as UTF-8 bytes, so the names do not depend on the
        // encoding the compiler assumes for the source.
        const QString cafe = QString::fromUtf8("caf\xc3\xa9 \xc3\xa9t\xc3\xa9");
        QTest::newRow("to call: spaces") << false << "my tools/Boomerun x" << "my tools/Boomerun x" << "missing";
#ifdef _WIN32
        // Windows allows no double quote in a file name.
        QTest::newRow("to call: single quotes") << false << "say 'hi'" << "say 'hi'" << "missing";
        const QString awkward = QString::fromUtf8("call back/caf\xc3\xa9 & 'x'");
#else
        QTest::newRow("to call: quotes") << false << "say \"hi\"" << "say \"hi\"" << "missing";
        const QString awkward = QString::fromUtf8("call back/caf\xc3\xa9 & \"x\"");
#endif
        QTest::newRow("to call: non-ASCII") << false << cafe << cafe << "missing";
        // "Boom*-?" stands for "Boomerun-1": the star covers "erun" and the question mark covers
        // "1". The pattern itself goes into the call string, not the name it matched.
        QTest::newRow("to call: wildcards") << false << "Boomerun-1" << "Boom*-?" << "missing";
        QTest::newRow("to call back: spaces, quotes, ampersand, non-ASCII")
            << true << awkward << awkward << "call back/none";
        QTest::newRow("to call back: wildcards") << true << "call back/recall-1" << "call back/re*-?" << "call back/none";
    }

    void acceptAPath()
    {
        QFETCH(bool, callBack);
        QFETCH(QString, fileName);
        QFETCH(QString, typedName);
        QFETCH(QString, missingName);
        const char* fieldName = callBack ? "CallBackProgSee" : "CallProgSee";
        const char* acceptName = callBack ? "ButNewReCall" : "ButNewCall";
        // Accepting the program to call decides "Make the Call"; accepting the
        // one to call back decides its own Accept.
        const char* decided = callBack ? "ButNewReCall" : "ButCall";
        ProgramDirectory programs(true);
        programs.dir.writeFile(fileName.toStdString(), "#");
        const std::string typed = programs.dir.file(typedName.toStdString());
        open(programs.ownPath());
        // Kept to show that a refused path leaves the call string exactly as it was.
        const QString before = callSee();

        // The missing name comes first, so the accepted one afterwards also shows that a refusal
        // can be undone from the same field.
        retype(fieldName, q(programs.dir.file(missingName.toStdString())));
        QTest::mouseClick(button(acceptName), Qt::LeftButton);
        QVERIFY(!button(decided)->isEnabled());
        QCOMPARE(callSee(), before);
        // The focus goes to the main panel whether the path was refused or taken; the same check
        // follows the second Accept.
        QCOMPARE(form->focusWidget(), widget("Panel1"));

        retype(fieldName, q(typed));
        QTest::mouseClick(button(acceptName), Qt::LeftButton);
        // For a call back, typing the new path already has to bring its Accept back, or the click
        // above would have done nothing. For the program to call, accepting an existing file
        // re-enables the call button.
        QVERIFY(button(decided)->isEnabled());
        const std::string expected = callBack ? quoted(programs.boomerun()) + " " + quoted(typed) + " 0 1 4"
                                              : quoted(typed) + " \"?\" 0 1 4";
        QCOMPARE(callSee(), q(expected));
        // size() counts bytes, as the window's counter does, so the row with accented letters also
        // checks that characters are not counted instead.
        QCOMPARE(label("CallSeeCount"), QString::number(expected.size()));
        QCOMPARE(form->focusWidget(), widget("Panel1"));
    }

    void clickingThisProgramSetsTheCallBack()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(find<desktop::ClickLabel>("ThisProgNameSee"), Qt::LeftButton);
        // ProgramDirectory puts no file at this path. A typed path to a missing file is refused,
        // so the path taken by the click goes in without that check.
        QCOMPARE(field("CallBackProgSee")->text(), q(programs.ownPath()));
        QVERIFY(button("ButNewReCall")->isEnabled());
        // The click composes the call string as well; no press of Accept is needed.
        QCOMPARE(callSee(), q(quoted(programs.boomerun()) + " " + quoted(programs.ownPath()) + " 0 1 4"));
    }

    void acceptedMessageCanBeReplacedButNotRemoved()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QLineEdit* message = field("MessageBox");
        QPushButton* accept = button("ButMessage");

        retype("MessageBox", QStringLiteral("say \"hi\" now"));
        QVERIFY(accept->isEnabled());
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY(!accept->isEnabled());
        // The message takes the place of the 0, and its inner quotes are passed on as typed.
        const QString accepted = q(quoted(programs.boomerun()) + " \"?\" \"say \"hi\" now\" 1 4");
        QCOMPARE(callSee(), accepted);

        message->clear();
        QVERIFY(!accept->isEnabled());
        type(message, QStringLiteral("say \"hi\" now"));
        // The field again holds the text accepted last, so there is nothing new to accept. The
        // exclamation mark makes it differ and brings Accept back.
        QVERIFY(!accept->isEnabled());
        QTest::keyClick(message, Qt::Key_Exclam);
        QVERIFY(accept->isEnabled());
        // Neither clearing nor changing the field touched the call string. The accepted message
        // stays until another one is accepted, and an empty field cannot be accepted.
        QCOMPARE(callSee(), accepted);

        // The message field takes at most 50 bytes.
        retype("MessageBox", QString(60, QLatin1Char('m')));
        // The last ten of the sixty characters are dropped.
        QCOMPARE(message->text().size(), 50);
    }

    void visibilityAndPauseReachTheNextComposition()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const std::string start = quoted(programs.boomerun()) + " \"?\" 0 ";
        QPushButton* apply = button("PauseAccept");
        // Pressed first to switch Apply off, so that the arrows can be seen to enable it again.
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());

        clickPauseArrow(true);
        clickPauseArrow(true);
        QCOMPARE(label("PauseSee"), QStringLiteral("6"));
        QVERIFY(apply->isEnabled());
        // The label already shows 6 while the call string still holds 4: moving the arrows
        // composes nothing.
        QCOMPARE(callSee(), q(start + "1 4"));

        // The new position is taken by whichever composition comes next.
        QTest::mouseClick(visibleItem("False"), Qt::LeftButton);
        QCOMPARE(label("VisibleSay"), QStringLiteral("Boomerun to flash & pause in background."));
        // Choosing False composes the string with both changes, 0 for not visible and 6 for the
        // pause, although Apply was not pressed.
        QCOMPARE(callSee(), q(start + "0 6"));
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());

        // The arrow keys step too; typed digits do not.
        auto* arrows = find<QSpinBox>("PausePick");
        arrows->setFocus();
        // The keys sent below are meant for the spin box itself, so it has to hold the focus and
        // not pass it to an inner field.
        QCOMPARE(QApplication::focusWidget(), arrows);
        QTest::keyClick(arrows, Qt::Key_Backspace);
        QTest::keyClick(arrows, Qt::Key_9);
        QTest::keyClick(arrows, Qt::Key_Return);
        QCOMPARE(label("PauseSee"), QStringLiteral("6"));
        // Apply was switched off just before, so it would have been enabled again had one of the
        // three keys changed the value.
        QVERIFY(!apply->isEnabled());
        QTest::keyClick(arrows, Qt::Key_Down);
        QCOMPARE(label("PauseSee"), QStringLiteral("5"));
        QTest::mouseClick(apply, Qt::LeftButton);
        QCOMPARE(callSee(), q(start + "0 5"));
        QTest::mouseClick(visibleItem("True"), Qt::LeftButton);
        QCOMPARE(label("VisibleSay"), QStringLiteral("Boomerun is visible during the pause."));
        QCOMPARE(callSee(), q(start + "1 5"));
    }

    void pauseArrowsStopAtBothEnds()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QPushButton* apply = button("PauseAccept");
        // The pause runs from 2 to 20. From 4 the lower end is two presses away, and from there
        // the upper end takes 18, so twenty presses reach either end with some to spare.
        for (const auto& [up, end] : {std::pair{false, "2"}, std::pair{true, "20"}}) {
            for (int press = 0; press < 20; ++press)
                clickPauseArrow(up);
            QCOMPARE(label("PauseSee"), QString::fromLatin1(end));
            QTest::mouseClick(apply, Qt::LeftButton);
            clickPauseArrow(up);
            QCOMPARE(label("PauseSee"), QString::fromLatin1(end));
            // A press at the end changes nothing, so there is nothing to apply and the button
            // stays off after the click above.
            QVERIFY(!apply->isEnabled());
            // The leading space makes the whole number count: without it a string ending in 12
            // would also pass for the end 2.
            QVERIFY(callSee().endsWith(QLatin1Char(' ') + QString::fromLatin1(end)));
        }
    }

    void confirmWarnsAtEveryCompositionWhileTheCallBackIsTooLong()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        MessageBoxCloser boxes;

        // Exactly 78 characters, the longest path that brings no warning. Accept is not pressed
        // anywhere in this test.
        retype("CallBackProgSee", QString(78, QLatin1Char('x')));
        QTest::mouseClick(visibleItem("False"), Qt::LeftButton);
        QVERIFY(boxes.boxes().empty());

        // The 79th character. The two clicks that follow compose the string twice, and each
        // composition shows one box.
        QTest::keyClick(field("CallBackProgSee"), Qt::Key_Y);
        QTest::mouseClick(visibleItem("True"), Qt::LeftButton);
        QTest::mouseClick(button("PauseAccept"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), size_t(2));
        for (const SeenMessageBox& box : boxes.boxes()) {
            QCOMPARE(box.title, QStringLiteral("Confirm"));
            QCOMPARE(box.text, confirmText);
            QCOMPARE(box.icon, QMessageBox::Question);
            QCOMPARE(box.buttonCount, 1);
        }
        // The warning is advisory: the call string is composed regardless.
        QCOMPARE(callSee(), q(quoted(programs.boomerun()) + " \"?\" 0 1 4"));
    }

    void makeTheCallLaunchesTheCallStringAndCloses()
    {
        ProgramDirectory programs(false);
        // Installed before open(), since the window looks for its default program when it starts.
        // The recorder takes Boomerun's name and notes how it was started.
        const std::string boomerun =
            programs.dir.installProgram(RECORDER_PATH, "tools/Boomerun" + test_caller::executableSuffix());
        open(programs.ownPath());
        QTest::mouseClick(find<desktop::ClickLabel>("ThisProgNameSee"), Qt::LeftButton);
        // The two blanks between the words show that the message arrives as one argument and is
        // not split or squeezed on the way.
        retype("MessageBox", QStringLiteral("two  words"));
        QTest::mouseClick(button("ButMessage"), Qt::LeftButton);

        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        std::vector<testing_support::StartRecord> records;
        // The launched program runs on its own and writes its record some time later, so the file
        // is read again and again for up to ten seconds. The records are kept from the read that
        // succeeds.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(records = testing_support::readStartRecords(testing_support::recordFileOf(boomerun))).empty(), 10000);
        QCOMPARE(records.size(), size_t(1));
        // The first argument is the path the program was started by, followed by the four
        // parameters with their quotes removed. The outer parentheses keep the commas in the
        // braces from being taken as separate macro arguments.
        QVERIFY(records[0].arguments
                == (std::vector<std::string>{boomerun, programs.ownPath(), "two  words", "1", "4"}));
    }

    void escapeAndCloseTestShutDown_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc in a field") << true;
        QTest::newRow("Close Test") << false;
    }

    void escapeAndCloseTestShutDown()
    {
        QFETCH(bool, byEscape);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // The focus is put into a text field so that the Esc row shows the key is not used up
        // there.
        field("MessageBox")->setFocus();
        if (byEscape)
            QTest::keyClick(field("MessageBox"), Qt::Key_Escape);
        else
            QTest::mouseClick(button("ButClose"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
    }

    void maximisingCentresThePanelAndRestoringReturnsIt()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        auto* panel = find<QWidget>("Panel1");
        form->showMaximized();
        // The form is 620 wide inside, and an outer width of up to 628 is taken as the normal size
        // here. Waiting for more makes sure the size is not read before the window system has
        // enlarged the window.
        QTRY_VERIFY(form->frameGeometry().width() > 628);
        const QRect outer = form->frameGeometry();
        // For an outer size of 1920 by 1040 the panel goes to (655, 307). The 425 is 15 more than
        // the panel's height of 410, so the panel stands slightly above the exact middle.
        QTRY_COMPARE(panel->pos(), QPoint((outer.width() - 610) / 2, (outer.height() - 425) / 2));
        form->showNormal();
        QTRY_VERIFY(form->frameGeometry().width() <= 628);
        QTRY_COMPARE(panel->pos(), QPoint(4, 4));
    }

    void helpAndTermsPanelsOpenAndPutAway_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("titleName");
        QTest::addColumn<QString>("title");
        QTest::newRow("help") << "Help" << "xHelpTitle" << "Boomprobe - Program Help";
        QTest::newRow("terms") << "Licence" << "xLicTitle" << "Boomprobe - Program Licence";
    }

    void helpAndTermsPanelsOpenAndPutAway()
    {
        QFETCH(QString, which);
        QFETCH(QString, titleName);
        QFETCH(QString, title);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // The object names follow from the word in the row: "Help" gives ButHelp, PanelHelp and
        // HelpButDone.
        QTest::mouseClick(child<QPushButton>(*form, "But" + which), Qt::LeftButton);
        QWidget* panel = child<QWidget>(*form, "Panel" + which);
        QVERIFY(panel->isVisible());
        QVERIFY(onTopAt(qPrintable("Panel" + which), {300, 200}));
        // The panel is a direct child of the window, beside Panel1 and not inside it, so its
        // position is in window coordinates and it can cover the main panel.
        QCOMPARE(panel->parentWidget(), form.get());
        QCOMPARE(panel->geometry(), QRect(4, 4, 610, 410));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(192, 192, 192));
        auto* titleLabel = child<QLabel>(*panel, titleName);
        QCOMPARE(titleLabel->text(), title);
        QCOMPARE(titleLabel->font().pixelSize(), 16);
        QVERIFY(titleLabel->font().bold());
        QCOMPARE(titleLabel->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        auto* done = child<QPushButton>(*panel, which + "ButDone");
        QCOMPARE(done->text(), QStringLiteral("Done"));

        QTest::mouseClick(done, Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QVERIFY(onTopAt("Panel1", {300, 200}));
    }

    void theContentsList()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButHelp"), Qt::LeftButton);
        auto* list = find<QComboBox>("HelpDropList");
        const QStringList entries = {QStringLiteral("This Program"), QStringLiteral("Using this Program"),
                                     QStringLiteral("The Parameters"), QStringLiteral("Additional")};
        // The count is compared first, so an additional entry at the end does not go unnoticed.
        QCOMPARE(list->count(), entries.size());
        for (int index = 0; index < entries.size(); ++index)
            QCOMPARE(list->itemText(index), entries[index]);
        QCOMPARE(list->palette().color(QPalette::Button), QColor(166, 202, 240));
        QCOMPARE(list->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
        QVERIFY(list->font().bold());
    }

    void textBoxes_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("contentHeight");
        QTest::newRow("help") << "Help" << "HelpBox" << "Help" << QColor(0, 128, 128) << 1040;
        QTest::newRow("terms") << "Licence" << "LicBox" << "Lic" << QColor(128, 0, 0) << 564;
    }

    // Each box of text lies inside the content, below the one before, and
    // shows every line of its text whole; the END label closes the content.
    void textBoxes()
    {
        QFETCH(QString, which);
        QFETCH(QString, boxName);
        QFETCH(QString, prefix);
        QFETCH(QColor, colour);
        QFETCH(int, contentHeight);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(child<QPushButton>(*form, "But" + which), Qt::LeftButton);
        auto* area = child<QScrollArea>(*form, boxName);
        QCOMPARE(area->size(), QSize(593, 361));
        QCOMPARE(area->widget()->height(), contentHeight);
        QCOMPARE(area->widget()->palette().color(QPalette::Window), colour);
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        checkBoxesFit(qPrintable(boxName), prefix, 4);
        // The texts of both panels may not contain a web address in either of these two forms.
        for (const QString& text : textsIn(qPrintable(boxName)))
            QVERIFY2(!text.contains(QStringLiteral("http")) && !text.contains(QStringLiteral("www.")), qPrintable(text));
    }

    void helpSections_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("top");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("1") << 1 << "This Program" << 8 << QStringList();
        QTest::newRow("2") << 2 << "Using this Program" << 202 << QStringList{"\"Make the Call\""};
        // A line that begins with a quote or a bracket is a phrase to be found within a label;
        // other lines have to be the complete text of one. Keep to this when adding rows.
        QTest::newRow("3") << 3 << "The Parameters" << 465
                           << QStringList{"1.   The full name & address of the program it is to call back.",
                                          "2.   The message you want placed on Boomerun's splash screen.",
                                          "3.   The visibility state of Boomerun.",
                                          "4.   The pause count Boomerun waits before completing it's task."};
        QTest::newRow("4") << 4 << "Additional" << 707 << QStringList{"[designated as null]"};
    }

    // Each section under its heading at its place; the lines that must be
    // there whole, and the phrases that must be there within a line.
    void helpSections()
    {
        QFETCH(int, section);
        QFETCH(QString, heading);
        QFETCH(int, top);
        QFETCH(QStringList, lines);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButHelp"), Qt::LeftButton);
        const QString number = QStringLiteral("%1").arg(section, 2, 10, QLatin1Char('0'));
        QCOMPARE(find<QLabel>(qPrintable(QStringLiteral("xHelpHead") + number))->text(), heading);
        QCOMPARE(widget(qPrintable(QStringLiteral("xHelpBox") + number))->y(), top);
        const QStringList texts = textsIn(qPrintable(QStringLiteral("xHelpBox") + number));
        for (const QString& line : lines) {
            // filter() finds the phrase anywhere in a label, and exactly one label may hold it. A
            // phrase appearing in two labels of the section therefore fails too.
            if (line.startsWith(QLatin1Char('"')) || line.startsWith(QLatin1Char('[')))
                QVERIFY2(texts.filter(line).size() == 1, qPrintable(line));
            else
                QVERIFY2(texts.contains(line), qPrintable(line));
        }
    }

    void termsBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<int>("lines");
        QTest::newRow("Freeware") << 1 << "Freeware" << 2;
        QTest::newRow("You can") << 2 << "You can" << 3;
        QTest::newRow("You can not") << 3 << "You can not" << 2;
    }

    // The terms: the project's licence in plain words, no line left blank.
    void termsBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, heading);
        QFETCH(int, lines);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButLicence"), Qt::LeftButton);
        const QString number = QStringLiteral("%1").arg(box, 2, 10, QLatin1Char('0'));
        QStringList texts = textsIn(qPrintable(QStringLiteral("xLicBox") + number));
        // The heading is the first label made in the box. Taking it out leaves the body lines, so
        // the counts in the table do not include it.
        QCOMPARE(texts.takeFirst(), heading);
        QCOMPARE(texts.size(), lines);
        for (const QString& line : texts)
            QVERIFY(!line.trimmed().isEmpty());
        if (box == 1)
            QVERIFY(texts.filter(QStringLiteral("MIT licence")).size() == 1);
    }

    void theAuthor()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButLicence"), Qt::LeftButton);
        const QStringList author = textsIn("xLicBox04");
        QCOMPARE(author.first(), QStringLiteral("The Author"));
        QVERIFY(author.contains(QStringLiteral("This program was conceived and created by :-")));
        QVERIFY(author.contains(QStringLiteral("the Boomerun developers")));
        QVERIFY(author.contains(QStringLiteral("Further information and free downloads are available from my site :-")));
        QVERIFY(author.filter(QStringLiteral("README")).size() == 1);
        // The maker's picture is the program's icon.
        const QPixmap picture = find<QLabel>("xLicImage01")->pixmap();
        // Tested first because two null images would compare equal in the next check. The icon is
        // then asked for at the picture's own size, so both images have the same scale.
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.toImage(), form->windowIcon().pixmap(picture.size()).toImage());
    }

    void screenshotsOfThePanels()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButHelp"), Qt::LeftButton);
        // The boxes start at 8, 202, 465 and 707. The last cannot be brought to the top: content
        // 1040 high in a box 361 high scrolls at most 1040 - 361 = 679.
        const int offsets[] = {0, 193, 457, 679};
        for (int section = 0; section < 4; ++section) {
            chooseContentsEntry(section);
            QCOMPARE(scroll("HelpBox")->value(), offsets[section]);
            QVERIFY(saveScreenshot(*form, QStringLiteral("boomprobe-help-%1").arg(section + 1)));
        }
        QTest::mouseClick(button("HelpButDone"), Qt::LeftButton);
        QTest::mouseClick(button("ButLicence"), Qt::LeftButton);
        QVERIFY(saveScreenshot(*form, QStringLiteral("boomprobe-licence-1")));
        // The end of the text does not fit beside its beginning: the content is 564 high and the
        // box 361, so a second picture is taken from the bottom.
        scroll("LicBox")->setValue(scroll("LicBox")->maximum());
        QVERIFY(saveScreenshot(*form, QStringLiteral("boomprobe-licence-2")));
    }

    void theContentsCoverHidesTheListTextButNotItsArrow()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButHelp"), Qt::LeftButton);
        auto* list = find<QComboBox>("HelpDropList");
        auto* cover = find<QLabel>("xHelpCover");
        QCOMPARE(cover->text(), QStringLiteral("Contents"));
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.rect = list->rect();
        // The style gives rectangles relative to the list, while childAt() on the window needs
        // window coordinates, hence the translation.
        const QRect arrow = list->style()
                                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, list)
                                .translated(list->mapTo(form.get(), QPoint()));
        const QRect text = list->style()
                               ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                               .translated(list->mapTo(form.get(), QPoint()));
        // childAt() returns the topmost child at the point, so this shows that the cover takes the
        // place of the list's text while clicks on the arrow still reach the list.
        QCOMPARE(form->childAt(text.center()), cover);
        QCOMPARE(form->childAt(arrow.center()), list);

        // Whatever entry was picked, the list still reads "Contents".
        chooseContentsEntry(2);
        QCOMPARE(form->childAt(text.center()), cover);
        QCOMPARE(cover->text(), QStringLiteral("Contents"));
    }

    void contentsEntriesJumpToTheirSections_data()
    {
        QTest::addColumn<int>("before");
        QTest::newRow("from the top") << 0;
        QTest::newRow("from the middle") << 300;
        // Far beyond the range, so the scroll bar cuts it down to its maximum.
        QTest::newRow("from the bottom") << 10000;
    }

    void contentsEntriesJumpToTheirSections()
    {
        QFETCH(int, before);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button("ButHelp"), Qt::LeftButton);
        QScrollBar* position = scroll("HelpBox");
        const int offsets[] = {0, 193, 457, 679};
        // Every entry from every position, the entry already chosen included.
        for (const int first : {0, 1, 2, 3}) {
            for (const int entry : {0, 1, 2, 3}) {
                chooseContentsEntry(first);
                // Moves the text away from the section just chosen, so the jump can be seen even
                // when the same entry is picked again. The list's index does not change in that
                // case, so a jump tied to a change of index would not happen.
                position->setValue(before);
                chooseContentsEntry(entry);
                QCOMPARE(position->value(), offsets[entry]);
                // Choosing an entry has to hand the focus back to the panel, which is where the
                // wheel and Esc are expected to arrive while it shows.
                QCOMPARE(form->focusWidget(), widget("PanelHelp"));
            }
        }
    }

    void theLastOpenedPanelIsOnTopAndDoneHidesOnlyItsOwn_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("help after terms") << "Licence" << "Help";
        QTest::newRow("terms after help") << "Help" << "Licence";
    }

    void theLastOpenedPanelIsOnTopAndDoneHidesOnlyItsOwn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Both return byte arrays by value; the pointers taken from them below are used within the
        // same statement, while the temporaries still exist.
        const auto panelOf = [](const QString& which) { return ("Panel" + which).toLatin1(); };
        const auto doneOf = [](const QString& which) { return (which + "ButDone").toLatin1(); };
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const QPoint middle(300, 200);

        QTest::mouseClick(button(qPrintable("But" + first)), Qt::LeftButton);
        QVERIFY(onTopAt(panelOf(first).constData(), middle));
        QCOMPARE(form->focusWidget(), widget(panelOf(first).constData()));
        // This button lies under the panel opened first. QTest hands the click straight to the
        // widget it is given, so being covered does not stop it.
        QTest::mouseClick(button(qPrintable("But" + second)), Qt::LeftButton);
        QVERIFY(onTopAt(panelOf(second).constData(), middle));
        QCOMPARE(form->focusWidget(), widget(panelOf(second).constData()));

        QTest::mouseClick(button(doneOf(second).constData()), Qt::LeftButton);
        QVERIFY(widget(panelOf(second).constData())->isHidden());
        QVERIFY(onTopAt(panelOf(first).constData(), middle));
        // The focus goes to the main panel even though the panel opened first is still showing on
        // top of it.
        QCOMPARE(form->focusWidget(), widget("Panel1"));
        QTest::mouseClick(button(doneOf(first).constData()), Qt::LeftButton);
        QVERIFY(widget(panelOf(first).constData())->isHidden());
        QVERIFY(onTopAt("Panel1", middle));

        // Done under a panel opened later hides its own panel, not the one on top.
        QTest::mouseClick(button(qPrintable("But" + first)), Qt::LeftButton);
        QTest::mouseClick(button(qPrintable("But" + second)), Qt::LeftButton);
        QTest::mouseClick(button(doneOf(first).constData()), Qt::LeftButton);
        QVERIFY(widget(panelOf(first).constData())->isHidden());
        QVERIFY(onTopAt(panelOf(second).constData(), middle));
    }

    // Shared by several tests, whose own _data slots just call it. Qt Test does not run a slot
    // ending in _data as a test, and columns are fetched by name, so a test may leave one unused.
    void panels_data()
    {
        QTest::addColumn<QString>("panelName");
        QTest::addColumn<QString>("openName");
        QTest::addColumn<QString>("boxName");
        QTest::newRow("help") << "PanelHelp" << "ButHelp" << "HelpBox";
        QTest::newRow("terms") << "PanelLicence" << "ButLicence" << "LicBox";
    }

    void panelsOpenAtTheCornerAndFollowTheNextResize_data() { panels_data(); }

    void panelsOpenAtTheCornerAndFollowTheNextResize()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, openName);
        QFETCH(QString, boxName);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QWidget* main = widget("Panel1");

        QTest::mouseClick(button(qPrintable(openName)), Qt::LeftButton);
        QWidget* panel = widget(qPrintable(panelName));
        QCOMPARE(panel->pos(), QPoint(4, 4));
        form->showMaximized();
        QTRY_VERIFY(form->frameGeometry().width() > 628);
        const QRect outer = form->frameGeometry();
        const QPoint centred((outer.width() - 610) / 2, (outer.height() - 425) / 2);
        QTRY_COMPARE(main->pos(), centred);
        // Compared without waiting: once the main panel has arrived, the open panel must have
        // moved along with it.
        QCOMPARE(panel->pos(), centred);

        // Opened again while maximised, it starts at the corner, at the top of its text.
        scroll(qPrintable(boxName))->setValue(150);
        // The main panel's button is partly or wholly out of reach of the pointer here, but the
        // click is delivered to it directly. Opening a panel that already shows puts it back to
        // the corner and leaves the main panel centred.
        QTest::mouseClick(button(qPrintable(openName)), Qt::LeftButton);
        QCOMPARE(panel->pos(), QPoint(4, 4));
        QCOMPARE(main->pos(), centred);
        QCOMPARE(scroll(qPrintable(boxName))->value(), 0);
        QVERIFY(panel->isVisible());

        form->showNormal();
        QTRY_VERIFY(form->frameGeometry().width() <= 628);
        QTRY_COMPARE(main->pos(), QPoint(4, 4));
        // The position from opening holds until the next resize; from then on the panel shares the
        // main panel's place again.
        QCOMPARE(panel->pos(), main->pos());
        form->showMaximized();
        QTRY_COMPARE(main->pos(), centred);
        QCOMPARE(panel->pos(), centred);
    }

    void escapeWhileAPanelShowsCloses_data() { panels_data(); }

    void escapeWhileAPanelShowsCloses()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, openName);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button(qPrintable(openName)), Qt::LeftButton);
        QWidget* panel = widget(qPrintable(panelName));
        QVERIFY(panel->isVisible());
        // The key is sent to the panel, so this makes sure that is where a user's Esc would go as
        // well.
        QCOMPARE(form->focusWidget(), panel);
        QTest::keyClick(panel, Qt::Key_Escape);
        // Esc closes the whole window, not just the panel; the Done button is what puts a panel
        // away.
        QVERIFY(!form->isVisible());
    }

    void theWheelOverAShownPanelDoesNotScrollIt_data() { panels_data(); }

    void theWheelOverAShownPanelDoesNotScrollIt()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, openName);
        QFETCH(QString, boxName);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button(qPrintable(openName)), Qt::LeftButton);
        auto* box = find<QScrollArea>(qPrintable(boxName));
        QScrollBar* position = box->verticalScrollBar();
        // Away from both ends, so that a scroll in either direction would show.
        position->setValue(100);

        // The notches go to the panel, which has the focus, and from it up to the
        // window: none of them reaches the box under the pointer.
        QWidget* textLine = box->widget()->findChildren<QLabel*>().constLast();
        for (QWidget* under : {box->viewport(), box->widget(), textLine, widget(qPrintable(panelName))}) {
            turnWheel(under, -120);
            // Twice the first turn and the other way, so the two cannot cancel out. At twenty
            // pixels a notch a box that reacted would go from 100 to 120 and then to 80.
            turnWheel(under, 240);
            QCOMPARE(position->value(), 100);
        }
        QCOMPARE(form->focusWidget(), widget(qPrintable(panelName)));
        if (panelName == QLatin1String("PanelHelp")) {
            auto* list = find<QComboBox>("HelpDropList");
            // Turned down from the first entry, since a list that reacted to the wheel would then
            // move on to the second.
            turnWheel(list, -120);
            QCOMPARE(list->currentIndex(), 0);
            QCOMPARE(position->value(), 100);
        }
        // Clicking the box does not give it the focus either.
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(position->width() / 2, position->height() / 2));
        QCOMPARE(form->focusWidget(), widget(qPrintable(panelName)));
        // The click on the scroll bar may have moved the text, so the starting value is set again
        // before the last turn.
        position->setValue(100);
        turnWheel(box->viewport(), -120);
        QCOMPARE(position->value(), 100);
    }

    void aNotchThatReachesItsBoxScrollsItTwentyPixels_data() { panels_data(); }

    void aNotchThatReachesItsBoxScrollsItTwentyPixels()
    {
        QFETCH(QString, panelName);
        QFETCH(QString, openName);
        QFETCH(QString, boxName);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QTest::mouseClick(button(qPrintable(openName)), Qt::LeftButton);
        auto* box = find<QScrollArea>(qPrintable(boxName));
        QScrollBar* position = box->verticalScrollBar();
        // Nothing in the window does this; only so can a notch reach the box.
        box->setFocus();
        QCOMPARE(form->focusWidget(), box);

        // One notch of 120 moves the text by 20 pixels, and the turn of 360 below counts as three:
        // 20 + 60 = 80.
        turnWheel(box->viewport(), -120);
        QCOMPARE(position->value(), 20);
        turnWheel(box->viewport(), -360);
        QCOMPARE(position->value(), 80);
        // Sent to the panel, yet the box scrolls: with the focus in the box, a notch goes to it
        // wherever in the panel the pointer is.
        turnWheel(widget(qPrintable(panelName)), 120);
        QCOMPARE(position->value(), 60);
        // A finer wheel's parts add up to a notch.
        turnWheel(box->viewport(), -60);
        // Half a notch moves nothing yet. The remainder is kept, and the second half completes the
        // notch.
        QCOMPARE(position->value(), 60);
        turnWheel(box->viewport(), -60);
        QCOMPARE(position->value(), 80);
        // The box stops at its ends.
        for (int notch = 0; notch < 10; ++notch)
            turnWheel(box->viewport(), 120);
        // Ten notches would be 200 pixels up, from 80, so the position has to stop at 0 and not go
        // below it.
        QCOMPARE(position->value(), 0);
        position->setValue(position->maximum());
        turnWheel(box->viewport(), -120);
        QCOMPARE(position->value(), position->maximum());
    }

    // The controls a user reaches with Tab in each arrangement of the panels.
    // Only what no shown panel covers can take the focus; on a window wide
    // enough to centre the main panel, the part the panels leave uncovered
    // stays usable.
    void tabReachesOnlyUncoveredControls_data()
    {
        QTest::addColumn<QStringList>("pressed");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<QStringList>("reached");

        // The lists are in alphabetical order and compared entry by entry, so a new control has to
        // be added in its place. ButNewReCall and ButMessage are absent because both are disabled
        // at start, when their fields are empty.
        const QStringList mainPanel{"ButCall", "ButClose", "ButFind", "ButHelp", "ButLicence", "ButNewCall",
                                    "ButRecallFind", "CallBackProgSee", "CallProgSee", "CallSeeBox", "MessageBox",
                                    "PauseAccept", "PausePick", "ThisProgNameSee", "VisiblePickFalse"};
        const QStringList help{"HelpButDone", "HelpDropList"};
        const QStringList licence{"LicenceButDone"};
        QTest::newRow("main panel") << QStringList{} << false << mainPanel;
        QTest::newRow("help") << QStringList{"ButHelp"} << false << help;
        QTest::newRow("licence") << QStringList{"ButLicence"} << false << licence;
        QTest::newRow("help over the licence") << QStringList{"ButLicence", "ButHelp"} << false << help;
        QTest::newRow("help put away over the licence")
            << QStringList{"ButLicence", "ButHelp", "HelpButDone"} << false << licence;
        QTest::newRow("licence put away under the help")
            << QStringList{"ButLicence", "ButHelp", "LicenceButDone"} << false << help;
        QTest::newRow("help put away") << QStringList{"ButHelp", "HelpButDone"} << false << mainPanel;
        // The panel opens at the corner, the main panel stands in the middle:
        // its right-hand buttons and its lower rows lie beside the panel.
        QTest::newRow("help on a wide window")
            << QStringList{"ButHelp"} << true
            << QStringList{"ButCall", "ButClose", "ButFind", "ButHelp", "ButLicence", "ButRecallFind", "CallSeeBox",
                           "HelpButDone", "HelpDropList", "PauseAccept"};
        QTest::newRow("wide window, help put away") << QStringList{"ButHelp", "HelpButDone"} << true << mainPanel;
    }

    void tabReachesOnlyUncoveredControls()
    {
        QFETCH(QStringList, pressed);
        QFETCH(bool, wide);
        QFETCH(QStringList, reached);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // Tab moves the focus as it does for a user just in the active window, so the test waits
        // for the activation before going on.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        if (wide) {
            // Leaving out the window frame, the main panel moves to about (145, 137), while the
            // help panel opens at (4, 4) and reaches to x 613 and y 413. The right and lower parts
            // of the main panel therefore stay uncovered.
            form->resize(900, 700);
            QTRY_VERIFY(widget("Panel1")->x() > 100 && widget("Panel1")->y() > 100);
        }
        // Pressed as Space on the focused button would, wherever the button is.
        for (const QString& name : pressed)
            child<QPushButton>(*form, name)->click();
        const QStringList focused = testing_support::controlsReachedByTab(*form);
        // The message lists the names reached, since a failed comparison alone would not show
        // which control is extra or lacking.
        QVERIFY2(focused == reached, qPrintable(focused.join(QLatin1Char(' '))));
    }

    void everyPanelNamesItsControlsApart_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("main panel") << QString();
        QTest::newRow("help") << QStringLiteral("ButHelp");
        QTest::newRow("licence") << QStringLiteral("ButLicence");
    }

    void everyPanelNamesItsControlsApart()
    {
        QFETCH(QString, opened);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        if (!opened.isEmpty())
            QTest::mouseClick(child<QPushButton>(*form, opened), Qt::LeftButton);
        // The helper returns one line for each problem, so an empty list means success and the
        // joined lines explain a failure.
        const QStringList problems = testing_support::indistinctControls(*form);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void captionsAreTheBuddiesOfTheirFields_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::newRow("program to call") << "xP1Txt01" << "CallProgSee";
        QTest::newRow("program to call back") << "xP1Txt05" << "CallBackProgSee";
        QTest::newRow("this program") << "xP1Txt08" << "ThisProgNameSee";
        QTest::newRow("message") << "xP1Txt10" << "MessageBox";
        QTest::newRow("visible") << "xP1Txt12" << "VisiblePick";
        QTest::newRow("pause count") << "xP1Txt14" << "PausePick";
        QTest::newRow("call string") << "xP1Txt16" << "CallSeeBox";
        QTest::newRow("its length") << "xP1Txt17" << "CallSeeCount";
    }

    void captionsAreTheBuddiesOfTheirFields()
    {
        QFETCH(QString, caption);
        // This local text hides the member function field() for the rest of the test, so the
        // widget is looked up with child() below.
        QFETCH(QString, field);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // Compares the widgets themselves, not their names. A label's buddy takes the focus for
        // its shortcut, and it is also how assistive tools find the caption of a field.
        QCOMPARE(child<QLabel>(*form, caption)->buddy(), child<QWidget>(*form, field));
    }

    void thisProgramsPathIsTakenFromTheKeyboard_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Space") << Qt::Key_Space;
        // Return is the key of the main keyboard and Enter that of the number pad. Qt reports them
        // as different keys, so each has its own row.
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
    }

    void thisProgramsPathIsTakenFromTheKeyboard()
    {
        QFETCH(Qt::Key, key);
        ProgramDirectory programs(true);
        open(programs.ownPath());
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Reached by Tab and not by setFocus(), so the test also fails when the label is left out
        // of the tab order.
        QVERIFY(testing_support::tabTo(*form, QStringLiteral("ThisProgNameSee")));
        testing_support::pressKey(*form, key);
        QCOMPARE(field("CallBackProgSee")->text(), q(programs.ownPath()));
        QCOMPARE(callSee(), q(quoted(programs.boomerun()) + " " + quoted(programs.ownPath()) + " 0 1 4"));
    }

    void enterInAFieldPressesItsAccept_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<bool>("existingFile");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("callLineEnd");

        QTest::newRow("program to call back") << "CallBackProgSee" << true << QString() << "\"<file>\" 0 1 4";
        QTest::newRow("missing program to call back: refused as Accept refuses it")
            << "CallBackProgSee" << false << "/nowhere/at/all" << "\"?\" 0 1 4";
        QTest::newRow("message") << "MessageBox" << false << "see you" << "\"?\" \"see you\" 1 4";
        // Accept is disabled for an empty field, so Enter does nothing.
        QTest::newRow("empty message") << "MessageBox" << false << "" << "\"?\" 0 1 4";
    }

    void enterInAFieldPressesItsAccept()
    {
        QFETCH(QString, fieldName);
        QFETCH(bool, existingFile);
        QFETCH(QString, text);
        QFETCH(QString, callLineEnd);
        ProgramDirectory programs(true);
        // Written for every row, so it exists before the window opens even in rows that type
        // something else.
        const std::string file = programs.dir.writeFile("tools/other", "#");
        open(programs.ownPath());
        const QString typed = existingFile ? q(file) : text;
        retype(qPrintable(fieldName), typed);
        QTest::keyClick(field(qPrintable(fieldName)), Qt::Key_Return);
        QCOMPARE(callSee(), q(quoted(programs.boomerun())) + " " + QString(callLineEnd).replace("<file>", q(file)));
    }

    void enterInTheProgramToCallPressesItsAccept()
    {
        ProgramDirectory programs(false);
        const std::string file = programs.dir.writeFile("tools/other", "#");
        open(programs.ownPath());
        // Enabled at the start, so finding it disabled after the first Enter shows that the
        // missing path really was looked up and refused.
        QVERIFY(button("ButCall")->isEnabled());
        retype("CallProgSee", QStringLiteral("/nowhere/at/all"));
        QTest::keyClick(field("CallProgSee"), Qt::Key_Enter);
        QVERIFY(!button("ButCall")->isEnabled());
        retype("CallProgSee", q(file));
        QTest::keyClick(field("CallProgSee"), Qt::Key_Enter);
        // Accepting an existing file afterwards lifts the refusal, so the button follows the path
        // accepted last.
        QVERIFY(button("ButCall")->isEnabled());
        QCOMPARE(callSee(), q(quoted(file) + " \"?\" 0 1 4"));
    }

    // The panels keep to the palette in force, also when it changes while
    // Boomprobe runs; the navy path keeps its own silver ground.
    void panelsFollowAPaletteChange()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const QPalette before = QApplication::palette();
        // The palette belongs to the whole application, so the guard puts it back even when a
        // check below fails and returns early. It holds a reference to the saved copy, which
        // therefore has to be declared before it.
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
        QPalette dark = before;
        dark.setColor(QPalette::Window, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        QWidget* panel = widget("Panel1");
        // The new palette reaches the widgets through events, so the first comparison waits; the
        // ones after it can compare directly.
        QTRY_COMPARE(panel->palette().color(QPalette::Window), QColor(40, 40, 40));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(230, 230, 230));
        QWidget* path = widget("ThisProgNameSee");
        QCOMPARE(path->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(path->palette().color(QPalette::Window), QColor(192, 192, 192));
        // A label paints its own ground just when this is set. Without it the silver in its
        // palette would not be seen, whatever the colour check above says.
        QVERIFY(path->autoFillBackground());
    }
};

// Supplies main() with a QApplication and runs the slots. The moc output is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TFormTestWindow)
#include "UnitTestWindowTest.moc"
