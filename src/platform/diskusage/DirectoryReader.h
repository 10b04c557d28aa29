#pragma once

// The directory reader the tree walk uses on this system. Both readers are
// always built (and tested) where they can be; this is the one place that
// chooses.
#if defined(__linux__)
#include "platform/diskusage/LinuxDirectoryReader.h"
using DirectoryReader = LinuxDirectoryReader;
#else
#include "platform/diskusage/PosixDirectoryReader.h"
using DirectoryReader = PosixDirectoryReader;
#endif
