#pragma once

// desktop/startup: the start of a program with windows. The application is
// made only when there is a display to show it on (DisplayCheck), and the
// font set-up is loaded early (FontPreload); both of these build without Qt.

#include <QApplication>

#include <memory>
#include <string>

namespace desktop {

// Makes the program's QApplication from the arguments Qt is to see. Without a
// display to show windows on, Qt would abort the program; instead this writes
// one line on standard error saying what is missing and how to name a
// display, and returns null (the program then ends with status 1). A display
// that is named but cannot be opened ends the program there with status 1,
// and so does, on Linux, a thread that Qt cannot start, then or later: one
// line on standard error says so (ThreadStartFailure). On Linux too, a start
// that waits on a display server without progress, before the event loop
// first runs, ends the same way (StartDeadline), however deep beneath Qt.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const std::string& program);

}  // namespace desktop
