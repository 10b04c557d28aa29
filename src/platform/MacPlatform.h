#pragma once

#include "platform/Platform.h"

// macOS: the system Trash, ~/Library folders, osascript for administrator
// rights and the Finder, and the Full Disk Access grant.
class MacPlatform final : public Platform
{
public:
    QString name() const override { return QStringLiteral("macOS"); }

    QString temporaryDirectory() const override;
    QString homeTrashDirectory() const override;
    QString normalisedPath(const QString &path) const override;
    Outcome moveToTrash(const QString &path) const override;
    Outcome emptyTrash() const override;
    QString logDirectory() const override;
    AdminInvocation adminInvocation(const QString &command,
                                    const QString &argument) const override;
    bool hasFullDiskAccessConcept() const override { return true; }
    bool probeFullDiskAccess() const override;
    void openFullDiskAccessSettings() const override;
    void revealInFileBrowser(const QString &path) const override;
    void openAddress(const QString &address) const override;

    // The one-line AppleScript that runs `command` and the quoted `argument`
    // with administrator privileges.
    static QString adminScript(const QString &command, const QString &argument);
};
