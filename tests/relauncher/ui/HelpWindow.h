#pragma once

#include "relauncher/ui/UnitCall.h"

#include "CurrentDirectoryGuard.h"
#include "TempDirectory.h"
#include "WidgetProbe.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <string>

class TFormSave;

// Boomerun's window stopped on an error (so nothing is ever launched), with a
// printer that writes numbered PDF files into a temporary directory, or none.
// The temporary directory is the current one while the window lives.
class HelpWindow {
public:
    HelpWindow();
    ~HelpWindow();
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;

    TFormCall* open();

    template <typename T = QWidget>
    T* child(const QString& name) const
    {
        return testing_support::child<T>(*form, name);
    }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    QPlainTextEdit* memo() const { return child<QPlainTextEdit>(QStringLiteral("HelpMemo")); }
    QScrollBar* helpScroll() const { return child<QScrollArea>(QStringLiteral("HelpBox1"))->verticalScrollBar(); }
    // Whether the panel is what the user sees at the point (window coordinates).
    bool onTop(const QString& panel, QPoint point) const;
    // Clicks a control where the user sees it; false, and no click, when
    // something else lies over it.
    bool click(const QString& name) const;
    bool openHelpFromInformationPanel() const;

    // Clicks "Save to File" and, in the dialog it opens, does what the action
    // says (click its Save, say); returns whether the dialog was seen.
    bool saveWith(const std::function<void(TFormSave&)>& action) const;

    // The text of a PDF printed so far, as pdftotext reads it, with each page
    // break read as the line start it is.
    std::string printedText(int print) const;
    // Whether a printout can be read back: the reader, pdftotext, is a program
    // of the machine, which a Windows build under Wine can start but not wait for.
#ifdef _WIN32
    static constexpr bool printsCanBeRead = false;
#else
    static constexpr bool printsCanBeRead = true;
#endif
    // The text of a PDF as pdftotext reads it: each page ends with a form feed.
    static std::string pdfText(const std::string& pdfFile);
    // The text with its form feeds read as line starts.
    static std::string withoutPageBreaks(std::string text);

    testing_support::TempDirectory dir;
    testing_support::CurrentDirectoryGuard directoryGuard;
    QPointer<TFormCall> form;
    bool printerPresent = true;
    // Print on the system's default printer, as the program does, instead.
    bool throughDefaultPrinter = false;
    int prints = 0;
};
