// Removal and moving that a second process of the same user cannot turn
// against the user: folders and links swapped while the cleaner works,
// links in the Trash's place, mounts inside trashed folders, pipes swapped
// in for files a scanner reads, very deep trees and partial failures. Every
// race runs a bounded number of rounds.
#include "core/clean/Cleaner.h"
#include "core/scan/BackupInfo.h"
#include "platform/fs/FileIdentity.h"
#include "platform/fs/RawListing.h"
#include "platform/fs/TreeRemover.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "platform/trash/FreedesktopTrash.h"
#include "PlatformScope.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace CleanupActions;

QByteArray bytes(const QString &path) {
    return QFile::encodeName(path);
}

CleanupItem item(const QString &id, std::optional<QString> path, CleanupAction action) {
    return {id, QStringLiteral("Item ") + id, std::move(path), 1000, std::move(action), true};
}

// What a scan of the Trash folder open as `folder` records: every entry
// (".DS_Store" aside) with its identity, read without following a link.
EmptyTrashDirect recorded(int folder, TrashLayout layout) {
    EmptyTrashDirect action{layout, {}};
    for (const QByteArray &name : RawListing::of(folder).names) {
        const std::optional<FileIdentity> identity = FileIdentity::at(folder, name.constData());
        if (name != ".DS_Store" && identity)
            action.entries.append({name, quint64(identity->device), quint64(identity->inode), 0,
                                   identity->changedNs});
    }
    return action;
}

