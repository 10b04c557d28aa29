/*
 * Stands in for desktop services during tests: a call is noted first and then answered with
 * success or a fixed error, as a flag chooses, so failed attempts are recorded too.
 */
#include "RecordingPlatform.h"

Outcome RecordingPlatform::emptyTrash() const {
    ++emptyTrashCalls;
    return emptyTrashSucceeds ? Outcome::success()
                              : Outcome::failure(QStringLiteral("Finder got an error."));
}

Outcome RecordingPlatform::revealInFileBrowser(const QString &path) const {
    revealedPaths.append(path);
    return revealSucceeds ? Outcome::success()
                          : Outcome::failure(QStringLiteral("no file manager answered"));
}

Outcome RecordingPlatform::openAddress(const QString &address) const {
    openedAddresses.append(address);
    return openSucceeds ? Outcome::success()
                        : Outcome::failure(QStringLiteral("xdg-open ended with status 3"));
}

RecordingPlatformScope::RecordingPlatformScope() {
    auto platform = std::make_unique<RecordingPlatform>();
    // The plain pointer is taken before the move, which leaves the unique_ptr empty; ownership
    // passes to Platform.
    m_platform = platform.get();
    Platform::setCurrent(std::move(platform));
}

RecordingPlatformScope::~RecordingPlatformScope() {
    Platform::setCurrent(nullptr);
}
