/*
 * Both checks turn a "yes" answer into a text that says how it disagrees with the kernel's own
 * walk of the path; an empty text means no disagreement. They share one order: a "no" passes at
 * once, the path is walked through KernelPath, a loop is reported, an unreachable path passes, and
 * the place reached is compared last. Paths are compared as encoded bytes, because a file name
 * need not be valid Unicode.
 */
#include "PathSafetyOracle.h"

#include "KernelPath.h"

#include <QFile>

#include <sys/stat.h>

namespace {

KernelPath kernelPath(const QString &path) {
    return KernelPath::of(QFile::encodeName(path));
}

// Percent-encoding keeps a message readable for bytes that are not UTF-8: byte 0xFF shows as %FF,
// while slashes and spaces stay as they are.
QString shown(const QByteArray &bytes) {
    return QString::fromUtf8(bytes.toPercentEncoding("/ "));
}

} // namespace

QString PathSafetyOracle::violation(const QString &path, const QStringList &allowedRoots,
                                    const QStringList &protectedEntries, bool safe) {
    if (!safe)
        return {};
    const KernelPath reached = kernelPath(path);
    if (reached.kind == KernelPath::Kind::Loop)
        return QStringLiteral("judged safe, but the kernel meets a loop of links on the way");
    if (reached.kind == KernelPath::Kind::Unreachable)
        return {};

    // Protected entries are compared before the roots, so a protected place that lies inside an
    // allowed root is still reported.
    for (const QString &entry : protectedEntries) {
        const KernelPath resolved = kernelPath(entry);
        if (reached.path == QFile::encodeName(entry) ||
            (resolved.kind == KernelPath::Kind::Reached && reached.path == resolved.path))
            return QStringLiteral("judged safe, but it reaches the protected location ") +
                   shown(reached.path);
    }
    for (const QString &root : allowedRoots) {
        const KernelPath resolved = kernelPath(root);
        if (resolved.kind != KernelPath::Kind::Reached || resolved.path == "/")
            continue;
        // The added slash demands a place strictly inside: for the root /a/b, /a/b/c passes, while
        // /a/b itself and /a/bc do not.
        if (reached.path.startsWith(QByteArray(resolved.path + '/')))
            return {};
    }
    return QStringLiteral("judged safe, but it reaches ") + shown(reached.path) +
           QStringLiteral(", inside none of the roots");
}

QString PathSafetyOracle::trashViolation(const QString &path, const QString &homeTrash,
                                         bool known) {
    if (!known)
        return {};
    const KernelPath reached = kernelPath(path);
    if (reached.kind == KernelPath::Kind::Loop)
        return QStringLiteral("taken for a Trash folder, but the kernel meets a loop of links");
    if (reached.kind == KernelPath::Kind::Unreachable)
        return {};
    // The leading slash makes the first part empty: /Volumes/Disk/.Trashes splits into "",
    // "Volumes", "Disk" and ".Trashes", hence four parts.
    const QList<QByteArray> parts = reached.path.split('/');
    if (parts.size() == 4 && parts.at(1) == "Volumes" && parts.at(3) == ".Trashes")
        return {};
    struct stat status {};
    const QByteArray trash = QFile::encodeName(homeTrash);
    // lstat does not follow a final link, so a home Trash that is itself a link is turned down
    // here, before its target could match below.
    if (::lstat(trash.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return QStringLiteral("taken for the home Trash, which is no folder of its own but ") +
               shown(reached.path);
    const KernelPath resolvedTrash = kernelPath(homeTrash);
    if (resolvedTrash.kind != KernelPath::Kind::Reached || reached.path != resolvedTrash.path)
        return QStringLiteral("taken for a Trash folder, but it reaches ") + shown(reached.path);
    return {};
}
