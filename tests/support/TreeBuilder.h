#pragma once

#include <QString>

// Builds file trees for tests under a base folder. Every path argument is
// relative to the base; parent folders are created as needed. Failures make
// the current test fail.
class TreeBuilder final {
public:
    explicit TreeBuilder(QString base);

    QString path(const QString &relative) const;
    // A folder.
    QString dir(const QString &relative);
    // A regular file of exactly `bytes` bytes of non-zero data.
    QString file(const QString &relative, qint64 bytes);
    // A file of the given apparent size with no blocks allocated.
    QString sparseFile(const QString &relative, qint64 bytes);
    QString symlink(const QString &relative, const QString &target);
    QString hardlink(const QString &relative, const QString &existingRelative);
    // Removes every permission from a folder (restored by restoreAccess or
    // the test's temporary folder clean-up).
    void makeUnreadable(const QString &relative);
    void restoreAccess(const QString &relative);

    // Whether permissions are enforced for this process (false when it runs
    // as root with the capability to override them).
    static bool permissionsEnforced();

private:
    QString m_base;
};
