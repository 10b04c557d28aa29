#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of the test's own, mounted for the lifetime of the
// object: a tmpfs when this process may mount one, else an ext4 image on a
// loop device. When neither can be made, mounted() is false and reason()
// says why (the test then skips). It is unmounted (lazily, so a file still
// open cannot keep it) when the object goes away.
class ScratchFileSystem final {
public:
    explicit ScratchFileSystem(qint64 bytes);
    ~ScratchFileSystem();
    ScratchFileSystem(const ScratchFileSystem &) = delete;
    ScratchFileSystem &operator=(const ScratchFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &reason() const { return m_reason; }
    // Where it is mounted.
    QString path() const;
    // What `df` reports as available there, in bytes; -1 when df fails.
    qint64 dfAvailable() const;

private:
    bool mountTmpfs(qint64 bytes);
    bool mountLoop(qint64 bytes);

    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_reason;
};
