#pragma once

#include "platform/PlatformKind.h"

#include <QString>

// The texts of the screens that name the computer or its own tools. The Mac
// texts are the program's original words; other systems get the same
// sentences with the computer named plainly.
struct PlatformWording {
    // The welcome screen's line under the program's name.
    QString subtitle;
    // The welcome screen's paragraph under the title.
    QString introduction;
    // The welcome screen's scan button.
    QString scanButton;
    // The line under the scan button.
    QString readOnlyNote;
    // The scanning screen's title.
    QString scanningTitle;
    // The results screen's title.
    QString resultsTitle;

    static PlatformWording forKind(PlatformKind kind);
    // The wording of Platform::current().
    static PlatformWording current();
};
