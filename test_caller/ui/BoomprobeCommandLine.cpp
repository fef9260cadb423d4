#include "test_caller/ui/BoomprobeCommandLine.h"

#include <QCoreApplication>

BoomprobeCommandLine::BoomprobeCommandLine()
{
    parser.setApplicationDescription(QStringLiteral(
        "Composes a call to Boomerun value by value, shows it with its length, and makes it."));
    parser.addHelpOption();
    parser.addVersionOption();
}

void BoomprobeCommandLine::answerBeforeStart(const QStringList& arguments)
{
    if (parser.parse(arguments))
        parser.process(arguments);
}

void BoomprobeCommandLine::answerAfterStart(const QCoreApplication& application)
{
    parser.process(application);
}
