/*
 * Sets the version before the application object exists, then runs the window until it quits.
 */
#include "app/SweepwellApp.h"

#include "core/BuildInfo.h"

int main(int argc, char *argv[]) {
    QCoreApplication::setApplicationVersion(BuildInfo::versionText());
    SweepwellApp app(argc, argv);
    return app.run();
}
