#pragma once

#include "platform/Platform.h"

// Linux and other freedesktop.org systems: the freedesktop Trash, XDG
// folders, pkexec for administrator rights, no Full Disk Access grant.
class LinuxPlatform : public Platform {
public:
    QString name() const override { return QStringLiteral("Linux"); }
    PlatformKind kind() const override { return PlatformKind::Linux; }

    QString temporaryDirectory() const override;
    QString homeTrashDirectory() const override;
    TrashLayout homeTrashLayout() const override { return TrashLayout::Freedesktop; }
    TrashMove moveToTrash(const QString &path) const override;
    Outcome emptyTrash() const override;
    QString logDirectory() const override;
    AdminInvocation adminInvocation(const QString &command, const QString &argument) const override;
    AdminInvocation adminToolInvocation(const QString &program,
                                        const QStringList &arguments) const override;
    bool hasFullDiskAccessConcept() const override { return false; }
    bool probeFullDiskAccess() const override { return true; }
    void openFullDiskAccessSettings() const override {}
    Outcome revealInFileBrowser(const QString &path) const override;
    Outcome openAddress(const QString &address) const override;

    // $XDG_DATA_HOME, or H + "/.local/share" when unset or not absolute.
    QString dataHome() const;
    // $XDG_STATE_HOME, or H + "/.local/state" when unset or not absolute.
    QString stateHome() const;
};
