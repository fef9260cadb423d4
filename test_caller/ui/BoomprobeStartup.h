#pragma once

#include <functional>

class TFormTest;

// Boomprobe from its start to its end, as its main runs it: Qt starts with the
// program's arguments, the window is made and runs until it is closed.
// windowMade, when given, sees the window before it is shown; the benchmarks
// watch it there, so that they time what ships. Returns the exit status: 1
// when there is no display to show the window on.
int runBoomprobe(int argc, char* argv[], const std::function<void(TFormTest&)>& windowMade = {});