// The same for the folder at `items` (the Trash folder, or its "files/").
EmptyTrashDirect recorded(const QByteArray &items, TrashLayout layout) {
    const int folder = ::open(items.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_GE(folder, 0) << items.toStdString();
    const EmptyTrashDirect action = recorded(folder, layout);
    ::close(folder);
    return action;
}

bool exists(const QByteArray &path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

mode_t modeOf(const QByteArray &path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

void writeFile(const QByteArray &path, const QByteArray &data = "data") {
    QFile file(QFile::decodeName(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(data);
}

int entryCount(const QByteArray &folder) {
    return int(QDir(QFile::decodeName(folder))
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

// Swaps pairs of entries with RENAME_EXCHANGE in a tight loop until
// stopped; after stopping, each pair is left as it was at the start. The
// constructor returns once the loop is running.
class Swapper final {
public:
    Swapper(QByteArray a, QByteArray b)
        : Swapper(QList<std::pair<QByteArray, QByteArray>>{{std::move(a), std::move(b)}}) {}
    explicit Swapper(QList<std::pair<QByteArray, QByteArray>> pairs)
        : m_pairs(std::move(pairs))
        , m_swapped(m_pairs.size(), false)
        , m_thread([this] {
            while (!m_stop.load()) {
                for (qsizetype i = 0; i < m_pairs.size(); ++i) {
                    if (exchange(i))
                        m_swapped[i] = !m_swapped[i];
                }
                ++m_loops;
            }
            for (qsizetype i = 0; i < m_pairs.size(); ++i) {
                if (m_swapped[i])
                    exchange(i);
            }
        }) {
        while (m_loops.load() < 2)
            std::this_thread::yield();
    }
    ~Swapper() { stop(); }
    void stop() {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    bool exchange(qsizetype i) const {
        return ::renameat2(AT_FDCWD, m_pairs.at(i).first.constData(), AT_FDCWD,
                           m_pairs.at(i).second.constData(), RENAME_EXCHANGE) == 0;
    }

    QList<std::pair<QByteArray, QByteArray>> m_pairs;
    std::vector<bool> m_swapped;
    std::atomic_bool m_stop = false;
    std::atomic_int m_loops = 0;
    std::thread m_thread;
};

constexpr int kRounds = 300;

class HardeningTest : public testing::Test {
protected:
    TempHome home;
    QByteArray h = bytes(home.path());
    // A folder of the user's outside everything that may be removed.
    QByteArray victim = h + "/Documents";

    void SetUp() override {
        ASSERT_EQ(::mkdir(victim.constData(), 0755), 0);
        writeFile(victim + "/precious");
        ASSERT_EQ(::mkdir(QByteArray(victim + "/files").constData(), 0755), 0);
        writeFile(victim + "/files/letter");
    }
    void expectVictimUntouched() {
        EXPECT_TRUE(exists(victim + "/precious"));
        EXPECT_TRUE(exists(victim + "/files/letter"));
        EXPECT_EQ(modeOf(victim), 0755u);
        EXPECT_EQ(modeOf(victim + "/files"), 0755u);
    }
};

} // namespace

// The cleaner's emptying of a Trash folder while a link to the user's
// documents is swapped in for the Trash folder itself, again and again.
TEST_F(HardeningTest, EmptyingATrashFolderNeverFollowsALinkSwappedInForIt) {
    PlatformScope scope(std::make_unique<MacPlatform>());
    const QByteArray trash = h + "/.Trash";
    const QByteArray link = h + "/.Trash-swap";
    ASSERT_EQ(::mkdir(trash.constData(), 0700), 0);
    ASSERT_EQ(::symlink(victim.constData(), link.constData()), 0);
    // The real Trash folder, wherever the swaps have put it.
    const int real = ::open(trash.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(real, 0);
    int successes = 0;
    {
        Swapper swapper(trash, link);
        for (int round = 0; round < 3 * kRounds; ++round) {
            for (const char *name : {"old", "older", "oldest"}) {
                const int fd = ::openat(real, name, O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
                ASSERT_GE(fd, 0);
                ::close(fd);
            }
            // Each round empties what a scan of the real Trash saw.
            const CleanupItem emptied = item(QStringLiteral("e"), QFile::decodeName(trash),
                                             recorded(real, TrashLayout::Flat));
            const CleanupResult result = Cleaner::perform(emptied, QStringLiteral("Trash"), {});
            if (result.success) {
                ++successes;
                EXPECT_EQ(::faccessat(real, "old", F_OK, AT_SYMLINK_NOFOLLOW), -1)
                    << "reported emptied in round " << round;
            }
            expectVictimUntouched();
            if (HasFailure())
                break;
        }
    }
    ::close(real);
    RecordProperty("successes", successes);
}

// The Linux emptying opens up read-only folders; a link swapped in for one
// must never get its target's mode changed or its target emptied.
TEST_F(HardeningTest, OpeningUpAReadOnlyFolderNeverChangesALinksTarget) {
    const QByteArray trash = h + "/.local/share/Trash";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trash + "/info")));
    const QByteArray mounts = h + "/mounts";
    writeFile(mounts, {});
    ::chmod(victim.constData(), 0555);
    constexpr int kPairs = 10;
    for (int round = 0; round < kRounds / 3; ++round) {
        const QByteArray item = trash + "/files/item";
        QList<std::pair<QByteArray, QByteArray>> pairs;
        for (int i = 0; i < kPairs; ++i) {
            const QByteArray ro = item + "/ro" + QByteArray::number(i);
            const QByteArray swap = item + "/swap" + QByteArray::number(i);
            ASSERT_TRUE(QDir().mkpath(QFile::decodeName(ro)));
            writeFile(ro + "/inside");
            ASSERT_EQ(::chmod(ro.constData(), 0555), 0);
            ASSERT_EQ(::symlink(victim.constData(), swap.constData()), 0);
            pairs.append({ro, swap});
        }
        writeFile(trash + "/info/item.trashinfo", "[Trash Info]\nPath=/x/item\n");
        Outcome outcome = Outcome::success();
        {
            Swapper swapper(pairs);
            outcome = FreedesktopTrash(trash, mounts).empty();
        }
        EXPECT_EQ(modeOf(victim), 0555u) << "round " << round;
        EXPECT_TRUE(exists(victim + "/precious"));
        EXPECT_TRUE(exists(victim + "/files/letter"));
        if (outcome.ok()) {
            EXPECT_FALSE(exists(item)) << "reported emptied in round " << round;
        }
        if (HasFailure())
            break;
        // Whatever stayed goes before the next round.
        for (const auto &[ro, swap] : std::as_const(pairs)) {
            for (const QByteArray &entry : {ro, swap}) {
                if (::unlink(entry.constData()) != 0)
                    ::chmod(entry.constData(), 0700);
            }
        }
        QDir(QFile::decodeName(trash + "/files")).removeRecursively();
    }
    ::chmod(victim.constData(), 0755);
}

// The done screen's "Empty Trash" with a link in the home Trash's place.
TEST_F(HardeningTest, EmptyTrashRefusesALinkInTheHomeTrashsPlace) {
    const QByteArray share = h + "/.local/share";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(share)));
    ASSERT_EQ(::symlink(victim.constData(), QByteArray(share + "/Trash").constData()), 0);
    const Outcome outcome = LinuxPlatform().emptyTrash();
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("symbolic link")))
        << outcome.message().toStdString();
    expectVictimUntouched();
}

TEST_F(HardeningTest, EmptyTrashAcceptsLinksAboveTheHomeTrash) {
    // A data folder kept elsewhere: ~/.local/share is a link, the Trash in
    // it a real folder of the user.
    const QByteArray elsewhere = h + "/disk/share";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(elsewhere + "/Trash/files")));
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(h + "/.local")));
    ASSERT_EQ(::symlink(elsewhere.constData(), QByteArray(h + "/.local/share").constData()), 0);
    writeFile(elsewhere + "/Trash/files/old");
    const Outcome outcome = LinuxPlatform().emptyTrash();
    EXPECT_TRUE(outcome.ok()) << outcome.message().toStdString();
    EXPECT_FALSE(exists(elsewhere + "/Trash/files/old"));
}

