#pragma once

#include "platform/SystemTools.h"

#include <QString>

// A fixture system for the command line: the system folders the Linux
// catalogue reads ("/var/log", "/var/tmp", …) and the system tools it runs
// ("/usr/bin/journalctl", "/usr/bin/pkexec", …), each at its usual path
// below `root`. A tool that is not there counts as not installed. The
// measuring tool (du) stays the real one.
SystemTools fixtureSystemTools(const QString &root);

// The variable through which the test program `sweepwell-fixture-system`
// learns the root.
inline constexpr char fixtureSystemVariable[] = "SWEEPWELL_FIXTURE_SYSTEM";
// Set to "mac", the program looks for the Mac's kinds of data with the Linux
// services (MacCatalogueOnLinux), so the Mac catalogue's home entries run
// through real moves to this system's Trash.
inline constexpr char fixtureKindVariable[] = "SWEEPWELL_FIXTURE_KIND";
