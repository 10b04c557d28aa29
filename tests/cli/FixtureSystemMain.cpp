// `sweepwell-fixture-system`: a test program, never installed. The same
// subcommands as `sweepwell` (CommandLine::run), run with the system folders
// and tools below the folder named by SWEEPWELL_FIXTURE_SYSTEM, so that a
// test can drive the entries that read system folders or run system tools
// through a child process without the real system being read or changed
// (and, with SWEEPWELL_FIXTURE_KIND=mac, the Mac catalogue).
#include "FixtureSystem.h"

#include "cli/CommandLine.h"
#include "core/BuildInfo.h"
#include "platform/Platform.h"
#include "support/MacCatalogueOnLinux.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

#include <cstdio>

int main(int argc, char *argv[]) {
    QList<QByteArray> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    QCoreApplication app(argc, argv);
    BuildInfo::nameApplication();

    const QString root = qEnvironmentVariable(fixtureSystemVariable);
    if (!root.startsWith(QLatin1Char('/'))) {
        std::fprintf(stderr, "sweepwell-fixture-system: %s must name an absolute folder\n",
                     fixtureSystemVariable);
        return 2;
    }
    if (qEnvironmentVariable(fixtureKindVariable) == QLatin1String("mac"))
        Platform::setCurrent(std::make_unique<MacCatalogueOnLinux>());
    Platform::current().setTools(fixtureSystemTools(root));
    return CommandLine::run(arguments);
}
