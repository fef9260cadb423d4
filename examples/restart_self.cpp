// A program that restarts itself through Boomerun. Started with --restart it
// asks Boomerun to start it again and closes once Boomerun is on its way;
// started without it (as Boomerun starts it), it only says that it runs.

#include <boomerun_restart/restart.hpp>

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]) != "--restart") {
        std::cout << "restart_self is running.\n";
        return 0;
    }

    const boomerun::RestartResult result =
        boomerun::restart("Restarting the example", boomerun::Visibility::visible, 3);
    if (!result) {
        // Nothing was started: this instance goes on and says why.
        std::cerr << "restart_self cannot restart: " << result.errorText << '\n';
        return 1;
    }
    std::cout << "Boomerun will start restart_self again; this instance closes.\n";
    return 0;
}
