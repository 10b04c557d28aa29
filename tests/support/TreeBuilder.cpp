/*
 * Creates folders, files, links and permission states below one base folder, for tests that need a
 * real tree on disk. The creating methods turn their relative path into a full one, make the
 * parent folders, and return the full path for use in later checks.
 */
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

TreeBuilder::TreeBuilder(QString base)
    : m_base(std::move(base)) {
    QDir().mkpath(m_base);
}

// An empty relative path means the base itself, without a trailing separator.
QString TreeBuilder::path(const QString &relative) const {
    return relative.isEmpty() ? m_base : m_base + QLatin1Char('/') + relative;
}

QString TreeBuilder::dir(const QString &relative) {
    const QString full = path(relative);
    EXPECT_TRUE(QDir().mkpath(full)) << full.toStdString();
    return full;
}

QString TreeBuilder::file(const QString &relative, qint64 bytes) {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    const QByteArray chunk(64 * 1024, 'x');
    // Writes in pieces of 64 KiB: 100000 bytes go out as 65536 and then 34464. Zero bytes skip the
    // loop and leave an empty file.
    for (qint64 left = bytes; left > 0; left -= chunk.size())
        f.write(chunk.constData(), std::min<qint64>(left, chunk.size()));
    f.close();
    return full;
}

QString TreeBuilder::sparseFile(const QString &relative, qint64 bytes) {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << full.toStdString();
    // Sets the length without writing data, so a large apparent size costs next to no time or
    // space.
    EXPECT_TRUE(f.resize(bytes));
    return full;
}

// The target is stored in the link exactly as given, not resolved against the base, and it need
// not exist.
QString TreeBuilder::symlink(const QString &relative, const QString &target) {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(full).constData()),
              0)
        << full.toStdString();
    return full;
}

// Unlike a symbolic link's target, the existing file is looked up below the base and must already
// be there.
QString TreeBuilder::hardlink(const QString &relative, const QString &existingRelative) {
    const QString full = path(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    EXPECT_EQ(::link(QFile::encodeName(path(existingRelative)).constData(),
                     QFile::encodeName(full).constData()),
              0)
        << full.toStdString();
    return full;
}

void TreeBuilder::makeUnreadable(const QString &relative) {
    EXPECT_EQ(::chmod(QFile::encodeName(path(relative)).constData(), 0), 0);
}

// Sets the fixed mode 0755 whatever the folder had before makeUnreadable.
void TreeBuilder::restoreAccess(const QString &relative) {
    EXPECT_EQ(::chmod(QFile::encodeName(path(relative)).constData(), 0755), 0);
}

bool TreeBuilder::permissionsEnforced() {
    // The static makes the probe run once per process; later calls reuse its answer.
    static const bool enforced = [] {
        QTemporaryDir probe;
        const QByteArray locked = QFile::encodeName(probe.filePath(QStringLiteral("locked")));
        ::mkdir(locked.constData(), 0);
        const bool denied = ::access(locked.constData(), R_OK) != 0;
        ::chmod(locked.constData(), 0700);
        return denied;
    }();
    return enforced;
}
