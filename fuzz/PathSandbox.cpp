/*
 * Builds a small tree of folders, files and links on first use, partly in a temporary folder and
 * partly in the home folder, and shares it through one instance. Folders and files are made first,
 * then the links, and the roots are recorded last.
 */
#include "PathSandbox.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// The link comes first and its target second, the reverse of symlink. The target is stored as
// plain text and need not exist, which allows the dangling and looping links below.
void makeLink(const QByteArray &path, const QByteArray &target) {
    (void)::symlink(target.constData(), path.constData());
}

void makeFile(const QString &path) {
    // Opening a file for writing does not create its parent folders, so they are made first.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("keep");
}

} // namespace

const PathSandbox &PathSandbox::instance() {
    static const PathSandbox sandbox;
    return sandbox;
}

// Runs before the members are destroyed, so this link is gone when m_dir removes the rest. Only
// the link goes, not the folder it leads to.
PathSandbox::~PathSandbox() {
    ::unlink(m_rawNamed.constData());
}

PathSandbox::PathSandbox()
    : m_path(QFileInfo(m_dir.path()).canonicalFilePath()) {
    const QString home = Platform::current().homeDirectory();
    const QByteArray s = QFile::encodeName(m_path);
    const QByteArray root = s + "/root";
    const QByteArray h = QFile::encodeName(home);

    QDir().mkpath(m_path + QStringLiteral("/root/a/b"));
    QDir().mkpath(m_path + QStringLiteral("/root/x y"));
    QDir().mkpath(m_path + QStringLiteral("/outside/sub"));
    makeFile(m_path + QStringLiteral("/root/file"));
    makeFile(m_path + QStringLiteral("/root/a/b/file"));
    makeFile(m_path + QStringLiteral("/outside/precious"));
    QDir().mkpath(home + QStringLiteral("/Library/Caches/app"));
    makeFile(home + QStringLiteral("/Documents/keep"));

    makeLink(root + "/toSlash", "/");
    makeLink(root + "/toHome", h);
    makeLink(root + "/toDocuments", h + "/Documents");
    // At "/" a further ".." stays at "/", so surplus steps do no harm and the home path then
    // continues from the top.
    makeLink(root + "/toLibrary", "../../../../../../../../../../.." + h + "/Library");
    makeLink(root + "/up", "..");
    makeLink(root + "/dot", ".");
    makeLink(root + "/loopA", "loopB");
    makeLink(root + "/loopB", "loopA");
    makeLink(root + "/self", "self");
    makeLink(root + "/outside", "../outside");
    makeLink(root + "/outsideAbs", s + "/outside/precious");
    makeLink(root + "/dangling", "nowhere/deeper");
    makeLink(root + "/danglingOut", "../outside/gone");
    makeLink(root + "/chain1", "chain2");
    makeLink(root + "/chain2", "chain3");
    makeLink(root + "/chain3", "a");
    // Steps down two folders and back up to "root", then follows a second link to "/".
    makeLink(root + "/deep", "a/b/../../toSlash");
    // Three steps up from root/a/b lead to the sandbox folder itself, one level above "root".
    makeLink(root + "/a/b/back", "../../..");
    // A name a QString cannot hold, reached only through links.
    m_rawNamed = root + "/\xff\xfe";
    makeLink(m_rawNamed, s + "/outside");
    makeLink(root + "/bad", "\xff\xfe/precious");
    makeLink(root + "/badDir", "\xff\xfe");
    makeLink(s + "/rootLink", "root");
    makeLink(h + "/Library/Caches/out", s + "/outside");

    m_roots = {m_path + QStringLiteral("/root"), home + QStringLiteral("/Library/Caches")};
}
