// The freedesktop.org Trash of the Linux flavour.
#include "platform/LinuxPlatform.h"
#include "platform/trash/FreedesktopTrash.h"

#include <QFile>

// Qt's own QFile::moveToTrash is not used: on a home without ~/.local/share
// (Qt 6.4) it cannot make the trash folder, yet moves the item into "files/"
// under the current working folder and reports success.

TrashMove LinuxPlatform::moveToTrash(const QString &path) const {
    // From here on names are the file system's bytes.
    return FreedesktopTrash(QFile::encodeName(homeTrashDirectory()))
        .moveToTrash(QFile::encodeName(path));
}

Outcome LinuxPlatform::emptyTrash() const {
    return FreedesktopTrash(QFile::encodeName(homeTrashDirectory())).empty();
}
