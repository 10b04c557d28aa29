/*
 * Resolves a path by asking realpath first and, when a component is missing, handling the last one
 * by hand. A link is followed to its target, and a plain name is appended to its parent, which is
 * resolved the same way. The recursion ends at something that exists, at a loop, or at a component
 * that cannot be walked.
 */
#include "KernelPath.h"

#include <QStringBuilder>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel follows at most this many links in one walk.
constexpr int mostLinks = 40;

// The root already ends with a separator, so "/" and "a" give "/a" rather than "//a".
QByteArray joined(const QByteArray &folder, const QByteArray &name) {
    QByteArray path = folder;
    if (!path.endsWith('/'))
        path += '/';
    return path + name;
}

KernelPath resolve(QByteArray path, int linksFollowed) {
    if (linksFollowed > mostLinks)
        return {KernelPath::Kind::Loop, {}};
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);

    if (char *real = ::realpath(path.constData(), nullptr)) {
        const QByteArray result(real);
        std::free(real);
        return {KernelPath::Kind::Reached, result};
    }
    if (errno == ELOOP)
        return {KernelPath::Kind::Loop, {}};
    if (errno != ENOENT && errno != ENOTDIR)
        return {KernelPath::Kind::Unreachable, {}};

    // Something along the path is missing. A dangling link leads where its
    // target says, relative to the folder that holds it.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArray(".")
                              : slash == 0 ? QByteArray("/")
                                           : path.left(slash);
    const QByteArray name = path.mid(slash + 1);
    struct stat status {};
    if (::lstat(path.constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        // One byte longer than PATH_MAX, so that a result filling the buffer is taken as cut off
        // and refused.
        QByteArray target(PATH_MAX + 1, '\0');
        const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return {KernelPath::Kind::Unreachable, {}};
        target.truncate(length);
        return resolve(target.startsWith('/') ? target : joined(folder, target), linksFollowed + 1);
    }
    // These cannot be appended as text: the result would keep a dot component, which Reached rules
    // out.
    if (name.isEmpty() || name == "." || name == "..")
        return {KernelPath::Kind::Unreachable, {}};
    // Stepping up to the parent follows no link, so the count stays as it is.
    const KernelPath parent = resolve(folder, linksFollowed);
    if (parent.kind != KernelPath::Kind::Reached)
        return parent;
    return {KernelPath::Kind::Reached, joined(parent.path, name)};
}

} // namespace

KernelPath KernelPath::of(const QByteArray &path) {
    if (path.isEmpty() || path.contains('\0'))
        return {Kind::Unreachable, {}};
    return resolve(path, 0);
}
