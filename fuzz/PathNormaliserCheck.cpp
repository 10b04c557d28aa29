/*
 * Sends one path through the normaliser and the deletion gate and holds both against independent
 * answers. A normalised form is tested for its shape, for staying the same when normalised again,
 * and then against the place the kernel reaches. The gate's verdict goes last to the oracle, whose
 * text becomes the result.
 */
#include "FuzzChecks.h"

#include "core/clean/PathSafety.h"
#include "KernelPath.h"
#include "PathSafetyOracle.h"
#include "PathSandbox.h"
#include "platform/Platform.h"

#include <QFile>

namespace {

// What the normalised form promises about its shape.
QString shapeProblem(const QString &normalised) {
    if (!normalised.startsWith(QLatin1Char('/')))
        return QStringLiteral("not absolute");
    if (normalised.contains(QLatin1String("//")))
        return QStringLiteral("holds a doubled separator");
    // The root alone may end with a separator.
    if (normalised.size() > 1 && normalised.endsWith(QLatin1Char('/')))
        return QStringLiteral("ends with a separator");
    // The leading separator would give an empty first part, so empty parts are skipped: "/a/../b"
    // yields "a", ".." and "b", and fails at the second.
    const QStringList parts = normalised.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QStringLiteral("keeps a . or .. component");
    }
    return {};
}

} // namespace

QString FuzzChecks::pathNormaliser(const QByteArray &input) {
    const PathSandbox &sandbox = PathSandbox::instance();
    QString path = QString::fromUtf8(input);
    if (!path.startsWith(QLatin1Char('/')))
        path = sandbox.path() + QLatin1Char('/') + path;
    const Platform &platform = Platform::current();
    const QString normalised = platform.normalisedPath(path);

    // An empty form means the normaliser gave no answer, so there is no shape to test.
    if (!normalised.isEmpty()) {
        if (const QString problem = shapeProblem(normalised); !problem.isEmpty())
            return QStringLiteral("the normalised form ") + normalised + QStringLiteral(" ") +
                   problem;
        if (platform.normalisedPath(normalised) != normalised)
            return QStringLiteral("normalising ") + normalised +
                   QStringLiteral(" again gives another path");
    }

    // Held against the kernel: where it resolves the path in full, the
    // normalised form is the same place; a loop has no normalised form.
    if (!path.contains(QChar(0))) {
        const KernelPath kernel = KernelPath::of(QFile::encodeName(path));
        if (kernel.kind == KernelPath::Kind::Loop && !normalised.isEmpty())
            return QStringLiteral("a loop of links normalised to ") + normalised;
        // Both sides are compared as file-system bytes. An Unreachable answer names no place, so
        // nothing is compared then.
        if (kernel.kind == KernelPath::Kind::Reached && !normalised.isEmpty() &&
            QFile::encodeName(normalised) != kernel.path)
            return QStringLiteral("normalised to ") + normalised +
                   QStringLiteral(" where the kernel reaches ") +
                   QString::fromUtf8(kernel.path.toPercentEncoding("/ "));
    }

    // The gate and the oracle get the path as it was before normalising, with the same roots.
    const bool safe = PathSafety::isSafeToDelete(path, sandbox.roots());
    return PathSafetyOracle::violation(path, sandbox.roots(), PathSafety::neverTouch(), safe);
}
