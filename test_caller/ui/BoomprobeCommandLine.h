#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>

class QCoreApplication;

// Boomprobe's options: --help and --version, besides Qt's own. Both are
// answered before the window system is reached when the command line holds
// nothing else, so that they work without a display; with Qt's options
// present, the parser waits for the application to take those first.
class BoomprobeCommandLine {
public:
    BoomprobeCommandLine();

    // Answers --help or --version and ends the process when the arguments
    // (main's, argc at least 1) hold only Boomprobe's own options; otherwise
    // returns.
    void answerBeforeStart(int argc, char** argv);
    // Answers what is left once the application has taken Qt's options; an
    // unknown option ends the process with status 1 and a message.
    void answerAfterStart(const QCoreApplication& application);

private:
    QCommandLineParser parser;
    QCommandLineOption helpOption;
};
