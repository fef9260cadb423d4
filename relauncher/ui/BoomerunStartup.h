#pragma once

#include <functional>

class TFormCall;

// Boomerun from its start to its end, as its main runs it: the call line is
// read, Qt starts with the program's name only, the window is made for the
// call line and runs until it ends Boomerun. windowMade, when given, sees the
// window before it is shown; the benchmarks watch it there, so that they time
// what ships. Returns the exit status: 1 when there is no display to show the
// window on.
int runBoomerun(int argc, char* argv[], const std::function<void(TFormCall&)>& windowMade = {});
