#pragma once

#include "platform/Platform.h"

#include <functional>

// macOS: the system Trash, ~/Library folders, osascript for administrator
// rights and the Finder, and the Full Disk Access grant.
class MacPlatform final : public Platform {
public:
    QString name() const override { return QStringLiteral("macOS"); }
    PlatformKind kind() const override { return PlatformKind::Mac; }

    bool hasNativeSheets() const override { return true; }

    QString temporaryDirectory() const override;
    QString homeTrashDirectory() const override;
    TrashLayout homeTrashLayout() const override { return TrashLayout::Flat; }
    QString normalisedPath(const QString &path) const override;
    TrashMove moveToTrash(const QString &path) const override;
    Outcome emptyTrash() const override;
    QString logDirectory() const override;
    AdminInvocation adminInvocation(const QString &command, const QString &argument) const override;
    bool hasFullDiskAccessConcept() const override { return true; }
    bool probeFullDiskAccess() const override;
    void openFullDiskAccessSettings() const override;
    Outcome revealInFileBrowser(const QString &path) const override;
    Outcome openAddress(const QString &address) const override;

    // The AppleScript, one line per -e, that runs `command` (a constant
    // program and options, written into the script as is) followed by the
    // last argument osascript passes to the script, made into one shell word.
    static QStringList adminScript(const QString &command);

    // `resolved` (a normalised path) without a leading "/private" when the
    // shorter path, resolved by `resolve`, leads to the same place.
    static QString withoutPrivatePrefix(const QString &resolved,
                                        const std::function<QString(const QString &)> &resolve);
};
