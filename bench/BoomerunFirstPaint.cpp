// Boomerun's start-up to its first paint: Boomerun's own start-up with a good
// call line (the countdown runs, the pause is far from over at the first
// paint), ending after the first paint.
//
//   boomerun_startup <program to call back>
#include "FirstPaintExit.h"

#include "relauncher/ui/BoomerunStartup.h"
#include "relauncher/ui/UnitCall.h"

int main(int argc, char* argv[])
{
    char noProgram[] = "";
    char hidden[] = "0";
    char visible[] = "1";
    char pause[] = "20";
    char* callLine[] = {argv[0], argc > 1 ? argv[1] : noProgram, hidden, visible, pause, nullptr};
    return runBoomerun(5, callLine, [](TFormCall& form) { new FirstPaintExit(&form); });
}
