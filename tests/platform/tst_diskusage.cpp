#include "platform/diskusage/DirectoryChunk.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/diskusage/PosixDirectoryReader.h"
#include "platform/diskusage/TreeMeasurement.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#if defined(__linux__)
#include "platform/diskusage/LinuxDirectoryReader.h"
#endif

#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Points the system tools at other programs for the duration of a test.
class ToolOverride final {
public:
    explicit ToolOverride(SystemTools tools)
        : m_saved(Platform::current().tools()) {
        Platform::current().setTools(std::move(tools));
    }
    ~ToolOverride() { Platform::current().setTools(m_saved); }
    ToolOverride(const ToolOverride &) = delete;
    ToolOverride &operator=(const ToolOverride &) = delete;

private:
    SystemTools m_saved;
};

// A separate run of the real `du -sk <path>`: its figure times 1024, or
// nothing when it exits non-zero; -1 when it cannot be run at all. The path
// is passed as raw bytes, so names that are not UTF-8 reach du intact.
std::optional<qint64> duRun(const QByteArray &path) {
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string du = "/usr/bin/du";
    std::string option = "-sk";
    std::string operand = path.toStdString();
    char *argv[] = {du.data(), option.data(), operand.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, du.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray printed;
    char buffer[4096];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, got);
    ::close(out[0]);
    if (spawned != 0)
        return -1;
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    if (!WIFEXITED(waitStatus) || WEXITSTATUS(waitStatus) != 0)
        return std::nullopt;
    bool ok = false;
    const qint64 kilobytes = printed.left(printed.indexOf('\t')).toLongLong(&ok);
    return ok ? kilobytes * 1024 : -1;
}

// What du says the program should report: du's figure, 0 when du fails, and
// 0 without asking it when nothing exists at the path (a final link
// followed).
qint64 duExpectation(const QByteArray &path) {
    struct stat status {};
    if (::stat(path.constData(), &status) != 0)
        return 0;
    return duRun(path).value_or(0);
}

QByteArray raw(const QString &path) {
    return QFile::encodeName(path);
}

// Files and folders whose names are raw bytes (not necessarily UTF-8),
// removed again when this goes away: the temporary folder's clean-up works
// on path texts and cannot see them.
class RawEntries final {
public:
    RawEntries() = default;
    RawEntries(const RawEntries &) = delete;
    RawEntries &operator=(const RawEntries &) = delete;
    ~RawEntries() {
        for (auto it = m_made.crbegin(); it != m_made.crend(); ++it)
            ::remove(it->constData());
    }

    void file(const QByteArray &path, qint64 bytes) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << path.toStdString();
        m_made.append(path);
        const QByteArray data(static_cast<qsizetype>(bytes), 'r');
        EXPECT_EQ(::write(fd, data.constData(), data.size()), data.size());
        ::close(fd);
    }
    void dir(const QByteArray &path) {
        ASSERT_EQ(::mkdir(path.constData(), 0755), 0) << path.toStdString();
        m_made.append(path);
    }

private:
    QList<QByteArray> m_made;
};

