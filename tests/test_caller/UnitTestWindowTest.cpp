/*
 * Drives the Boomprobe window with key and mouse events and checks its controls, its beeps, its
 * message boxes and the call string it composes. A test sets up a temporary program directory,
 * opens the form with a path inside it, acts on controls looked up by object name and compares
 * what they then show. Files that the form should find as it starts have to be in place before
 * open(). The form and the beep counter are shared members: open() renews both, and cleanup()
 * destroys the form after each test. One test goes further and launches a real recorder program,
 * to see the arguments that arrive.
 */
#include "test_caller/UnitTest.h"

#include "ModalWatcher.h"
#include "StartRecord.h"
#include "TempDirectory.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::MessageBoxCloser;
using testing_support::SeenMessageBox;
using testing_support::TempDirectory;

namespace {

// Paths are byte strings here and QString in the controls. Decoding them by the local encoding
// matches the byte counts, which are taken with toLocal8Bit.
QString q(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// Quotes inside the text are not escaped, as the expected call strings require: say "hi" becomes
// "say "hi"".
std::string quoted(const std::string& text)
{
    return '"' + text + '"';
}

// Both texts are compared character for character, so their wording and trailing spaces have to
// equal the window's.
const QString confirmText = QStringLiteral(
    "The program to be called back has an UNC name and address which excedes the maximum of 78 characters.   "
    "You may need to move your files closer to the root of the drive.  ");
const QString errorText =
    QStringLiteral("The program you attempted to call does not exist.   Function aborted.   ");

// A directory standing in for the one Boomprobe was started from.
class ProgramDirectory {
public:
    // The Boomerun written here is a plain file holding "#", enough for tests that look for its
    // existence but not for one that launches it. Without it the directory exists but has no
    // Boomerun.
    explicit ProgramDirectory(bool withBoomerun, const std::string& subdirectory = "tools")
    {
        directory_ = dir.makeDirectory(subdirectory);
        if (withBoomerun)
            dir.writeFile(subdirectory + "/Boomerun", "#");
    }

    // Just a path: no file is created there, and the form has to cope with that.
    std::string ownPath() const { return directory_ + "/Boomprobe"; }
    std::string boomerun() const { return directory_ + "/Boomerun"; }

    TempDirectory dir;

private:
    std::string directory_;
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for the one without the ending. The helpers sit outside the slots section so that they are not
// run as tests.
class TFormTestWindow : public QObject {
    Q_OBJECT

private:
    // Counts calls of the beep function given to the form, including those made while the form is
    // being constructed.
    int beeps = 0;
    std::unique_ptr<TFormTest> form;

    TFormTest* open(const std::string& ownPath)
    {
        // Reset before the form is built, so that a beep at start-up is counted.
        beeps = 0;
        // The lambda holds this object's address, so the form must not outlive the test object.
        // Owning the form as a member ensures that.
        form = std::make_unique<TFormTest>(ownPath, [this] { ++beeps; });
        form->show();
        // QVERIFY returns without a value and so cannot be used in a function that returns a
        // pointer. qFatal ends the whole run instead.
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the window was not shown");
        return form.get();
    }

    template <class Widget>
    Widget* find(const char* name) const
    {
        // The lookup needs both the object name and the widget type to match, so a control that
        // changed its class fails here as well.
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("no control named %s", name);
        return widget;
    }

    QLineEdit* field(const char* name) const { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QString label(const char* name) const { return find<QLabel>(name)->text(); }
    QString callSee() const { return label("CallSee"); }

    // Types any characters, including those beyond ASCII, one key at a time.
    static void type(QWidget* widget, const QString& text)
    {
        // The character travels as the event's text, with Key_unknown as its code, so it needs no
        // key of its own. The loop sends one UTF-16 unit at a time; a character made of two units
        // would arrive as two events.
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }

    // Clears and fills the field by keys rather than setText, so that the limits on typing apply:
    // 60 characters sent to the message field leave 50.
    void retype(const char* fieldName, const QString& text)
    {
        QLineEdit* edit = field(fieldName);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        type(edit, text);
    }

    void clickPauseArrow(bool up)
    {
        auto* arrows = find<QSpinBox>("PausePick");
        // Clicks just inside the top edge for up and just inside the bottom edge for down. At a
        // height of 24 that is y = 3 or y = 20.
        const int y = up ? 3 : arrows->height() - 4;
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, y));
    }

    QRadioButton* visibleItem(const QString& text) const
    {
        // The choices are found by their caption, within the group box, since they are told apart
        // by text and not by object name here.
        for (auto* item : find<QGroupBox>("VisiblePick")->findChildren<QRadioButton*>())
            if (item->text() == text)
                return item;
        qFatal("no visibility item");
    }

private slots:
    // Runs after a failed test too, so no window is left to disturb the next one. Waiting for
    // open() to replace the form would have the old one alive while the new one is constructed.
    void cleanup() { form.reset(); }

    void startsWithBoomerunBesideIt()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());

        QCOMPARE(form->windowTitle(),
                 QStringLiteral("   Boomprobe   ::   Calls the program designated with the parameters defined here."));
        QCOMPARE(form->size(), QSize(620, 418));
        QCOMPARE(form->palette().color(QPalette::Window), QColor(0, 128, 128));
        auto* panel = find<QWidget>("Panel1");
        QCOMPARE(panel->geometry(), QRect(4, 4, 610, 410));
        QVERIFY(panel->isAncestorOf(form->childAt(300, 200)));
        // The roles are listed per control because an edit field paints with Base and Text,
        // whereas a label uses Window and WindowText.
        const struct {
            const char* name;
            QPalette::ColorRole background;
            QColor backgroundColour;
            QPalette::ColorRole foreground;
            QColor foregroundColour;
        } colours[] = {
            {"CallProgSee", QPalette::Base, QColor(0, 0, 128), QPalette::Text, QColor(255, 255, 255)},
            {"PauseSee", QPalette::Window, QColor(255, 251, 240), QPalette::WindowText, QColor(0, 0, 128)},
            {"CallSeeCount", QPalette::Window, QColor(0, 0, 0), QPalette::WindowText, QColor(255, 255, 255)},
            {"CallSee", QPalette::Window, QColor(255, 251, 240), QPalette::WindowText, QColor(0, 0, 0)},
            {"xP1Box06", QPalette::Window, QColor(128, 0, 128), QPalette::WindowText, QColor(255, 255, 255)},
        };
        for (const auto& c : colours) {
            const QPalette palette = find<QWidget>(c.name)->palette();
            QCOMPARE(palette.color(c.background), c.backgroundColour);
            QCOMPARE(palette.color(c.foreground), c.foregroundColour);
        }
        QCOMPARE(find<QLabel>("PauseSee")->font().pixelSize(), 16);
        QVERIFY(find<QLabel>("PauseSee")->font().bold());
        QVERIFY(find<QLabel>("CallSeeCount")->width() >= 37);
        QCOMPARE(find<QScrollArea>("CallSeeBox")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // The hidden field still follows the pause: its text is checked below along with the
        // visible label. isHidden asks whether the control itself was hidden, whatever the state
        // of its parents.
        QVERIFY(find<QWidget>("PauseEdit")->isHidden());
        const char* captions[][2] = {{"ButNewCall", "Accept "}, {"ButFind", "Search "}, {"ButNewReCall", "Accept "},
                                     {"ButRecallFind", "Search "}, {"ButMessage", "Accept "},
                                     {"PauseAccept", "Apply "}, {"ButClose", " Close Test"},
                                     {"ButLicence", "Licence "}, {"ButHelp", "Help "},
                                     {"ButCall", "Make the Call "}};
        for (const auto& caption : captions)
            QCOMPARE(button(caption[0])->text(), QString::fromLatin1(caption[1]));

        QCOMPARE(field("CallProgSee")->text(), q(programs.boomerun()));
        QVERIFY(button("ButNewCall")->isEnabled());
        QVERIFY(button("ButCall")->isEnabled());
        QVERIFY(!button("ButNewReCall")->isEnabled());
        QVERIFY(!button("ButMessage")->isEnabled());
        QVERIFY(field("CallBackProgSee")->text().isEmpty());
        QVERIFY(field("MessageBox")->text().isEmpty());
        QCOMPARE(label("ThisProgNameSee"), q(programs.ownPath()));
        QVERIFY(visibleItem("True")->isChecked());
        QCOMPARE(label("VisibleSay"), QStringLiteral("Boomerun is visible during the pause."));
        QCOMPARE(label("PauseSee"), QStringLiteral("4"));
        QCOMPARE(field("PauseEdit")->text(), QStringLiteral("4"));
        QVERIFY(button("PauseAccept")->isEnabled());

        // The parts are the program, the program to call back, the message, the visibility and the
        // pause. "?" stands where no call back is set and 0 where no message is; 1 is visible and
        // 4 the starting pause.
        const QString expected = q(quoted(programs.boomerun()) + " \"?\" 0 1 4");
        QCOMPARE(callSee(), expected);
        // The counter shows bytes in the local encoding, which differ from characters once the
        // path goes beyond ASCII.
        QCOMPARE(label("CallSeeCount"), QString::number(expected.toLocal8Bit().size()));
        QCOMPARE(beeps, 0);

        // Each glyph is stored once: the Accept and Apply buttons share one, the Search buttons another.
        const qint64 acceptGlyph = button("ButNewCall")->icon().cacheKey();
        // Copies of one QIcon have the same cache key, while icons built separately from the same
        // picture do not, so equal keys show real sharing.
        for (const char* name : {"ButNewReCall", "ButMessage", "PauseAccept"})
            QCOMPARE(button(name)->icon().cacheKey(), acceptGlyph);
        QCOMPARE(button("ButRecallFind")->icon().cacheKey(), button("ButFind")->icon().cacheKey());
        QCOMPARE(find<QLabel>("ThisProgNameSee")->toolTip(),
                 QStringLiteral("Click to enter this name & address in the box above (Call back program)   "));

        // QPixmap::save does not create directories, so the target has to exist first.
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        QVERIFY(form->grab().save(QStringLiteral(SCREENSHOT_DIR "/boomprobe-main-window.png")));
    }

    void startsWithoutBoomerunAndRefusesToCall()
    {
        ProgramDirectory programs(false);
        open(programs.ownPath());

        QVERIFY(field("CallProgSee")->text().isEmpty());
        QVERIFY(!button("ButNewCall")->isEnabled());
        // The button is enabled even without a program; whether there is one to call is tested
        // when it is clicked.
        QVERIFY(button("ButCall")->isEnabled());
        QCOMPARE(callSee(), QStringLiteral("\"?\" \"?\" 0 1 4"));
        // Two quoted question marks take 3 characters each, the digits 3 and the spaces 4: 13 in
        // all.
        QCOMPARE(label("CallSeeCount"), QStringLiteral("13"));

        // Has to exist before the click, because a modal box keeps mouseClick from returning until
        // something closes it.
        MessageBoxCloser boxes;
        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes.boxes()[0].text, errorText);
        QCOMPARE(boxes.boxes()[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.boxes()[0].buttonCount, 1);
        QVERIFY(!button("ButCall")->isEnabled());
        QVERIFY(form->isVisible());
    }

    void longDefaultBeepsAtStartUpButIsSet()
    {
        // Seventy letters and "/Boomerun" already make 79, one over the limit of 78, before the
        // temporary directory's own path is added.
        ProgramDirectory programs(true, std::string(70, 'd'));
        QVERIFY(programs.boomerun().size() >= 79);
        open(programs.ownPath());

        // A text set in one go beeps once, however far over the limit it is; typed text beeps at
        // each character past 78.
        QCOMPARE(beeps, 1);
        QVERIFY(!button("ButNewCall")->isEnabled());
        // Being too long disables Accept but does not keep the default out of the call string.
        QVERIFY(callSee().startsWith(q(quoted(programs.boomerun()))));
    }

    void pathFieldLimits_data()
    {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("acceptName");
        QTest::newRow("program to call") << "CallProgSee" << "ButNewCall";
        QTest::newRow("program to call back") << "CallBackProgSee" << "ButNewReCall";
    }

    // Runs once for each of the two path fields, which share the same limits but have separate
    // Accept buttons.
    void pathFieldLimits()
    {
        QFETCH(QString, fieldName);
        QFETCH(QString, acceptName);
        ProgramDirectory programs(false);
        open(programs.ownPath());
        QLineEdit* edit = field(fieldName.toLatin1().constData());
        QPushButton* accept = button(acceptName.toLatin1().constData());
        MessageBoxCloser boxes;

        edit->setFocus();
        type(edit, QString(78, QLatin1Char('a')));
        QCOMPARE(beeps, 0);
        QVERIFY(accept->isEnabled());
        QTest::keyClick(edit, Qt::Key_B);
        QCOMPARE(beeps, 1);
        QVERIFY(!accept->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(accept->isEnabled());
        QCOMPARE(beeps, 1);

        // Typing stops at 84 bytes; each character beyond 78 beeps.
        type(edit, QString(10, QLatin1Char('c')));
        // From 78 characters, the first six of the ten are taken, as numbers 79 to 84, and beep: 1
        // + 6 = 7. The four refused ones make no sound.
        QCOMPARE(edit->text().size(), 84);
        QCOMPARE(beeps, 7);
        QVERIFY(!accept->isEnabled());

        // The limit counts bytes: 42 two-byte characters fill it.
        edit->clear();
        type(edit, QString(45, QChar(0xe9)));
        QCOMPARE(edit->text(), QString(42, QChar(0xe9)));
        // Typing past the limit just beeps. The Confirm box comes when a call string is composed,
        // which typing does not do.
        QVERIFY(boxes.boxes().empty());
    }

    void textSetByTheProgramIsNotCut()
    {
        // With ninety letters and "/Boomprobe" the path is at least 100 bytes, well past the 84 at
        // which typing stops.
        ProgramDirectory programs(false, std::string(90, 'p'));
        open(programs.ownPath());
        MessageBoxCloser boxes;
        QTest::mouseClick(find<QLabel>("ThisProgNameSee"), Qt::LeftButton);
        QLineEdit* callBack = field("CallBackProgSee");
        QCOMPARE(callBack->text(), q(programs.ownPath()));
        // The click also composes the call string, and a call back over 78 bytes brings up the
        // Confirm box.
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].title, QStringLiteral("Confirm"));

        // The user can shorten such a text but not lengthen it.
        callBack->setFocus();
        QTest::keyClick(callBack, Qt::Key_End);
        type(callBack, QStringLiteral("z"));
        QCOMPARE(callBack->text(), q(programs.ownPath()));
        // One deletion still leaves more than 84 bytes, so the next typed character is refused
        // again. Room for typing returns when the text is below the limit.
        QTest::keyClick(callBack, Qt::Key_Backspace);
        QCOMPARE(callBack->text(), q(programs.ownPath()).chopped(1));
        type(callBack, QStringLiteral("z"));
        QCOMPARE(callBack->text(), q(programs.ownPath()).chopped(1));
    }

