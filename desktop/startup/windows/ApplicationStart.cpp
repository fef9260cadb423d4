#include "desktop/startup/ApplicationStart.h"

namespace desktop {

// Windows always has its desktop to open: there is no display to look for.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const std::string& program)
{
    static_cast<void>(program);
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace desktop
