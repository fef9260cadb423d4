/*
 * Opens Boomerun's window for a test and acts on it as a user would, finding controls by name and
 * clicking them only where they are uncovered. open() gives the window a missing program, which
 * halts it on an error, and a printer that is chosen anew for each print from the flags a test
 * sets. Printouts are turned back into text by running pdftotext on the numbered PDF files.
 */
#include "HelpWindow.h"

#include "relauncher/ui/UnitSave.h"

#include "ModalWatcher.h"

#include <QCoreApplication>
#include <QPdfWriter>
#include <QProcess>
#include <QTest>

#include <filesystem>
#include <memory>

HelpWindow::HelpWindow()
{
    std::filesystem::current_path(dir.path());
}

HelpWindow::~HelpWindow()
{
    // Does nothing when the window has already deleted itself, as the QPointer is null then.
    // Objects waiting for deferred deletion go next, while the temporary directory still exists.
    delete form.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TFormCall* HelpWindow::open()
{
    const desktop::TextPrinter written = desktop::printerOn([this] {
        if (!printerPresent)
            return desktop::OpenedPrinter{nullptr, "There is no default printer currently selected"};
        // Counted after the check for a printer, so a refused print takes no number and the first
        // file is print1.pdf.
        ++prints;
        auto writer =
            std::make_unique<QPdfWriter>(QString::fromStdString(dir.file("print" + std::to_string(prints) + ".pdf")));
        writer->setResolution(300);
        return desktop::OpenedPrinter{std::move(writer), {}};
    });
    const desktop::TextPrinter system = desktop::defaultPrinter(QStringLiteral("Boomerun Help"));
    form = new TFormCall({dir.file("missing program")}, [this, written, system](QObject& owner, const QFont& font,
                                                                              const QStringList& lines,
                                                                              desktop::PrintAnswer answer) {
        (throughDefaultPrinter ? system : written)(owner, font, lines, std::move(answer));
    });
    form->show();
    return form;
}

bool HelpWindow::onTop(const QString& panel, QPoint point) const
{
    return testing_support::isOnTopAt(*form, *child(panel), point);
}

bool HelpWindow::click(const QString& name) const
{
    QWidget* control = child(name);
    const QPoint centre = control->mapTo(form.data(), control->rect().center());
    // childAt finds the innermost visible widget, so a panel lying over the control gives a
    // different one.
    if (form->childAt(centre) != control)
        return false;
    QTest::mouseClick(control, Qt::LeftButton);
    return true;
}

bool HelpWindow::openHelpFromInformationPanel() const
{
    // The title line above the error panel opens the information panel.
    QTest::mouseClick(child(QStringLiteral("TitleTrigger")), Qt::LeftButton, {}, QPoint(80, 10));
    return click(QStringLiteral("InfoButHelp"));
}

bool HelpWindow::saveWith(const std::function<void(TFormSave&)>& action) const
{
    testing_support::ModalWatcher watcher([&action](QWidget* modal) {
        // The action may close and delete the dialog, which turns this pointer null.
        const QPointer<TFormSave> dialog = qobject_cast<TFormSave*>(modal);
        if (!dialog)
            return false;
        action(*dialog);
        // An action cut short by a failed check leaves the dialog open: closed
        // here, the test goes on to report it.
        if (dialog && dialog->isVisible())
            dialog->close();
        return true;
    });
    if (!click(QStringLiteral("HelpButSave")))
        return false;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return watcher.acted();
}

std::string HelpWindow::printedText(int print) const
{
    return withoutPageBreaks(pdfText(dir.file("print" + std::to_string(print) + ".pdf")));
}

std::string HelpWindow::pdfText(const std::string& pdfFile)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral(PDFTOTEXT), {QString::fromStdString(pdfFile), QStringLiteral("-")});
    // A failure comes back as text, so it shows up as a missing phrase in the caller's check.
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return "pdftotext failed: " + pdftotext.readAllStandardError().toStdString();
    return pdftotext.readAllStandardOutput().toStdString();
}

std::string HelpWindow::withoutPageBreaks(std::string text)
{
    // A form feed stands at the start of the next page's first line, after
    // the line end of the page before, or in place of a line end.
    std::string lines;
    lines.reserve(text.size());
    // Both "a\n\fb" and "a\fb" become "a\nb", and a form feed at the very start is dropped.
    for (const char c : text) {
        if (c != '\f')
            lines += c;
        else if (!lines.empty() && lines.back() != '\n')
            lines += '\n';
    }
    return lines;
}
