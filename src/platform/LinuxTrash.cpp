// The freedesktop.org Trash of the Linux flavour.
#include "platform/LinuxPlatform.h"

#include <QDir>
#include <QFile>

Outcome LinuxPlatform::moveToTrash(const QString &path) const
{
    QFile file(path);
    if (file.moveToTrash())
        return Outcome::success();
    return Outcome::failure(file.errorString());
}

Outcome LinuxPlatform::emptyTrash() const
{
    const QString trash = homeTrashDirectory();
    bool ok = true;
    for (const char *sub : {"files", "info"}) {
        QDir dir(trash + QLatin1Char('/') + QLatin1String(sub));
        ok = dir.removeRecursively() && ok;
    }
    return ok ? Outcome::success() : Outcome::failure(QStringLiteral("The Trash could not be emptied."));
}
