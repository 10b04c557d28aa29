/*
 * Builds the one value that tells the Linux scan where to look. The user's folders come from the
 * platform and the XDG helpers, while the system folders start from the defaults declared in the
 * struct and gain the tools' prefix.
 */
#include "core/scan/LinuxLocations.h"

#include "platform/Platform.h"
#include "platform/XdgFolders.h"

#include <QDir>

#include <unistd.h>

LinuxLocations LinuxLocations::current() {
    const Platform &platform = Platform::current();
    LinuxLocations locations;
    locations.home = platform.homeDirectory();
    locations.cacheHome = XdgFolders::cacheHome(locations.home);
    locations.dataHome = XdgFolders::dataHome(locations.home);
    locations.temporaryFolder = QDir::cleanPath(platform.temporaryDirectory());
    locations.userId = ::getuid();
    const QString prefix = platform.tools().systemFolderPrefix;
    // Pointers let the loop change the struct's own strings. The prefix is joined as plain text
    // with no separator added: "/x" turns "/var/log" into "/x/var/log".
    for (QString *folder :
         {&locations.sharedTemporaryFolder, &locations.crashFolder, &locations.coredumpFolder,
          &locations.systemLogFolder, &locations.journalFolder, &locations.aptArchives,
          &locations.dnfCache, &locations.pacmanCache, &locations.pacmanDatabase,
          &locations.snapFolder, &locations.flatpakSystemFolder, &locations.mountTable})
        folder->prepend(prefix);
    return locations;
}
