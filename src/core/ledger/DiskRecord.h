#pragma once

#include "core/ledger/DiskSnapshot.h"

// The disks' own figures that AppState keeps for the screens: the disks of
// the home and of every find when the last scan ended, and the disks of the
// home and of every selected item just before and just after the last
// clean (the same folders both times).
struct DiskRecord {
    DiskSnapshot atScanEnd;
    DiskSnapshot beforeClean;
    DiskSnapshot afterClean;
};
