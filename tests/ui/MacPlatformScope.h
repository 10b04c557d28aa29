#pragma once

#include "support/FakeTool.h"

#include <QString>

// Makes the program run as on a Mac for the lifetime of the scope: a
// MacPlatform whose Full Disk Access probe file is a temporary path (granted
// exactly while that file exists) and whose "open" tool is a fake that
// records its calls. Restores the running system's platform afterwards.
class MacPlatformScope final {
public:
    MacPlatformScope();
    ~MacPlatformScope();
    MacPlatformScope(const MacPlatformScope &) = delete;
    MacPlatformScope &operator=(const MacPlatformScope &) = delete;

    // Grants or revokes Full Disk Access by creating or removing the probe file.
    void setAccessGranted(bool granted) const;
    // The argument lists of every call of the "open" tool.
    QList<QStringList> openCalls() const;

private:
    FakeTools m_tools;
    QString m_probeFile;
};
