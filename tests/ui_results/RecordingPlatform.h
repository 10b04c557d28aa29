#pragma once

#include "platform/LinuxPlatform.h"
#include "platform/Platform.h"

#include <QStringList>

#include <memory>

// The Linux flavour with the two file-browser services of the done screen
// recorded instead of performed: emptying the Trash (answering with a chosen
// outcome) and revealing a file. Everything else is the Linux flavour's.
class RecordingPlatform final : public Platform {
public:
    QString name() const override { return m_native.name(); }
    QString temporaryDirectory() const override { return m_native.temporaryDirectory(); }
    QString homeTrashDirectory() const override { return m_native.homeTrashDirectory(); }
    TrashLayout homeTrashLayout() const override { return m_native.homeTrashLayout(); }
    Outcome moveToTrash(const QString &path) const override { return m_native.moveToTrash(path); }
    Outcome emptyTrash() const override;
    QString logDirectory() const override { return m_native.logDirectory(); }
    AdminInvocation adminInvocation(const QString &command,
                                    const QString &argument) const override {
        return m_native.adminInvocation(command, argument);
    }
    bool hasFullDiskAccessConcept() const override { return false; }
    bool probeFullDiskAccess() const override { return true; }
    void openFullDiskAccessSettings() const override {}
    void revealInFileBrowser(const QString &path) const override;
    void openAddress(const QString &) const override {}

    // What emptyTrash() answers.
    bool emptyTrashSucceeds = true;
    mutable int emptyTrashCalls = 0;
    mutable QStringList revealedPaths;

private:
    LinuxPlatform m_native;
};

// Installs a RecordingPlatform as the current platform for its lifetime and
// restores the running system's afterwards.
class RecordingPlatformScope final {
public:
    RecordingPlatformScope();
    ~RecordingPlatformScope();
    RecordingPlatformScope(const RecordingPlatformScope &) = delete;
    RecordingPlatformScope &operator=(const RecordingPlatformScope &) = delete;

    RecordingPlatform &platform() const { return *m_platform; }

private:
    RecordingPlatform *m_platform;
};
