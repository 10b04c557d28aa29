/*
 * Builds a tree from a seed and then draws paths through it. The constructor makes the protected
 * folders, the roots and the Trash first, then random entries; each step records what it made in
 * shared lists, and later steps and candidates() pick from those lists. All random choices draw on
 * one generator, so adding, removing or moving a draw changes the tree that a given seed yields.
 * Names that a QString cannot hold are kept apart as bytes, for the destructor to unlink.
 */
#include "RandomTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

// Names that entries are made with and that walks append. A line break and a
// space are ordinary bytes to the file system; "Documents" and "Library"
// repeat protected names in unprotected places.
const QStringList namePool{
    QStringLiteral("a"),         QStringLiteral("b"),       QStringLiteral("app"),
    QStringLiteral("x y"),       QStringLiteral("Caches"),  QStringLiteral("Documents"),
    QStringLiteral("Library"),   QStringLiteral(".hidden"), QStringLiteral("line\nbreak"),
    QStringLiteral("tab\there"),
};

// Escapes everything unusual except slashes and spaces, so a line break shows as %0A and the byte
// 0xff as %FF, and each log entry stays on one line.
QString shown(const QByteArray &bytes) {
    return QString::fromUtf8(bytes.toPercentEncoding("/ "));
}

} // namespace

RandomTree::RandomTree(quint64 seed, QString home, QString outside, const QString &homeTrash)
    : m_random(seed)
    , m_home(std::move(home))
    , m_outside(std::move(outside)) {
    // Walks can thus append bare pool names such as "Documents" as well as the numbered names that
    // makeEntry adds.
    m_names = namePool;
    for (const char *name : {"Library", "Documents", "Desktop", "Downloads"}) {
        folder(m_home + QLatin1Char('/') + QLatin1String(name));
        file(m_home + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("/keep"));
    }
    folder(m_outside + QStringLiteral("/sub"));
    file(m_outside + QStringLiteral("/sub/precious"));
    // makeEntry creates entries only in folders on this list, so it must not be empty before the
    // first call.
    m_folders << m_home << m_outside;
    makeRoots();
    // The Trash folder, now and then replaced by a link elsewhere.
    m_trash = homeTrash;
    if (chance(0.2)) {
        const QString targets[] = {m_home + QStringLiteral("/Documents"), m_outside,
                                   QStringLiteral("/"), m_home + QStringLiteral("/Library")};
        // symlink() does not create missing parents, so the folder above the link has to exist
        // first.
        QDir().mkpath(QFileInfo(homeTrash).path());
        link(QFile::encodeName(homeTrash), QFile::encodeName(pick(targets)));
    } else {
        folder(homeTrash);
        // Only a real Trash folder becomes a parent for new entries. Were the link listed too,
        // entries would be created through it, even in "/".
        m_folders << homeTrash;
    }
    // Between 20 and 39 entries.
    const int entries = 20 + below(20);
    for (int i = 0; i < entries; ++i)
        makeEntry();
}

RandomTree::~RandomTree() {
    for (const QByteArray &path : m_rawNamed)
        ::unlink(path.constData());
}

void RandomTree::makeRoots() {
    QStringList pool{m_home + QStringLiteral("/Library/Caches"), m_home + QStringLiteral("/.npm"),
                     m_home + QStringLiteral("/Library/Logs"),
                     m_home + QStringLiteral("/Library/Developer/Xcode/iOS DeviceSupport")};
    const int count = 1 + below(3);
    for (int i = 0; i < count; ++i) {
        // Taking the root out of the pool keeps the one to three roots distinct.
        const QString root = pool.takeAt(below(pool.size()));
        m_roots << root;
        if (chance(0.15)) {
            // A root that is itself a link: to a folder elsewhere, to "/" or
            // to a protected folder.
            const QString targets[] = {m_outside + QStringLiteral("/sub"), QStringLiteral("/"),
                                       m_home + QStringLiteral("/Documents"), m_home};
            QDir().mkpath(QFileInfo(root).path());
            link(QFile::encodeName(root), QFile::encodeName(pick(targets)));
        } else {
            folder(root);
        }
    }
    // The home itself as a root: everything then hangs on the protected list.
    if (chance(0.15))
        m_roots << m_home;
}

// The counter makes each name unique, as in "app-7" and "app-8", so a new entry never collides
// with an earlier one of the same pool name.
QString RandomTree::freshPath(const QString &parent) {
    return parent + QLatin1Char('/') + pick(namePool) + QLatin1Char('-') +
           QString::number(++m_counter);
}

void RandomTree::makeEntry() {
    const QString parent = pick(m_folders);
    const QString path = freshPath(parent);
    // Recorded before the link target is drawn, so a link may also be given a target that contains
    // its own name.
    m_names << QFileInfo(path).fileName();
    // 0 to 6 makes a folder (35%), 7 to 9 a file (15%) and 10 to 19 a link (50%).
    const int kind = below(20);
    if (kind < 7) {
        folder(path);
        m_folders << path;
    } else if (kind < 10) {
        file(path);
    } else {
        link(QFile::encodeName(path), linkTarget(path));
    }
}

