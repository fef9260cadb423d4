#pragma once

class QApplication;
class TFormCall;

// Shows Boomerun's window and runs the application until the window ends it.
// When the window has launched its program, the process ends a moment after
// the window instead of at once: ending unmaps the very libraries the program
// just started is mapping, which holds up its start by a few milliseconds.
// Returns the application's exit status.
int runWindow(QApplication& application, TFormCall& form);