// Moving to the Trash while the item's folder is swapped for a link to a
// folder outside every allowed root that holds an item of the same name.
TEST_F(HardeningTest, MovingToTheTrashNeverFollowsAParentSwappedForALink) {
    PlatformScope scope(std::make_unique<LinuxPlatform>());
    const QByteArray cache = h + "/.cache";
    const QByteArray app = cache + "/app";
    const QByteArray link = cache + "/app-swap";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(app)));
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(victim + "/app")));
    writeFile(victim + "/app/item", "outside");
    ASSERT_EQ(::symlink(QByteArray(victim + "/app").constData(), link.constData()), 0);
    const QString path = QFile::decodeName(app + "/item");
    const QStringList roots{QFile::decodeName(cache)};
    int successes = 0;
    for (int round = 0; round < kRounds; ++round) {
        writeFile(app + "/item", "cache");
        const CleanupItem moved = item(QStringLiteral("t"), path, Trash{});
        CleanupResult result;
        {
            Swapper swapper(app, link);
            result = Cleaner::perform(moved, QStringLiteral("Caches"), roots);
        }
        ASSERT_TRUE(exists(victim + "/app/item"))
            << "the item outside was moved in round " << round;
        if (result.success) {
            ++successes;
            EXPECT_FALSE(exists(app + "/item")) << "reported moved in round " << round;
        }
        // Nothing from outside ever reaches the Trash.
        const QByteArray trashed = h + "/.local/share/Trash/files";
        for (const QString &name : QDir(QFile::decodeName(trashed)).entryList(QDir::Files)) {
            QFile file(QFile::decodeName(trashed) + QLatin1Char('/') + name);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ASSERT_EQ(file.readAll(), QByteArray("cache")) << "round " << round;
        }
    }
    EXPECT_GT(successes, 0) << "moves succeed whenever the folder was in place";
}

// A file system mounted inside a trashed folder is left alone, and said so.
TEST_F(HardeningTest, EmptyingNeverCrossesIntoAnotherFileSystem) {
    const QByteArray trash = h + "/.local/share/Trash";
    const QByteArray mountPoint = trash + "/files/remote/mnt";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(mountPoint)));
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trash + "/info")));
    writeFile(trash + "/info/remote.trashinfo", "[Trash Info]\nPath=/x/remote\n");
    writeFile(trash + "/files/remote/local");
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "this process may not mount a tmpfs here (" << ::strerror(errno)
                     << "); the mount case is covered where mounting is allowed";
    writeFile(mountPoint + "/remote-file");
    const QByteArray mounts = h + "/mounts";
    writeFile(mounts, {});

    const Outcome outcome = FreedesktopTrash(trash, mounts).empty();

    EXPECT_TRUE(exists(mountPoint + "/remote-file")) << "the mounted file system is untouched";
    EXPECT_FALSE(exists(trash + "/files/remote/local")) << "the rest of the item goes";
    EXPECT_TRUE(exists(trash + "/info/remote.trashinfo")) << "the item stays listed";
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("another file system is mounted there")))
        << outcome.message().toStdString();
    ::umount2(mountPoint.constData(), MNT_DETACH);
}