// A tree with every kind of entry du treats specially, and the candidates a
// scanner could ask about inside it.
class DiskUsageAgainstDu : public ::testing::Test {
protected:
    void SetUp() override {
        t.file(QStringLiteral("plain/a"), 10000);
        t.file(QStringLiteral("plain/sub/b"), 70000);
        t.file(QStringLiteral("plain/sub/deeper/c"), 1);
        t.file(QStringLiteral("plain/zero"), 0);

        // Hard links inside one candidate, and shared with a second one.
        t.file(QStringLiteral("links/one/f"), 50000);
        t.hardlink(QStringLiteral("links/one/f-again"), QStringLiteral("links/one/f"));
        t.hardlink(QStringLiteral("links/one/sub/f-third"), QStringLiteral("links/one/f"));
        t.hardlink(QStringLiteral("links/two/g"), QStringLiteral("links/one/f"));
        t.file(QStringLiteral("links/two/own"), 20000);

        // Sparse files: no blocks at all, and a few blocks far into the file.
        t.sparseFile(QStringLiteral("sparse/hollow"), qint64(1) << 30);
        t.sparseFile(QStringLiteral("sparse/partly"), qint64(64) << 20);
        QFile partly(t.path(QStringLiteral("sparse/partly")));
        ASSERT_TRUE(partly.open(QIODevice::ReadWrite));
        partly.seek(qint64(10) << 20);
        partly.write(QByteArray(9000, 'p'));
        partly.close();

        // Symbolic links: never followed, measured as links.
        const QString longTarget = QStringLiteral("/nowhere/") + QString(200, QLatin1Char('x'));
        t.symlink(QStringLiteral("symlinks/dangling"), QStringLiteral("/nowhere/at/all"));
        t.symlink(QStringLiteral("symlinks/long-dangling"), longTarget);
        t.symlink(QStringLiteral("symlinks/to-dir"), QStringLiteral("/usr"));
        t.symlink(QStringLiteral("symlinks/up"), QStringLiteral(".."));
        t.file(QStringLiteral("symlinks/real"), 5000);
        // Long enough to need a block of its own on any local file system
        // (ext4 keeps up to 60 bytes of target in the inode, tmpfs 128).
        t.symlink(QStringLiteral("symlinks/long-to-file"),
                  QStringLiteral("./").repeated(300) + QStringLiteral("real"));

        t.dir(QStringLiteral("empty"));
        t.dir(QStringLiteral("empty-deep/a/b/c"));

        t.file(odd() + QStringLiteral("/inside 'it' \"too\""), 3000);
        t.file(odd() + QStringLiteral("/ünïcødé/✓"), 4500);

        // A name that is not UTF-8 inside a candidate.
        t.dir(QStringLiteral("mixed"));
        rawEntries.file(raw(t.path(QStringLiteral("mixed"))) + "/caf\xe9 \xff.txt", 9000);
        t.file(QStringLiteral("mixed/plain"), 100);

        // Many entries in one folder and many folders, so that helpers take
        // over parts of a listing and whole subfolders.
        for (int i = 0; i < 1500; ++i)
            t.file(QStringLiteral("busy/flat/f%1").arg(i), i % 7 == 0 ? 5000 : (i % 3) * 700);
        for (int i = 0; i < 200; ++i) {
            t.file(QStringLiteral("busy/tree/d%1/x/file").arg(i), i * 37);
            if (i % 10 == 0)
                t.hardlink(QStringLiteral("busy/tree/d%1/x/link").arg(i),
                           QStringLiteral("busy/flat/f%1").arg(i));
        }
    }

    static QString odd() { return QStringLiteral("odd name 'single' \"double\" café ✓ \\ $HOME"); }

    // Candidates every check below measures, relative to the tree.
    static QStringList candidates() {
        return {
            QStringLiteral("plain"),
            QStringLiteral("plain/a"),
            QStringLiteral("plain/zero"),
            QStringLiteral("links"),
            QStringLiteral("links/one"),
            QStringLiteral("links/two"),
            QStringLiteral("links/one/f-again"),
            QStringLiteral("sparse"),
            QStringLiteral("sparse/hollow"),
            QStringLiteral("sparse/partly"),
            QStringLiteral("symlinks"),
            QStringLiteral("symlinks/dangling"),
            QStringLiteral("symlinks/long-dangling"),
            QStringLiteral("symlinks/to-dir"),
            QStringLiteral("symlinks/long-to-file"),
            QStringLiteral("symlinks/up"),
            QStringLiteral("empty"),
            QStringLiteral("empty-deep"),
            odd(),
            QStringLiteral("mixed"),
            QStringLiteral("busy"),
            QStringLiteral("busy/flat"),
            QStringLiteral("missing"),
            QString(),
        };
    }

    TempHome home;
    TreeBuilder t{home / QStringLiteral("tree")};
    RawEntries rawEntries;
};

TEST_F(DiskUsageAgainstDu, EveryCandidateMeasuresWhatDuReports) {
    for (const QString &relative : candidates()) {
        const QString path = t.path(relative);
        const qint64 expected = duExpectation(raw(path));
        ASSERT_GE(expected, 0) << "du could not be run on " << path.toStdString();
        EXPECT_EQ(diskUsageBytes(path), expected) << path.toStdString();
    }
    // Sanity of the tree itself: the cases are not all trivially 0.
    EXPECT_EQ(diskUsageBytes(t.path(QStringLiteral("symlinks/dangling"))), 0);
    EXPECT_GT(diskUsageBytes(t.path(QStringLiteral("links/one"))), 49 * 1024);
    EXPECT_GT(diskUsageBytes(t.path(QStringLiteral("symlinks/long-to-file"))), 0)
        << "a long link has a block of its own, which du counts";
    EXPECT_EQ(diskUsageBytes(t.path(QStringLiteral("symlinks/to-dir"))), 0)
        << "a link to a folder given as the path is not followed";
}

