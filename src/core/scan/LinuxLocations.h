#pragma once

#include <QString>

// Every place the Linux catalogue looks, in one value, so that tests point
// the whole catalogue at a fixture home and fixture system folders.
struct LinuxLocations {
    QString home;
    // $XDG_CACHE_HOME (or H/.cache), $XDG_DATA_HOME (or H/.local/share).
    QString cacheHome;
    QString dataHome;
    // The process's temporary folder and the shared one that outlives
    // restarts.
    QString temporaryFolder;
    QString sharedTemporaryFolder = QStringLiteral("/var/tmp");
    QString crashFolder = QStringLiteral("/var/crash");
    QString coredumpFolder = QStringLiteral("/var/lib/systemd/coredump");
    QString systemLogFolder = QStringLiteral("/var/log");
    QString journalFolder = QStringLiteral("/var/log/journal");
    QString aptArchives = QStringLiteral("/var/cache/apt/archives");
    QString dnfCache = QStringLiteral("/var/cache/dnf");
    QString pacmanCache = QStringLiteral("/var/cache/pacman/pkg");
    // pacman's record of the installed packages, one folder each.
    QString pacmanDatabase = QStringLiteral("/var/lib/pacman/local");
    QString snapFolder = QStringLiteral("/var/lib/snapd/snaps");
    // The system-wide Flatpak installation; the user's own is
    // dataHome + "/flatpak".
    QString flatpakSystemFolder = QStringLiteral("/var/lib/flatpak");
    // The mounted file systems, whose top folders may hold this user's
    // trash folders.
    QString mountTable = QStringLiteral("/proc/self/mounts");
    // Where the running processes' open files are listed.
    QString processFolder = QStringLiteral("/proc");
    // The user the scan runs for: only their own entries are offered where
    // folders are shared.
    uint userId = 0;

    // The running user's locations, from the platform's home and temporary
    // folders and the XDG variables.
    static LinuxLocations current();
};