    void acceptProgramToCall_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("typedName");
        QTest::newRow("spaces") << "my tools/Boomerun x" << "my tools/Boomerun x";
        QTest::newRow("quotes") << "say \"hi\"" << "say \"hi\"";
        QTest::newRow("non-ASCII") << QString::fromUtf8("caf\xc3\xa9 \xc3\xa9t\xc3\xa9") << QString::fromUtf8("caf\xc3\xa9 \xc3\xa9t\xc3\xa9");
        // The pattern finds Boomerun-1, with * covering "erun" and ? covering "1". The plain
        // Boomerun beside it has no hyphen and does not match.
        QTest::newRow("wildcard") << "Boomerun-1" << "Boom*-?";
    }

    void acceptProgramToCall()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, typedName);
        ProgramDirectory programs(true);
        programs.dir.writeFile(fileName.toStdString(), "#");
        const std::string typed = programs.dir.file(typedName.toStdString());
        open(programs.ownPath());
        const QString before = callSee();

        // Accepting a path that leads to no file disables the call button and leaves the last good
        // call string standing.
        retype("CallProgSee", q(programs.dir.file("missing")));
        QTest::mouseClick(button("ButNewCall"), Qt::LeftButton);
        QVERIFY(!button("ButCall")->isEnabled());
        QCOMPARE(callSee(), before);

        retype("CallProgSee", q(typed));
        QTest::mouseClick(button("ButNewCall"), Qt::LeftButton);
        QVERIFY(button("ButCall")->isEnabled());
        // A pattern goes into the call string as typed and is not replaced by the file it matched.
        QCOMPARE(callSee(), q(quoted(typed) + " \"?\" 0 1 4"));
        // The 10 is the length of what follows the program: four spaces, the three characters of
        // "?" and three digits. The size is that of a std::string and so counts bytes.
        QCOMPARE(label("CallSeeCount"), QString::number(quoted(typed).size() + 10));
    }

    void acceptProgramToCallBack_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("typedName");
        QTest::newRow("spaces, quotes, ampersand, non-ASCII")
            << QString::fromUtf8("call back/caf\xc3\xa9 & \"x\"") << QString::fromUtf8("call back/caf\xc3\xa9 & \"x\"");
        // The pattern is in the file name, with * covering "call" and ? covering "1"; the
        // directory before it is written out in full.
        QTest::newRow("wildcards") << "call back/recall-1" << "call back/re*-?";
    }

    void acceptProgramToCallBack()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, typedName);
        ProgramDirectory programs(true);
        programs.dir.writeFile(fileName.toStdString(), "#");
        const std::string callBack = programs.dir.file(typedName.toStdString());
        open(programs.ownPath());
        const QString before = callSee();

        // Here a missing file disables this field's own Accept button, whereas a missing program
        // to call disables the call button.
        retype("CallBackProgSee", q(programs.dir.file("call back/none")));
        QTest::mouseClick(button("ButNewReCall"), Qt::LeftButton);
        QVERIFY(!button("ButNewReCall")->isEnabled());
        QCOMPARE(callSee(), before);

        retype("CallBackProgSee", q(callBack));
        QTest::mouseClick(button("ButNewReCall"), Qt::LeftButton);
        // Unlike the message's Accept button, this one stays enabled after its text was accepted.
        QVERIFY(button("ButNewReCall")->isEnabled());
        QCOMPARE(callSee(), q(quoted(programs.boomerun()) + " " + quoted(callBack) + " 0 1 4"));
    }

    void clickingThisProgramSetsTheCallBack()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // One click fills the field, accepts the path and composes the call string, without the
        // Accept button. No file exists at that path, so this way does not depend on finding one.
        QTest::mouseClick(find<QLabel>("ThisProgNameSee"), Qt::LeftButton);
        QCOMPARE(field("CallBackProgSee")->text(), q(programs.ownPath()));
        QVERIFY(button("ButNewReCall")->isEnabled());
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
        // The accepted message takes the place of the 0, in quotes, and its own quotes go in
        // unescaped.
        const QString accepted = q(quoted(programs.boomerun()) + " \"?\" \"say \"hi\" now\" 1 4");
        QCOMPARE(callSee(), accepted);

        message->clear();
        // The button needs a text that is not empty and differs from the accepted one. An empty
        // field therefore cannot withdraw a message, and typing the same text again leaves nothing
        // to accept.
        QVERIFY(!accept->isEnabled());
        type(message, QStringLiteral("say \"hi\" now"));
        QVERIFY(!accept->isEnabled());
        QTest::keyClick(message, Qt::Key_Exclam);
        QVERIFY(accept->isEnabled());
        QCOMPARE(callSee(), accepted);

        // The message field takes at most 50 bytes.
        retype("MessageBox", QString(60, QLatin1Char('m')));
        QCOMPARE(message->text().size(), 50);
    }

    void visibilityAndPauseReachTheNextComposition()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        const std::string start = quoted(programs.boomerun()) + " \"?\" 0 ";
        QPushButton* apply = button("PauseAccept");
        // Apply is enabled at the start, so it is used up first; its becoming enabled below is
        // then due to the arrows.
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());

        clickPauseArrow(true);
        clickPauseArrow(true);
        QCOMPARE(label("PauseSee"), QStringLiteral("6"));
        QVERIFY(apply->isEnabled());
        // Moving the arrows changes the label but composes nothing, so the call string still has
        // the old 4.
        QCOMPARE(callSee(), q(start + "1 4"));

        // The new position is taken by whichever composition comes next.
        QTest::mouseClick(visibleItem("False"), Qt::LeftButton);
        QCOMPARE(label("VisibleSay"), QStringLiteral("Boomerun to flash & pause in background."));
        // Choosing a visibility composes at once, and picks up the pause of 6 although Apply was
        // not clicked.
        QCOMPARE(callSee(), q(start + "0 6"));
        QTest::mouseClick(apply, Qt::LeftButton);
        QVERIFY(!apply->isEnabled());

        // The arrow keys step too; typed digits do not.
        auto* arrows = find<QSpinBox>("PausePick");
        arrows->setFocus();
        QCOMPARE(QApplication::focusWidget(), arrows);
        QTest::keyClick(arrows, Qt::Key_Backspace);
        QTest::keyClick(arrows, Qt::Key_9);
        QTest::keyClick(arrows, Qt::Key_Return);
        QCOMPARE(label("PauseSee"), QStringLiteral("6"));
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
        // Down comes first, from the starting 4 to 2, then up from 2 to 20. These take 2 and 18
        // steps, so 20 presses run past either end.
        for (const auto& [up, end] : {std::pair{false, "2"}, std::pair{true, "20"}}) {
            for (int press = 0; press < 20; ++press)
                clickPauseArrow(up);
            QCOMPARE(label("PauseSee"), QString::fromLatin1(end));
            QTest::mouseClick(apply, Qt::LeftButton);
            // A press at the end changes no value and therefore must not enable Apply again.
            clickPauseArrow(up);
            QCOMPARE(label("PauseSee"), QString::fromLatin1(end));
            QVERIFY(!apply->isEnabled());
            // The space before the number matters: without it, 12 would pass for 2.
            QVERIFY(callSee().endsWith(QLatin1Char(' ') + QString::fromLatin1(end)));
        }
    }

    void confirmWarnsAtEveryCompositionWhileTheCallBackIsTooLong()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        MessageBoxCloser boxes;

        // Exactly 78 characters are within the limit, so this composition brings no box. The Y
        // typed next makes 79.
        retype("CallBackProgSee", QString(78, QLatin1Char('x')));
        QTest::mouseClick(visibleItem("False"), Qt::LeftButton);
        QVERIFY(boxes.boxes().empty());

        QTest::keyClick(field("CallBackProgSee"), Qt::Key_Y);
        QTest::mouseClick(visibleItem("True"), Qt::LeftButton);
        QTest::mouseClick(button("PauseAccept"), Qt::LeftButton);
        // Two compositions, by the visibility and by Apply, give two boxes: the warning is
        // repeated, not shown just once.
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

    void callFindsItsProgramGone()
    {
        ProgramDirectory programs(true);
        open(programs.ownPath());
        // Removed after the form has found it, so the refusal shows that the click looks for the
        // file again.
        std::filesystem::remove(programs.boomerun());
        MessageBoxCloser boxes;
        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        QCOMPARE(boxes.boxes().size(), size_t(1));
        QCOMPARE(boxes.boxes()[0].text, errorText);
        QVERIFY(!button("ButCall")->isEnabled());
        QVERIFY(form->isVisible());
    }

    void makeTheCallLaunchesTheCallStringAndCloses()
    {
        ProgramDirectory programs(false);
        // The recorder takes Boomerun's place before the form opens, so that the form finds it as
        // its default program. The plain file from ProgramDirectory could not be launched, hence
        // the false above.
        const std::string boomerun = programs.dir.installProgram(RECORDER_PATH, "tools/Boomerun");
        open(programs.ownPath());
        QTest::mouseClick(find<QLabel>("ThisProgNameSee"), Qt::LeftButton);
        retype("MessageBox", QStringLiteral("two  words"));
        QTest::mouseClick(button("ButMessage"), Qt::LeftButton);

        QTest::mouseClick(button("ButCall"), Qt::LeftButton);
        QVERIFY(!form->isVisible());
        std::vector<testing_support::StartRecord> records;
        // The launched program runs on its own and may write its record after the click has
        // returned, so the file is read repeatedly, for up to 10 seconds, until a record appears.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(records = testing_support::readStartRecords(testing_support::recordFileOf(boomerun))).empty(), 10000);
        QCOMPARE(records.size(), size_t(1));
        // The quotes of the call string are gone and the two spaces inside the message are kept,
        // so each quoted part arrived as one argument. The outer parentheses keep the commas in
        // the braces from splitting the macro's arguments.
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
        field("MessageBox")->setFocus();
        // The key goes to the field that has the focus, not to the window, so it also shows that
        // an edit field does not swallow Esc.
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
        // The window system may resize the window later, so the checks are retried. The form is
        // 620 wide, and a frame beyond 628 is taken as maximised.
        QTRY_VERIFY(form->frameGeometry().width() > 628);
        const QRect outer = form->frameGeometry();
        // The position is worked out from the outer frame. For a frame of 1920 by 1080 it is (655,
        // 327), as the integer division drops the half.
        QTRY_COMPARE(panel->pos(), QPoint((outer.width() - 610) / 2, (outer.height() - 425) / 2));
        form->showNormal();
        QTRY_VERIFY(form->frameGeometry().width() <= 628);
        QTRY_COMPARE(panel->pos(), QPoint(4, 4));
    }
};

// Supplies main with a QApplication, which widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TFormTestWindow)
#include "UnitTestWindowTest.moc"
