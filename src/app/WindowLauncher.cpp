/*
 * Tries two places for the window program and hands the process over to the first executable one;
 * returning at all means failure.
 */
#include "app/WindowLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

int WindowLauncher::exec(char **argv) {
    const QString here = QCoreApplication::applicationDirPath();
    const QString name = QStringLiteral("sweepwell-window");
    const QStringList candidates{
        here + QLatin1Char('/') + name,
        QDir::cleanPath(here + QStringLiteral("/" SWEEPWELL_WINDOW_DIR "/") + name),
    };
    for (const QString &candidate : candidates) {
        if (!QFileInfo(candidate).isExecutable())
            continue;
        // The bytes stay in a local variable because argv[0] points into them until execv has
        // taken over. Replacing argv[0] gives the window program its own path instead of the
        // launcher's.
        const QByteArray path = QFile::encodeName(candidate);
        argv[0] = const_cast<char *>(path.constData());
        ::execv(path.constData(), argv);
        // A successful execv does not return, so reaching this line means it failed. The next
        // candidate is not tried then.
        std::fprintf(stderr, "sweepwell: cannot start the window (%s): %s\n", path.constData(),
                     std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr,
                 "sweepwell: the window program is not installed (looked for %s and %s).\n"
                 "The command line works without it: sweepwell --help\n",
                 QFile::encodeName(candidates.at(0)).constData(),
                 QFile::encodeName(candidates.at(1)).constData());
    return 1;
}
