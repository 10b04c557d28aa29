#pragma once

#include "platform/LinuxPlatform.h"
#include "platform/Platform.h"

#include <QStringList>

// The Linux flavour with a Trash that refuses every item with a fixed
// message and remembers the paths it was given.
class FailingTrashPlatform final : public Platform {
public:
    explicit FailingTrashPlatform(QString message);

    QString name() const override { return m_linux.name(); }
    QString temporaryDirectory() const override { return m_linux.temporaryDirectory(); }
    QString homeTrashDirectory() const override { return m_linux.homeTrashDirectory(); }
    TrashLayout homeTrashLayout() const override { return m_linux.homeTrashLayout(); }
    Outcome moveToTrash(const QString &path) const override;
    Outcome emptyTrash() const override { return m_linux.emptyTrash(); }
    QString logDirectory() const override { return m_linux.logDirectory(); }
    AdminInvocation adminInvocation(const QString &command,
                                    const QString &argument) const override {
        // This flavour's own tool table, so tests' fakes are used.
        AdminInvocation invocation = m_linux.adminInvocation(command, argument);
        invocation.program = tools().pkexec;
        return invocation;
    }
    bool hasFullDiskAccessConcept() const override { return false; }
    bool probeFullDiskAccess() const override { return true; }
    void openFullDiskAccessSettings() const override {}
    void revealInFileBrowser(const QString &) const override {}
    void openAddress(const QString &) const override {}

    // The paths moveToTrash() was asked to move, in call order.
    const QStringList &trashed() const { return m_trashed; }

private:
    LinuxPlatform m_linux;
    QString m_message;
    mutable QStringList m_trashed;
};
