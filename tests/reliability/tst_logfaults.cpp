// Faults of the cleanup log: a folder or file that may not be written, a log
// that is something else, and a full disk. Logging fails silently: the
// removal still happens and reports its own outcome, and the log keeps every
// line it had.
#include "core/clean/Cleaner.h"
#include "core/clean/Logger.h"

#include "FaultFixture.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

using namespace CleanupActions;

// A missing or unreadable file gives the same empty array as an empty one, so a comparison with
// empty bytes accepts both.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here returns from this helper only; the calling test records the failure and
// runs on.
void write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Earlier log lines that fill exactly `size` bytes.
QByteArray earlierLines(qsizetype size) {
    // `size` must be at least 49: the 48 bytes of `last` and a line feed. For 300, four lines of
    // 53 bytes make 212, and the last line gets 39 times 'x': 212 + 48 + 39 + 1 = 300, five lines
    // in all.
    QByteArray text;
    const QByteArray line = "[2020-01-01T00:00:00Z] Moved to Trash: /earlier/item\n";
    // Stopping while at least one whole line's length is still free leaves room for the last line,
    // whose padding takes up the remainder.
    while (text.size() + 2 * line.size() <= size)
        text += line;
    const QByteArray last = "[2020-01-01T00:00:00Z] Moved to Trash: /earlier/";
    text += last + QByteArray(size - text.size() - last.size() - 1, 'x') + '\n';
    return text;
}

class LogFaults : public FaultFixture {
protected:
    // The base class is constructed first, so the paths come from the platform that is current by
    // then.
    LogFaults()
        : logFolder(Platform::current().logDirectory())
        , logFile(logFolder + QStringLiteral("/cleanup.log")) {
        setTool(&SystemTools::du, QStringLiteral("/usr/bin/du"));
    }

    // Removes a fresh item of the caches folder and checks that the removal
    // happened and reported success, whatever became of its log line.
    void expectARemovalUnaffected() {
        // The counter goes up before use, so the first item of a test is item-1 and each call gets
        // a path of its own.
        const QString path =
            tree.file(QStringLiteral("Library/Caches/item-%1").arg(++m_items), 5000);
        const CleanupItem item{path, QStringLiteral("item"), path, 5000, Trash{}, true};
        const CleanupResult result = Cleaner::perform(item, QStringLiteral("Caches"), roots);
        EXPECT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();
        EXPECT_FALSE(QFileInfo::exists(path)) << "the item went to the Trash";
    }

    // Must stay declared before logFile, whose initialiser reads it.
    QString logFolder;
    QString logFile;

private:
    int m_items = 0;
};

// A small file system mounted on a folder for one test, unmounted after it.
class TmpfsMount final {
public:
    TmpfsMount(const QString &folder, const char *options)
        : m_folder(QFile::encodeName(folder)) {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options) == 0;
        // Copied at once, before another call can overwrite errno. It means something only when
        // the mount failed.
        m_error = errno;
    }
    ~TmpfsMount() {
        // A plain unmount fails while something on the mount is still in use; MNT_DETACH then
        // takes it out of the tree at once and lets the kernel finish later.
        if (m_mounted && ::umount2(m_folder.constData(), 0) != 0)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString error() const { return QString::fromLocal8Bit(std::strerror(m_error)); }

private:
    QByteArray m_folder;
    bool m_mounted = false;
    int m_error = 0;
};

// Writes to a file in `folder` until the file system takes no more.
void fill(const QString &folder) {
    QFile filler(folder + QStringLiteral("/filler"));
    // Unbuffered, so that each write reaches the file system and its result tells whether there
    // was room. With a buffer, QFile could accept a block that never fits.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(4096, 'f');
    // Ends on a short write or on -1. The filler file stays behind and holds the space until a
    // test removes it.
    while (filler.write(block) == block.size()) {
    }
    struct statvfs space {};
    ASSERT_EQ(::statvfs(QFile::encodeName(folder).constData(), &space), 0);
    ASSERT_EQ(space.f_bavail, 0u) << "the file system is full";
}

} // namespace

