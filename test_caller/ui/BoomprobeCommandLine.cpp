#include "test_caller/ui/BoomprobeCommandLine.h"

#include <QCoreApplication>

#include <vector>

BoomprobeCommandLine::BoomprobeCommandLine()
    : helpOption(parser.addHelpOption())
{
    parser.setApplicationDescription(QStringLiteral(
        "Composes a call to Boomerun value by value, shows it with its length, and makes it."));
    parser.addVersionOption();
}

void BoomprobeCommandLine::answerBeforeStart(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!parser.parse(arguments))
        return;
    if (!parser.isSet(helpOption) && !parser.isSet(QStringLiteral("help-all"))) {
        parser.process(arguments);
        return;
    }
    // The usage line names the program as the application's first argument,
    // and no application exists yet: one that knows no window system holds
    // the program's name while the help is answered.
    std::vector<char*> namedArguments(argv, argv + argc);
    char programName[] = "Boomprobe";
    namedArguments.front() = programName;
    int namedArgc = argc;
    const QCoreApplication named(namedArgc, namedArguments.data());
    parser.process(named);
}

void BoomprobeCommandLine::answerAfterStart(const QCoreApplication& application)
{
    parser.process(application);
}
