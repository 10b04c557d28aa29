/*
 * Gives a test a mounted file system of a chosen size. The constructor makes a temporary folder
 * and tries a tmpfs on its "mnt" subfolder, then an ext4 image through a loop device, collecting
 * in m_reason why an attempt failed. The destructor detaches whatever was mounted.
 */
#include "ScratchFileSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>

namespace {

// Gives the program's standard output on success but an error text on failure, so a caller has to
// look at *ok before using the result. A program that cannot start, runs past 60 seconds, crashes
// or exits with a code other than 0 counts as failed.
QString run(const QString &program, const QStringList &arguments, bool *ok) {
    QProcess process;
    process.start(program, arguments);
    *ok = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
          process.exitCode() == 0;
    if (!*ok)
        return program + QStringLiteral(": ") +
               QString::fromLocal8Bit(process.readAllStandardError()).trimmed() +
               process.errorString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

} // namespace

ScratchFileSystem::ScratchFileSystem(qint64 bytes)
    : m_dir(QDir::tempPath() + QStringLiteral("/sweepwell-scratch-XXXXXX")) {
    if (!m_dir.isValid()) {
        m_reason = QStringLiteral("no temporary folder");
        return;
    }
    // The mount point has to exist before either attempt.
    QDir().mkpath(path());
    // The mount is made in the process's own mount namespace, not in a new
    // one: threads that already exist (the program's worker pools) would
    // stay in the old namespace and never see it.
    m_mounted = mountTmpfs(bytes) || mountLoop(bytes);
}

ScratchFileSystem::~ScratchFileSystem() {
    // Runs before m_dir is destroyed, so the temporary folder is removed only after the mount is
    // detached from it.
    if (m_mounted)
        ::umount2(QFile::encodeName(path()).constData(), MNT_DETACH);
}

QString ScratchFileSystem::path() const {
    return m_dir.filePath(QStringLiteral("mnt"));
}

bool ScratchFileSystem::mountTmpfs(qint64 bytes) {
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("sweepwell-scratch", QFile::encodeName(path()).constData(), "tmpfs",
                MS_NOSUID | MS_NODEV, options.constData()) == 0)
        return true;
    m_reason = QStringLiteral("cannot mount a tmpfs (") +
               QString::fromLocal8Bit(std::strerror(errno)) + QStringLiteral(")");
    return false;
}

bool ScratchFileSystem::mountLoop(qint64 bytes) {
    const QString image = m_dir.filePath(QStringLiteral("image"));
    QFile file(image);
    bool ok = file.open(QIODevice::WriteOnly) && file.resize(bytes);
    file.close();
    if (!ok) {
        // Appended, so the reason for the failed tmpfs stays in front.
        m_reason += QStringLiteral("; cannot make a file system image");
        return false;
    }
    // -F is needed because the image is a plain file and not a block device; -m 0 reserves no
    // blocks for root, which would otherwise be missing from the available space.
    QString message = run(QStringLiteral("mkfs.ext4"),
                          {QStringLiteral("-q"), QStringLiteral("-F"), QStringLiteral("-m"),
                           QStringLiteral("0"), image},
                          &ok);
    if (ok)
        message = run(QStringLiteral("mount"),
                      {QStringLiteral("-o"), QStringLiteral("loop"), image, path()}, &ok);
    if (!ok)
        m_reason += QStringLiteral("; cannot mount a loop file system (") + message.trimmed() +
                    QStringLiteral(")");
    return ok;
}

qint64 ScratchFileSystem::dfAvailable() const {
    bool ok = false;
    const QString output =
        run(QStringLiteral("df"), {QStringLiteral("-B1"), QStringLiteral("--output=avail"), path()},
            &ok);
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // With one output column df prints a header and one value, hence exactly two lines; -B1 makes
    // the value bytes.
    return ok && lines.size() == 2 ? lines.at(1).trimmed().toLongLong() : -1;
}