TEST_F(DiskUsageAgainstDu, MeasuringManyAtOnceGivesEachOnesOwnResult) {
    QStringList paths;
    QList<qint64> expected;
    for (const QString &relative : candidates()) {
        paths.append(t.path(relative));
        expected.append(duExpectation(raw(paths.last())));
    }
    // The same path twice, and the two candidates sharing a hard link side
    // by side: each measurement has its own hard-link bookkeeping.
    for (const QString &relative :
         {QStringLiteral("links/one"), QStringLiteral("links/one"), QStringLiteral("links/two")}) {
        paths.append(t.path(relative));
        expected.append(duExpectation(raw(paths.last())));
    }
    EXPECT_EQ(diskUsageBytesOfEach(paths), expected);
    EXPECT_TRUE(diskUsageBytesOfEach({}).isEmpty());
}

TEST_F(DiskUsageAgainstDu, MeasurementsRunningAtOnceDoNotMix) {
    // Several callers share the helper threads; when none is free a call
    // does all of its walking itself.
    QStringList paths;
    QList<qint64> expected;
    for (const QString &relative : candidates()) {
        paths.append(t.path(relative));
        expected.append(duExpectation(raw(paths.last())));
    }
    QList<qint64> results[4];
    std::vector<std::thread> callers;
    for (int i = 0; i < 4; ++i) {
        callers.emplace_back([&, i] {
            results[i] = i % 2 ? diskUsageBytesOfEach(paths) : QList<qint64>();
            if (i % 2 == 0) {
                for (const QString &path : paths)
                    results[i].append(diskUsageBytes(path));
            }
        });
    }
    for (std::thread &caller : callers)
        caller.join();
    for (const QList<qint64> &result : results)
        EXPECT_EQ(result, expected);
}

TEST_F(DiskUsageAgainstDu, StartsNoProcess) {
    FakeTools fakes;
    SystemTools tools;
    tools.du = fakes.addPrinting(QStringLiteral("du"), QStringLiteral("1\tx\n"));
    ToolOverride override(tools);
    EXPECT_GT(diskUsageBytes(t.path(QStringLiteral("plain"))), 0);
    EXPECT_GT(diskUsageBytesOfEach({t.path(QStringLiteral("plain"))}).value(0), 0);
    EXPECT_TRUE(fakes.calls(QStringLiteral("du")).isEmpty());
}

TEST_F(DiskUsageAgainstDu, UnreadablePartsMeasureZeroLikeDuFails) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    t.file(QStringLiteral("locked/open/f"), 4000);
    t.file(QStringLiteral("locked/closed/f"), 4000);
    t.file(QStringLiteral("listable/f"), 4000);
    t.dir(QStringLiteral("listable-empty"));
    t.file(QStringLiteral("searchable/f"), 4000);
    t.makeUnreadable(QStringLiteral("locked/closed"));
    // Names can be read but not looked up: du cannot examine the entries.
    ASSERT_EQ(::chmod(raw(t.path(QStringLiteral("listable"))).constData(), 0444), 0);
    ASSERT_EQ(::chmod(raw(t.path(QStringLiteral("listable-empty"))).constData(), 0444), 0);
    // Entries can be looked up but not listed.
    ASSERT_EQ(::chmod(raw(t.path(QStringLiteral("searchable"))).constData(), 0111), 0);

    const struct {
        const char *relative;
        bool duSucceeds;
    } cases[] = {
        {"locked", false},      {"locked/closed", false}, {"locked/open", true},
        {"listable", false},    {"listable-empty", true}, {"searchable", false},
        {"searchable/f", true},
    };
    QStringList paths;
    QList<qint64> expected;
    for (const auto &c : cases) {
        const QString path = t.path(QString::fromUtf8(c.relative));
        // Whether du succeeds, not its figure: an empty folder measures 0 on
        // tmpfs.
        const std::optional<qint64> ran = duRun(raw(path));
        EXPECT_EQ(ran.has_value(), c.duSucceeds) << c.relative << ": du itself behaves differently";
        const qint64 du = ran.value_or(0);
        EXPECT_EQ(diskUsageBytes(path), du) << c.relative;
        paths.append(path);
        expected.append(du);
    }
    EXPECT_EQ(diskUsageBytesOfEach(paths), expected);

    for (const char *relative : {"locked/closed", "listable", "listable-empty", "searchable"})
        t.restoreAccess(QString::fromUtf8(relative));
}

