#include "core/clean/PathSafety.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/trash/FreedesktopTrash.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The normalised form, in normalisation form C so that texts that differ only
// in their Unicode form compare equal. Empty when the path has no normalised
// form; such a path is never judged safe.
QString normalised(const QString &path) {
    return Platform::current().normalisedPath(path).normalized(QString::NormalizationForm_C);
}

QString composed(const QString &text) {
    return text.normalized(QString::NormalizationForm_C);
}

bool isNeverTouched(const QString &normalisedPath) {
    // Each entry counts both as written and in its normalised form: a home
    // reached through a link (or /private/var shortened to /var) protects the
    // place it leads to as well as its spelling.
    const QStringList entries = PathSafety::neverTouch();
    for (const QString &entry : entries) {
        if (normalisedPath == composed(entry) || normalisedPath == normalised(entry))
            return true;
    }
    return false;
}

} // namespace

QStringList PathSafety::neverTouch() {
    const QString home = Platform::current().homeDirectory();
    return {QStringLiteral("/"),
            QStringLiteral("/System"),
            QStringLiteral("/Library"),
            QStringLiteral("/Applications"),
            QStringLiteral("/Users"),
            QStringLiteral("/private"),
            QStringLiteral("/private/var"),
            home,
            home + QStringLiteral("/Library"),
            home + QStringLiteral("/Documents"),
            home + QStringLiteral("/Desktop"),
            home + QStringLiteral("/Pictures"),
            home + QStringLiteral("/Music"),
            home + QStringLiteral("/Movies"),
            home + QStringLiteral("/Downloads"),
            home + QStringLiteral("/Public")};
}

bool PathSafety::isSafeToDelete(const QString &path, const QStringList &allowedRoots) {
    if (!QDir::isAbsolutePath(path))
        return false;
    const QString candidate = normalised(path);
    if (candidate.isEmpty() || isNeverTouched(candidate))
        return false;
    for (const QString &root : allowedRoots) {
        const QString normalisedRoot = normalised(root);
        if (normalisedRoot.isEmpty() || candidate == normalisedRoot)
            continue;
        // The separator keeps a sibling with a longer name out: Caches does
        // not admit CachesOld. A root of "/" would need "//", which no
        // normalised path begins with.
        if (candidate.startsWith(normalisedRoot + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool PathSafety::isKnownTrashDirectory(const QString &path) {
    const QString candidate = normalised(path);
    if (candidate.isEmpty())
        return false;
    // The home Trash is judged as the folder at its place, with the folders
    // that lead to it resolved but not the Trash itself: were it a link (to
    // the documents, say), both sides would resolve to the link's target and
    // that folder would be emptied as the Trash.
    const QString trash = Platform::current().homeTrashDirectory();
    const QString trashParent = normalised(QFileInfo(trash).path());
    if (!trashParent.isEmpty() &&
        candidate == joinPath(trashParent, composed(QFileInfo(trash).fileName())))
        return true;
    if (Platform::current().kind() == PlatformKind::Linux) {
        // This user's trash folders at the top of the other mounted file
        // systems, each a real folder of theirs (never a link).
        for (const QByteArray &folder : FreedesktopTrash(QFile::encodeName(trash)).folders()) {
            if (candidate == normalised(QFile::decodeName(folder)))
                return true;
        }
    }
    return candidate.startsWith(QStringLiteral("/Volumes/")) &&
           candidate.endsWith(QStringLiteral("/.Trashes"));
}
