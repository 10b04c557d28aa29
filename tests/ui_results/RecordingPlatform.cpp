#include "RecordingPlatform.h"

Outcome RecordingPlatform::emptyTrash() const {
    ++emptyTrashCalls;
    return emptyTrashSucceeds ? Outcome::success()
                              : Outcome::failure(QStringLiteral("Finder got an error."));
}

void RecordingPlatform::revealInFileBrowser(const QString &path) const {
    revealedPaths.append(path);
}

RecordingPlatformScope::RecordingPlatformScope() {
    auto platform = std::make_unique<RecordingPlatform>();
    m_platform = platform.get();
    Platform::setCurrent(std::move(platform));
}

RecordingPlatformScope::~RecordingPlatformScope() {
    Platform::setCurrent(nullptr);
}
