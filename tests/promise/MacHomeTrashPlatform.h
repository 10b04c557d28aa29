#pragma once

#include "platform/MacPlatform.h"
#include "platform/Platform.h"

#include <QString>

#include <map>
#include <mutex>

// The Mac flavour with its Trash folder, H/.Trash, in the temporary home:
// moving to the Trash renames the item itself (a link as a link) into that
// folder under a free name ("name", "name 2", …), never replacing anything,
// as the Mac's file manager does, and remembers where each item went.
// Everything else is the Mac flavour's.
class MacHomeTrashPlatform final : public Platform {
public:
    QString name() const override { return m_mac.name(); }
    PlatformKind kind() const override { return PlatformKind::Mac; }
    QString temporaryDirectory() const override { return m_mac.temporaryDirectory(); }
    QString homeTrashDirectory() const override { return m_mac.homeTrashDirectory(); }
    TrashLayout homeTrashLayout() const override { return m_mac.homeTrashLayout(); }
    QString normalisedPath(const QString &path) const override {
        return m_mac.normalisedPath(path);
    }
    TrashMove moveToTrash(const QString &path) const override;
    Outcome emptyTrash() const override {
        return Outcome::failure(QStringLiteral("not emptied in tests"));
    }
    QString logDirectory() const override { return m_mac.logDirectory(); }
    AdminInvocation adminInvocation(const QString &command,
                                    const QString &argument) const override {
        AdminInvocation invocation = m_mac.adminInvocation(command, argument);
        invocation.program = tools().osascript;
        return invocation;
    }
    bool hasFullDiskAccessConcept() const override { return true; }
    bool probeFullDiskAccess() const override { return true; }
    void openFullDiskAccessSettings() const override {}
    Outcome revealInFileBrowser(const QString &) const override { return Outcome::success(); }
    Outcome openAddress(const QString &) const override { return Outcome::success(); }

    // Where each moved item went: original path → path in the Trash.
    std::map<QString, QString> moved() const;

private:
    MacPlatform m_mac;
    mutable std::mutex m_mutex;
    mutable std::map<QString, QString> m_moved;
};
