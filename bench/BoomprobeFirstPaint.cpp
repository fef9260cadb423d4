// Boomprobe's start-up to its first paint: Boomprobe's own start-up, ending
// after the first paint.
#include "FirstPaintExit.h"

#include "test_caller/ui/BoomprobeStartup.h"
#include "test_caller/ui/UnitTest.h"

int main(int argc, char* argv[])
{
    return runBoomprobe(argc, argv, [](TFormTest& form) { new FirstPaintExit(&form); });
}