TEST_F(DiskUsageAgainstDu, ACandidateNamedInBytesThatAreNotUtf8IsNeverMeasuredAsSomethingElse) {
    // Such a name cannot be held in a path text. The folder listing leaves
    // it out, so it never becomes a candidate, and the lossy text it would
    // decode to names nothing: it measures 0 rather than being measured (or
    // later removed) as something else. Measured from above, it counts.
    t.dir(QStringLiteral("parent"));
    const QByteArray odd = raw(t.path(QStringLiteral("parent"))) + "/r\xe9sum\xff";
    rawEntries.dir(odd);
    rawEntries.file(odd + "/f", 8000);
    ASSERT_GT(duExpectation(odd), 0);

    EXPECT_TRUE(immediateChildren(t.path(QStringLiteral("parent"))).isEmpty());
    const QString lossy = QFile::decodeName(odd);
    EXPECT_EQ(diskUsageBytes(lossy), 0);
    EXPECT_EQ(diskUsageBytesOfEach({lossy}), QList<qint64>{0});
    EXPECT_EQ(diskUsageBytes(t.path(QStringLiteral("parent"))),
              duExpectation(raw(t.path(QStringLiteral("parent")))))
        << "measured from above, its contents count";
}

TEST(DiskUsage, TreesTooDeepForTheWalkAreMeasuredByDu) {
    TempHome home;
    TreeBuilder t(home / QStringLiteral("deep"));
    QString chain = QStringLiteral("top");
    for (int i = 0; i < 300; ++i)
        chain += QStringLiteral("/d");
    t.file(chain + QStringLiteral("/leaf"), 6000);
    t.file(QStringLiteral("shallow/leaf"), 6000);
    const QString deep = t.path(QStringLiteral("top"));
    const QString shallow = t.path(QStringLiteral("shallow"));

    EXPECT_EQ(diskUsageBytes(deep), duExpectation(raw(deep)));
    EXPECT_EQ(diskUsageBytesOfEach({deep, shallow}),
              (QList<qint64>{duExpectation(raw(deep)), duExpectation(raw(shallow))}));

    // Shown to be du's figure by a du that answers something else.
    FakeTools fakes;
    SystemTools tools;
    tools.du = fakes.addPrinting(QStringLiteral("du"), QStringLiteral("77\tx\n"));
    ToolOverride override(tools);
    EXPECT_EQ(diskUsageBytes(deep), 77 * 1024);
    EXPECT_EQ(fakes.calls(QStringLiteral("du")),
              (QList<QStringList>{{QStringLiteral("-sk"), deep}}));
    EXPECT_EQ(diskUsageBytes(shallow), duExpectation(raw(shallow)));
    EXPECT_EQ(fakes.calls(QStringLiteral("du")).size(), 1);
}

TEST(DiskUsage, FoldersVanishingDuringTheWalkGiveSaneFigures) {
    TempHome home;
    TreeBuilder t(home / QStringLiteral("churn"));
    for (int i = 0; i < 400; ++i)
        t.file(QStringLiteral("stable/f%1").arg(i), 2000);
    const QString root = t.path({});
    const QByteArray volatileDir = raw(t.path(QStringLiteral("come-and-go")));
    const qint64 stableOnly = duExpectation(raw(root));

    // Another thread keeps creating and removing a subtree under the walk.
    std::atomic<bool> stop{false};
    std::thread churner([&] {
        while (!stop.load()) {
            ::mkdir(volatileDir.constData(), 0755);
            for (int i = 0; i < 20; ++i) {
                const QByteArray sub = volatileDir + "/s" + QByteArray::number(i);
                ::mkdir(sub.constData(), 0755);
                const int fd = ::open(QByteArray(sub + "/f").constData(), O_WRONLY | O_CREAT, 0644);
                if (fd >= 0) {
                    (void)::write(fd, "data", 4);
                    ::close(fd);
                }
            }
            for (int i = 0; i < 20; ++i) {
                const QByteArray sub = volatileDir + "/s" + QByteArray::number(i);
                ::unlink(QByteArray(sub + "/f").constData());
                ::rmdir(sub.constData());
            }
            ::rmdir(volatileDir.constData());
        }
    });
    for (int round = 0; round < 100; ++round) {
        const qint64 bytes =
            round % 2 ? diskUsageBytes(root) : diskUsageBytesOfEach({root}).value(0);
        EXPECT_GE(bytes, 0);
        EXPECT_EQ(bytes % 1024, 0);
        EXPECT_LT(bytes, stableOnly + 200 * 1024);
    }
    stop = true;
    churner.join();
    EXPECT_EQ(diskUsageBytes(root), duExpectation(raw(root)));
}

