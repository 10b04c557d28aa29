#pragma once

#include <QString>

// Absolute paths of the system tools and files the program uses. The shipped
// program always uses the defaults; tests point them at fakes through
// Platform::setTools().
struct SystemTools {
    QString du = QStringLiteral("/usr/bin/du");
    QString tmutil = QStringLiteral("/usr/bin/tmutil");
    QString xcrun = QStringLiteral("/usr/bin/xcrun");
    QString mdfind = QStringLiteral("/usr/bin/mdfind");
    QString osascript = QStringLiteral("/usr/bin/osascript");
    QString pkexec = QStringLiteral("/usr/bin/pkexec");
    // Opens an address or a folder with the desktop's handler.
    QString macOpen = QStringLiteral("/usr/bin/open");
    QString xdgOpen = QStringLiteral("/usr/bin/xdg-open");
    // The Linux catalogue's package, journal, container and sandbox tools.
    QString journalctl = QStringLiteral("/usr/bin/journalctl");
    QString aptGet = QStringLiteral("/usr/bin/apt-get");
    QString dnf = QStringLiteral("/usr/bin/dnf");
    QString snap = QStringLiteral("/usr/bin/snap");
    QString docker = QStringLiteral("/usr/bin/docker");
    QString flatpak = QStringLiteral("/usr/bin/flatpak");
    QString pacman = QStringLiteral("/usr/bin/pacman");
    // Put before the system folders the Linux catalogue reads ("/var/log",
    // "/var/tmp", "/var/cache/apt/archives", …) and before the mount table
    // that names the other disks' Trash folders. Empty, except in tests that
    // point the catalogue at a fixture system.
    QString systemFolderPrefix;
    // A file that only a process holding Full Disk Access may open.
    QString fullDiskAccessProbeFile =
        QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db");
};
