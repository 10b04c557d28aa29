#pragma once

#include <QString>

// What this build of the program is. The values are recorded at build time
// from the project's version and, when built from a git checkout, its
// revision (cmake/BuildInfo.cmake).
namespace BuildInfo {

// The reverse-DNS application id: the desktop entry's and metainfo's name,
// the icon's name and the Mac bundle identifier.
QString applicationId();

// The project's version, such as "1.0.0".
QString version();

// The git commit the program was built from, abbreviated, with "-dirty" when
// tracked files had uncommitted changes; empty when it was built from sources
// that are not a git checkout (a source tarball).
QString revision();

// The version as the program reports it: "1.0.0", or "1.0.0 (0123456789ab)"
// with the revision when there is one. The program's applicationVersion().
QString versionText();

// Gives the running application the program's organisation and application
// names (which place its preferences and folders) and versionText(). Every
// executable that runs the program's code calls it once its application
// object exists.
void nameApplication();

} // namespace BuildInfo
