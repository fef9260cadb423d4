/*
 * Decides whether the command line is a lone option or a restart call, and builds the texts the
 * two options print. The decision rests on the exact word and on a file test passed in by the
 * caller, so nothing here touches the file system or writes output.
 */
#include "relauncher/model/CommandLineOption.h"

namespace relauncher {

CommandLineOption commandLineOptionOf(const std::vector<std::string>& parameters,
                                      const std::function<bool(const std::string&)>& fileExists)
{
    // With no parameter, or with two or more, the answer is None: "--help 0" is a call to start a
    // program named --help.
    if (parameters.size() != 1)
        return CommandLineOption::None;
    const std::string& word = parameters.front();
    CommandLineOption option = CommandLineOption::None;
    if (word == "--help")
        option = CommandLineOption::Help;
    else if (word == "--version")
        option = CommandLineOption::Version;
    // The file test runs only for a word that matched an option, so an ordinary program path is
    // not looked up here.
    if (option != CommandLineOption::None && fileExists(word))
        return CommandLineOption::None;
    return option;
}

std::string usageText()
{
    // These numbers are plain text, not taken from the constants, so a change to a limit or an
    // exit status must be repeated here. The 0.8 s is Countdown::visibilityTick, 2 ticks of 400
    // ms.
    return "Usage: Boomerun PROGRAM [MESSAGE [VISIBLE [PAUSE]]]\n"
           "       Boomerun --help | --version\n"
           "\n"
           "Shows \"The program is restarting.\", waits a pause, starts PROGRAM with no\n"
           "arguments and ends. A program restarts itself by starting Boomerun with its\n"
           "own path and closing.\n"
           "\n"
           "  PROGRAM  the program to start: an existing file, at most 78 bytes long,\n"
           "           not Boomerun itself; never looked up on the PATH\n"
           "  MESSAGE  a message for the window; 0, or none given, means none.\n"
           "           Write 0, never \"\": an empty pair of quotes is skipped, and\n"
           "           the values after it move up one place\n"
           "  VISIBLE  0 hides the window after its first 0.8 s; anything else, or\n"
           "           nothing, keeps it visible\n"
           "  PAUSE    the pause in ticks of 400 ms, 2 to 20 (default 4)\n"
           "\n"
           "Keys: Esc keeps the window shown for the rest of the pause; F1 after an\n"
           "error opens the help.\n"
           "\n"
           "Exit status: 0 the program was started; 1 the call line failed its checks;\n"
           "2 the user cancelled; 3 the program could not be started; with a hand-over,\n"
           "4 the program that asked for its restart did not close,\n"
           "5 the started program stopped at once.\n"
           "\n"
           "--help and --version are options only when alone and when no file of that\n"
           "name exists; otherwise they name the program to start.\n";
}

std::string versionText(std::string_view version)
{
    // The view is copied into a string first because a literal and a string_view cannot be joined
    // with +.
    return "Boomerun " + std::string(version) + '\n';
}

}  // namespace relauncher
