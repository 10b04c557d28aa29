// `sweepwell`: the command line, and the window's launcher. This executable
// links QtCore and the core only; the window is the separate program
// `sweepwell-window` (see WindowLauncher.h for why), so a command-line run
// never loads a GUI library and works without a display.
#include "app/WindowLauncher.h"
#include "cli/CommandLine.h"
#include "core/BuildInfo.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

int main(int argc, char *argv[]) {
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    QCoreApplication app(argc, argv);
    BuildInfo::nameApplication();

    if (arguments.size() < 2)
        return WindowLauncher::exec(argv);
    return CommandLine::run(arguments);
}
