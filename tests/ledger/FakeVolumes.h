#pragma once

#include "platform/VolumeStats.h"

#include <QString>

#include <memory>

// Injected file-system figures for the lifetime of the scope: a folder
// under a registered root answers with that root's figures (the longest
// root wins), a folder under a hanging root never answers until the scope
// ends, and any other folder gives no figures. Restores the system's own
// figures afterwards.
class FakeVolumes final {
public:
    FakeVolumes();
    ~FakeVolumes();
    FakeVolumes(const FakeVolumes &) = delete;
    FakeVolumes &operator=(const FakeVolumes &) = delete;

    // Folders under `root` lie on a disk with these figures; `deviceId`
    // tells disks apart. Replaces an earlier entry for the same root.
    void add(const QString &root, quint64 deviceId, qint64 capacity, qint64 available,
             const QString &name = QString());
    void setAvailable(const QString &root, qint64 available);
    // Folders under `root` lie on a disk that never answers.
    void hang(const QString &root);
    // How many folders have been asked about.
    int calls() const;

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};