// Chooses the target for a link that the caller creates at `path` afterwards. Two cases also
// create a second link in the same folder, so a call can add entries of its own.
QByteArray RandomTree::linkTarget(const QString &path) {
    const QString parent = QFileInfo(path).path();
    const QString name = QFileInfo(path).fileName();
    switch (below(12)) {
    case 0:
        return QFile::encodeName(m_entries.isEmpty() ? m_home : pick(m_entries));
    case 1:
        // Relative to the folder that holds the link, since that is where the system resolves it:
        // from /h/a-1 to /h/b-2 the target is "../b-2".
        return QFile::encodeName(
            QDir(parent).relativeFilePath(m_entries.isEmpty() ? m_home : pick(m_entries)));
    case 2:
        return "/";
    case 3: {
        const QString protectedPlaces[] = {m_home, m_home + QStringLiteral("/Library"),
                                           m_home + QStringLiteral("/Documents"),
                                           m_home + QStringLiteral("/Desktop/keep")};
        return QFile::encodeName(pick(protectedPlaces));
    }
    case 4:
        return QFile::encodeName(chance(0.5) ? m_outside + QStringLiteral("/sub")
                                             : m_outside + QStringLiteral("/sub/precious"));
    case 5: {
        const char *ups[] = {"..", "../..", ".", "../../.."};
        return ups[below(4)];
    }
    case 6:
        // Itself.
        return QFile::encodeName(name);
    case 7: {
        // A pair that points at each other.
        const QString partner = freshPath(parent);
        m_names << QFileInfo(partner).fileName();
        // The partner is made first and dangles until the caller creates `path`. With a-5 as the
        // link and b-6 as the partner, b-6 points to a-5 and the returned target is b-6.
        link(QFile::encodeName(partner), QFile::encodeName(name));
        return QFile::encodeName(QFileInfo(partner).fileName());
    }
    case 8:
        return chance(0.5) ? QByteArrayLiteral("nowhere/deeper")
                           : QFile::encodeName(m_outside + QStringLiteral("/gone/x"));
    case 9: {
        // Through a name that is not valid UTF-8 and cannot be held in a
        // QString: a link beside this one that leads outside or to a
        // protected place.
        const QByteArray raw = QByteArrayLiteral("\xff\xfe-") + QByteArray::number(++m_counter);
        const QString targets[] = {m_outside + QStringLiteral("/sub"), QStringLiteral("/"),
                                   m_home + QStringLiteral("/Documents")};
        link(QFile::encodeName(parent) + '/' + raw, QFile::encodeName(pick(targets)));
        // With "/precious" added, the path reaches the outside file when the raw link leads to the
        // outside "sub" folder.
        return chance(0.5) ? raw : raw + "/precious";
    }
    case 10:
        // Up and back down into a sibling of the parent.
        return "../" + QFile::encodeName(pick(m_names));
    default:
        // Only 11 gets here. Folder and name are picked independently, so the target need not
        // exist.
        return QFile::encodeName(pick(m_folders)) + '/' + QFile::encodeName(pick(m_names));
    }
}

void RandomTree::folder(const QString &path) {
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    m_entries << path;
    m_log << QStringLiteral("folder ") + shown(QFile::encodeName(path));
}

void RandomTree::file(const QString &path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("data");
    m_entries << path;
    m_log << QStringLiteral("file   ") + shown(QFile::encodeName(path));
}

// Works on bytes so that any name can be made. Invalid UTF-8 does not survive the trip to QString
// and back, which is how such names are told apart: they go to m_rawNamed for the destructor and
// stay out of m_entries, so no walk starts at them.
void RandomTree::link(const QByteArray &path, const QByteArray &target) {
    EXPECT_EQ(::symlink(target.constData(), path.constData()), 0) << path.toStdString();
    // A name a QString cannot hold is only ever reached through a link.
    if (QFile::encodeName(QFile::decodeName(path)) == path)
        m_entries << QFile::decodeName(path);
    else
        m_rawNamed << path;
    m_log << QStringLiteral("link   ") + shown(path) + QStringLiteral(" -> ") + shown(target);
}

QStringList RandomTree::candidates(int count) {
    QStringList paths;
    // Listing the roots and the Trash twice more makes walks start there more often than at an
    // ordinary entry.
    const QStringList starts = m_entries + m_roots + m_roots + QStringList{m_trash, m_trash};
    while (paths.size() < count) {
        QString path = pick(starts);
        const int steps = below(5);
        for (int i = 0; i < steps; ++i) {
            // Out of ten draws, six append a known name, two go up, one stays in place and one
            // names something missing. Up to four steps give paths such as
            // "root/app-7/../missing".
            const int step = below(10);
            if (step < 6)
                path += QLatin1Char('/') + pick(m_names);
            else if (step < 8)
                path += QStringLiteral("/..");
            else if (step < 9)
                path += QStringLiteral("/.");
            else
                path += QStringLiteral("/missing");
        }
        if (chance(0.1))
            path += QLatin1Char('/');
        // Left unnormalized, because the dots and the trailing separator are part of what is being
        // tested. The same path may turn up twice.
        paths << path;
    }
    return paths;
}
