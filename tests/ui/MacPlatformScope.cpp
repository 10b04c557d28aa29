/*
 * Swaps in a MacPlatform with a fake "open" tool and a controllable probe file, and undoes the
 * swap on destruction.
 */
#include "MacPlatformScope.h"

#include "platform/MacPlatform.h"
#include "platform/Platform.h"

#include <QFile>

#include <memory>

// m_tools is declared before m_probeFile, so its folder exists when the path is asked for. No file
// is there yet, so the scope starts without access granted.
MacPlatformScope::MacPlatformScope()
    : m_probeFile(m_tools.missing(QStringLiteral("TCC.db"))) {
    auto mac = std::make_unique<MacPlatform>();
    SystemTools tools;
    tools.fullDiskAccessProbeFile = m_probeFile;
    tools.macOpen = m_tools.add(QStringLiteral("open"), QString());
    mac->setTools(tools);
    Platform::setCurrent(std::move(mac));
}

MacPlatformScope::~MacPlatformScope() {
    Platform::setCurrent(nullptr);
}

void MacPlatformScope::setAccessGranted(bool granted) const {
    if (granted) {
        QFile file(m_probeFile);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot create the probe file");
    } else {
        QFile::remove(m_probeFile);
    }
}

QList<QStringList> MacPlatformScope::openCalls() const {
    return m_tools.calls(QStringLiteral("open"));
}