TEST(TreeMeasurement, RoundsLikeDuAndCountsLinkedFilesOnce) {
    // du adds up 512-byte blocks and prints whole KiB, rounded up.
    const struct {
        qint64 blocks;
        qint64 bytes;
    } rounding[] = {{0, 0}, {1, 1024}, {2, 1024}, {3, 2048}, {8, 4096}, {9, 5120}};
    for (const auto &r : rounding) {
        TreeMeasurement tree("/x");
        tree.addBlocks(r.blocks);
        EXPECT_EQ(tree.bytes(), r.bytes) << r.blocks;
    }

    TreeMeasurement tree("/x");
    struct stat linked {};
    linked.st_mode = S_IFREG;
    linked.st_nlink = 2;
    linked.st_ino = 42;
    linked.st_dev = 7;
    EXPECT_TRUE(tree.claim(linked));
    EXPECT_FALSE(tree.claim(linked));
    linked.st_dev = 8;
    EXPECT_TRUE(tree.claim(linked)) << "same inode on another device is another file";
    struct stat single = linked;
    single.st_nlink = 1;
    EXPECT_TRUE(tree.claim(single));
    EXPECT_TRUE(tree.claim(single)) << "du only remembers files with several links";
    struct stat folder = linked;
    folder.st_mode = S_IFDIR;
    EXPECT_TRUE(tree.claim(folder));
    EXPECT_TRUE(tree.claim(folder)) << "folders are never deduplicated";

    tree.addBlocks(8);
    tree.needTool();
    EXPECT_EQ(tree.state(), TreeMeasurement::State::NeedsTool);
    tree.fail();
    EXPECT_EQ(tree.state(), TreeMeasurement::State::Failed) << "a failure decides for good";
    tree.needTool();
    EXPECT_EQ(tree.state(), TreeMeasurement::State::Failed);
    EXPECT_EQ(tree.bytes(), 0);
}

// Both directory readers, over the same folders.
template <typename Reader>
class DirectoryReaderTest : public ::testing::Test {};
#if defined(__linux__)
using Readers = ::testing::Types<PosixDirectoryReader, LinuxDirectoryReader>;
#else
using Readers = ::testing::Types<PosixDirectoryReader>;
#endif
TYPED_TEST_SUITE(DirectoryReaderTest, Readers);

TYPED_TEST(DirectoryReaderTest, ListsEveryEntryWithItsTypeAndRawName) {
    TempHome home;
    TreeBuilder t(home / QStringLiteral("list"));
    std::set<std::pair<std::string, unsigned char>> made;
    for (int i = 0; i < 3000; ++i) {
        t.file(QStringLiteral("entry-%1").arg(i), 0);
        made.insert({"entry-" + std::to_string(i), DT_REG});
    }
    t.dir(QStringLiteral("sub"));
    made.insert({"sub", DT_DIR});
    t.symlink(QStringLiteral("link"), QStringLiteral("sub"));
    made.insert({"link", DT_LNK});
    RawEntries rawEntries;
    rawEntries.file(raw(t.path({})) + "/bad \xff", 1);
    made.insert({"bad \xff", DT_REG});

    const int fd = ::open(raw(t.path({})).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::set<std::pair<std::string, unsigned char>> listed;
    std::size_t chunks = 0;
    {
        TypeParam reader(fd);
        DirectoryChunk chunk;
        while (reader.readInto(chunk)) {
            ++chunks;
            chunk.forEach([&](unsigned char type, std::string_view name) {
                // d_type may be unknown on some file systems; never wrong.
                listed.insert({std::string(name),
                               type == DT_UNKNOWN ? static_cast<unsigned char>(DT_REG) : type});
            });
        }
        EXPECT_EQ(reader.error(), 0);
    }
    ::close(fd);
    EXPECT_EQ(listed, made);
    EXPECT_GT(chunks, 1u) << "a large folder arrives in several chunks";
}

TYPED_TEST(DirectoryReaderTest, ReportsWhatIsNotAFolder) {
    TempHome home;
    TreeBuilder t(home / QStringLiteral("list"));
    const QString file = t.file(QStringLiteral("plain"), 10);
    const int fd = ::open(raw(file).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    {
        TypeParam reader(fd);
        DirectoryChunk chunk;
        EXPECT_FALSE(reader.readInto(chunk));
        EXPECT_TRUE(chunk.isEmpty());
        EXPECT_EQ(reader.error(), ENOTDIR);
    }
    ::close(fd);
}

} // namespace
