#pragma once

#include "relauncher/UnitCall.h"

#include "CurrentDirectoryGuard.h"
#include "TempDirectory.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class TFormSave;

// Boomerun's window stopped on an error (so nothing is ever launched), with a
// printer that writes numbered PDF files into a temporary directory, or none.
class HelpWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormCall* open();

    template <typename T = QWidget>
    T* child(const char* name) const
    {
        T* found = form->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    QPlainTextEdit* memo() const { return child<QPlainTextEdit>("HelpMemo"); }
    QScrollBar* helpScroll() const { return child<QScrollArea>("HelpBox1")->verticalScrollBar(); }
    // The panel of the base panel that the user sees at the point (window coordinates).
    QString panelAt(const QPoint& point) const;
    void click(const char* name) const;
    void openHelpFromInformationPanel() const;

    // Clicks "Save to File" and, in the dialog it opens, does what the action
    // says (click its Save, say); returns whether the dialog was seen.
    bool saveWith(const std::function<void(TFormSave&)>& action) const;

    // The text of each PDF printed so far, as pdftotext reads it.
    std::string printedText(int print) const;
    static std::string pdfText(const std::string& pdfFile);

    testing_support::TempDirectory dir;
    testing_support::CurrentDirectoryGuard directoryGuard;
    QPointer<TFormCall> form;
    bool printerPresent = true;
    // Print on the system's default printer, as the program does, instead.
    bool throughDefaultPrinter = false;
    int prints = 0;
};
