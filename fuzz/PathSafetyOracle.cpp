#include "PathSafetyOracle.h"

#include "KernelPath.h"

#include <QFile>

namespace {

KernelPath kernelPath(const QString &path) {
    return KernelPath::of(QFile::encodeName(path));
}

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
        if (reached.path.startsWith(QByteArray(resolved.path + '/')))
            return {};
    }
    return QStringLiteral("judged safe, but it reaches ") + shown(reached.path) +
           QStringLiteral(", inside none of the roots");
}