TEST_F(LogFaults, ALogThatIsNoFileLosesTheLineButNotTheRemoval) {
    const struct {
        const char *what;
        void (*make)(const QString &folder, const QString &file);
        // Whether what stood in the log's place is still there, unchanged.
        bool (*intact)(const QString &folder, const QString &file);
    } cases[] = {
        {"a file in the log folder's place",
         [](const QString &folder, const QString &) { write(folder, "not a folder"); },
         [](const QString &folder, const QString &) { return contents(folder) == "not a folder"; }},
        {"a folder in the log's place",
         [](const QString &, const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); },
         [](const QString &, const QString &file) {
             // An empty folder shows that no file was put inside it in place of the log.
             return QFileInfo(file).isDir() && QDir(file).isEmpty();
         }},
        {"a link from the log to a device that takes no byte",
         [](const QString &folder, const QString &file) {
             ASSERT_TRUE(QDir().mkpath(folder));
             // /dev/full can be opened for writing, but writes to it fail with ENOSPC, so the
             // fault comes at the write and not at the open.
             ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), file));
         },
         [](const QString &, const QString &file) {
             // Still being a link shows that the log was not replaced by a regular file.
             return QFileInfo(file).symLinkTarget() == QStringLiteral("/dev/full");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a folder or, as the first one does, a plain file. Each of
        // these two calls handles one kind, and the other's failure is ignored.
        QDir(logFolder).removeRecursively();
        QFile::remove(logFolder);
        // Only the parent is made: the first case needs the folder's own path free for its file.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(logFolder).path()));
        c.make(logFolder, logFile);
        expectARemovalUnaffected();
        EXPECT_TRUE(c.intact(logFolder, logFile)) << "nothing was written over";
    }
}

TEST_F(LogFaults, AReadOnlyLogFolderOrFileLosesTheLineButNotTheRemoval) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    // The execute bit lets the owner still reach files inside the folder; on a folder, the missing
    // write bit only stops entries from being made, renamed or removed.
    const QFileDevice::Permissions readOnly =
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup;

    {
        SCOPED_TRACE("a log folder that may not be written, without a log");
        ASSERT_TRUE(QDir().mkpath(logFolder));
        ASSERT_TRUE(QFile::setPermissions(logFolder, readOnly));
        expectARemovalUnaffected();
        EXPECT_FALSE(QFileInfo::exists(logFile));
        // The next block creates the log in this folder, so it must be writable again.
        QFile::setPermissions(logFolder, readOnly | QFileDevice::WriteOwner);
    }
    {
        SCOPED_TRACE("a log that may not be written");
        const QByteArray earlier = earlierLines(300);
        write(logFile, earlier);
        ASSERT_TRUE(QFile::setPermissions(logFile, QFileDevice::ReadOwner));
        expectARemovalUnaffected();
        EXPECT_EQ(contents(logFile), earlier);
        QFile::setPermissions(logFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    {
        SCOPED_TRACE("a log in a read-only folder is still appended to");
        // Appending to an existing file needs write permission on the file, not on its folder.
        // This block relies on the 300-byte log the block before left behind and made writable
        // again.
        ASSERT_TRUE(QFile::setPermissions(logFolder, readOnly));
        expectARemovalUnaffected();
        const QByteArray after = contents(logFile);
        EXPECT_TRUE(after.startsWith(earlierLines(300)));
        // Five line feeds before, six after.
        EXPECT_EQ(after.count('\n'), earlierLines(300).count('\n') + 1) << "one more line";
        QFile::setPermissions(logFolder, readOnly | QFileDevice::WriteOwner);
    }
}

TEST_F(LogFaults, AFullDiskLosesTheLineButNotTheLogOrTheRemoval) {
    // Lives to the end of the test, so it is unmounted before the fixture is destroyed.
    const TmpfsMount disk(logFolder, "size=64k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs on the log folder here ("
                     << disk.error().toStdString() << "); mounting needs root with CAP_SYS_ADMIN";

    // The earlier lines fill the log's last page, so a new line needs space
    // that is not there.
    const QByteArray earlier = earlierLines(4096);
    // Written before the filler, which would otherwise leave no room for it.
    write(logFile, earlier);
    fill(logFolder);

    expectARemovalUnaffected();
    EXPECT_EQ(contents(logFile), earlier) << "the earlier lines stay and no half line is added";

    // Once there is room again, logging goes on after the earlier lines.
    ASSERT_TRUE(QFile::remove(logFolder + QStringLiteral("/filler")));
    expectARemovalUnaffected();
    const QByteArray after = contents(logFile);
    EXPECT_TRUE(after.startsWith(earlier));
    EXPECT_EQ(after.count('\n'), earlier.count('\n') + 1);
    // The second removal of this test is item-2; item-1 met the full disk and its line is not
    // added later.
    EXPECT_TRUE(after.endsWith("/Library/Caches/item-2\n"))
        << after.mid(earlier.size()).toStdString();
}

TEST_F(LogFaults, AFullDiskBeforeTheFirstLineLeavesAtMostAnEmptyLog) {
    const TmpfsMount disk(logFolder, "size=64k,mode=0755");
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs on the log folder here ("
                     << disk.error().toStdString() << "); mounting needs root with CAP_SYS_ADMIN";
    // With no earlier log, even the first byte of a line finds no free block.
    fill(logFolder);
    expectARemovalUnaffected();
    // Holds both when the log was created empty and when it was not created.
    EXPECT_EQ(contents(logFile), QByteArray());
}