// A pipe swapped in for a backup's Info.plist never stops the scan.
TEST_F(HardeningTest, ReadingABackupDescriptionNeverWaitsOnAPipe) {
    const QByteArray folder = h + "/Backup";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    writeFile(folder + "/Info.plist", "<plist><dict/></plist>");
    ASSERT_EQ(::mkfifo(QByteArray(folder + "/pipe").constData(), 0600), 0);
    const QString plist = QFile::decodeName(folder + "/Info.plist");
    Swapper swapper(folder + "/Info.plist", folder + "/pipe");
    for (int round = 0; round < 10 * kRounds; ++round) {
        auto read = std::async(std::launch::async, [&] { return BackupInfo::fromFile(plist); });
        if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Release the reader stuck on the pipe before failing.
            swapper.stop();
            for (const char *name : {"/Info.plist", "/pipe"}) {
                const int fd = ::open(QByteArray(folder + name).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            read.wait();
            FAIL() << "reading waited on a pipe in round " << round;
        }
    }
}

// A tree far deeper than the descriptor limit is removed in full.
TEST_F(HardeningTest, RemovesATreeDeeperThanTheDescriptorLimit) {
    const QByteArray trash = h + "/.Trash";
    ASSERT_EQ(::mkdir(trash.constData(), 0700), 0);
    int fd = ::open(trash.constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < 5000; ++level) {
        ASSERT_EQ(::mkdirat(fd, "d", 0700), 0);
        const int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(next, 0);
        fd = next;
    }
    ::close(fd);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit lowered = saved;
    lowered.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const TreeRemover::Report outcome = TreeRemover().removeChildren(QFile::decodeName(trash));
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_TRUE(outcome.ok()) << outcome.lastFailure.toStdString();
    EXPECT_EQ(entryCount(trash), 0);
}

// The read-only rule, the same on both flavours: the user's own read-only
// folders are opened up and emptied, another user's are never changed.
TEST_F(HardeningTest, ReadOnlyFoldersOfTheUserAreEmptiedOnBothFlavours) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    for (const bool mac : {true, false}) {
        PlatformScope scope(mac ? std::unique_ptr<Platform>(std::make_unique<MacPlatform>())
                                : std::make_unique<LinuxPlatform>());
        const QString trashPath = Platform::current().homeTrashDirectory();
        const QByteArray trash = bytes(trashPath);
        const QByteArray inside = mac ? trash : trash + "/files";
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(inside + "/mod/pkg/sub")));
        writeFile(inside + "/mod/pkg/sub/file");
        writeFile(inside + "/mod/pkg/file");
        if (!mac) {
            ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trash + "/info")));
            writeFile(trash + "/info/mod.trashinfo", "[Trash Info]\nPath=/x/mod\n");
        }
        ASSERT_EQ(::chmod(QByteArray(inside + "/mod/pkg/sub").constData(), 0555), 0);
        ASSERT_EQ(::chmod(QByteArray(inside + "/mod/pkg").constData(), 0), 0);
        const CleanupItem emptied =
            item(QStringLiteral("e"), trashPath,
                 recorded(inside, mac ? TrashLayout::Flat : TrashLayout::Freedesktop));
        const CleanupResult result = Cleaner::perform(emptied, QStringLiteral("Trash"), {});
        EXPECT_TRUE(result.success)
            << (mac ? "Mac: " : "Linux: ") << result.errorMessage.value_or(QString()).toStdString();
        EXPECT_FALSE(exists(inside + "/mod")) << (mac ? "Mac" : "Linux");
        EXPECT_FALSE(exists(trash + "/info/mod.trashinfo"));
    }
}

TEST_F(HardeningTest, ReadOnlyFoldersOfAnotherUserAreNeverChanged) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    const QByteArray trash = h + "/.Trash";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(trash + "/theirs")));
    writeFile(trash + "/theirs/file");
    if (::chown(QByteArray(trash + "/theirs").constData(), ::getuid() + 4242, ::getgid()) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here";
    ASSERT_EQ(::chmod(QByteArray(trash + "/theirs").constData(), 0555), 0);
    const TreeRemover::Report outcome = TreeRemover().removeChildren(QFile::decodeName(trash));
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(modeOf(trash + "/theirs"), 0555u);
    EXPECT_TRUE(exists(trash + "/theirs/file"));
    ::chown(QByteArray(trash + "/theirs").constData(), ::getuid(), ::getgid());
    ::chmod(QByteArray(trash + "/theirs").constData(), 0700);
}

// The cleaner's emptying of the freedesktop Trash keeps the records of the
// items that stay, so every Trash client still lists them.
TEST_F(HardeningTest, APartialFailureKeepsTheRecordsOfWhatStayed) {
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    PlatformScope scope(std::make_unique<LinuxPlatform>());
    const QByteArray work = h + "/work";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(work + "/stuck/locked")));
    writeFile(work + "/stuck/locked/data");
    writeFile(work + "/fine");
    if (::chown(QByteArray(work + "/stuck/locked").constData(), ::getuid() + 4242, ::getgid()) != 0)
        GTEST_SKIP() << "cannot give a folder to another user here";
    ASSERT_EQ(::chmod(QByteArray(work + "/stuck/locked").constData(), 0555), 0);
    ASSERT_TRUE(Platform::current().moveToTrash(QFile::decodeName(work + "/stuck")).ok());
    ASSERT_TRUE(Platform::current().moveToTrash(QFile::decodeName(work + "/fine")).ok());
    const QString trash = Platform::current().homeTrashDirectory();
    const CleanupItem emptied = item(QStringLiteral("e"), trash,
                                     recorded(bytes(trash) + "/files", TrashLayout::Freedesktop));

    const CleanupResult result = Cleaner::perform(emptied, QStringLiteral("Trash"), {});

    EXPECT_FALSE(result.success);
    EXPECT_EQ(TrashCli::timesListed(work + "/stuck"), 1);
    EXPECT_EQ(TrashCli::timesListed(work + "/fine"), 0);
    EXPECT_TRUE(exists(bytes(trash) + "/files/stuck/locked/data"));
    const QByteArray locked = bytes(trash) + "/files/stuck/locked";
    ::chown(locked.constData(), ::getuid(), ::getgid());
    ::chmod(locked.constData(), 0700);
}
