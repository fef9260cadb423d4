/*
 * Sets up the program's window for the help tests and finds, clicks and reads what they need.
 * open() builds the window with a missing program, so that it halts on an error, and hands it a
 * print function that picks the PDF writer or the system printer at the time of printing. A
 * counter shared with that function numbers the PDF files, which printedText() turns back into
 * text by running pdftotext.
 */
#include "HelpWindowFixture.h"

#include "relauncher/UnitSave.h"

#include "ModalWatcher.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>

void HelpWindow::SetUp()
{
    std::filesystem::current_path(dir.path());
}

void HelpWindow::TearDown()
{
    delete form.data();
    // Deletions put off with deleteLater need an event loop, and none runs between tests, so they
    // are carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TFormCall* HelpWindow::open()
{
    const platform::TextPrinter written = platform::printerOn([this] {
        if (!printerPresent)
            return platform::OpenedPrinter{nullptr, "There is no default printer currently selected"};
        // Counted after the check, so a print without a printer uses up no number and the first
        // PDF is print1.pdf.
        ++prints;
        auto writer = std::make_unique<QPdfWriter>(QString::fromStdString(dir.file("print" + std::to_string(prints) + ".pdf")));
        writer->setResolution(300);
        return platform::OpenedPrinter{std::move(writer), {}};
    });
    const platform::TextPrinter system = platform::defaultPrinter(QStringLiteral("Boomerun Help"));
    form = new TFormCall({dir.file("missing program")}, [this, written, system](QObject& owner, const QFont& font,
                                                                              const QStringList& lines,
                                                                              platform::PrintAnswer answer) {
        (throughDefaultPrinter ? system : written)(owner, font, lines, std::move(answer));
    });
    form->show();
    return form;
}

QString HelpWindow::panelAt(const QPoint& point) const
{
    const QWidget* panelBase = child("PanelBase");
    for (const QWidget* widget = form->childAt(point); widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() == panelBase)
            return widget->objectName();
    }
    return QString();
}

void HelpWindow::click(const char* name) const
{
    QWidget* control = child(name);
    const QPoint centre = control->mapTo(form.data(), control->rect().center());
    // A failed ASSERT leaves this helper but not the test, which goes on without the click.
    ASSERT_EQ(form->childAt(centre), control) << name << " is covered";
    QTest::mouseClick(control, Qt::LeftButton);
}

void HelpWindow::openHelpFromInformationPanel() const
{
    // The title line above the error panel opens the information panel.
    QWidget* title = child("TitleTrigger");
    QTest::mouseClick(title, Qt::LeftButton, {}, QPoint(80, 10));
    click("InfoButHelp");
}

bool HelpWindow::saveWith(const std::function<void(TFormSave&)>& action) const
{
    // The watcher must be in place before the click: the action has to close the modal dialog
    // while the click is still being handled.
    testing_support::ModalWatcher watcher([&action](QWidget* modal) {
        auto* dialog = qobject_cast<TFormSave*>(modal);
        if (!dialog)
            return false;
        action(*dialog);
        return true;
    });
    click("HelpButSave");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watcher.acted();
}

std::string HelpWindow::printedText(int print) const
{
    return pdfText(dir.file("print" + std::to_string(print) + ".pdf"));
}

std::string HelpWindow::pdfText(const std::string& pdfFile)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT), {QString::fromStdString(pdfFile), QStringLiteral("-")});
    // A failure comes back as text, so that it shows up in the caller's failed comparison instead
    // of looking like an empty printout.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return "pdftotext failed: " + pdftotext.readAllStandardError().toStdString();
    return pdftotext.readAllStandardOutput().toStdString();
}
