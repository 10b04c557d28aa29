// A real clean on a small file system of its own: what the done screen says
// the clean freed is measured on the disk, and matches both the bytes
// removed and what df reports, within one block per item.
#include "ScratchFileSystem.h"

#include "core/clean/Logger.h"
#include "core/scan/ScanHelpers.h"
#include "core/state/AppState.h"
#include "platform/diskusage/DiskUsage.h"
#include "platform/LinuxPlatform.h"
#include "platform/trash/FreedesktopTrash.h"
#include "platform/VolumeStats.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"
#include "ui/done/DoneView.h"
#include "ui/done/FreedSpaceNote.h"
#include "ui/kit/GradientProminentButton.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The Linux flavour with a Trash that knows only the scratch file system,
// so emptying it can never reach a real trash folder on another mount.
class ScratchPlatform final : public Platform {
public:
    // The argument is the path of a mount table file in file-name bytes, not the table's text. It
    // is handed to every FreedesktopTrash this class builds.
    explicit ScratchPlatform(QByteArray mountTable)
        : m_mountTable(std::move(mountTable)) {}

    QString name() const override { return m_native.name(); }
    QString temporaryDirectory() const override { return m_native.temporaryDirectory(); }
    QString homeTrashDirectory() const override { return m_native.homeTrashDirectory(); }
    TrashLayout homeTrashLayout() const override { return m_native.homeTrashLayout(); }
    // Moving and emptying both go through trash(), so they work on the same home Trash and the
    // same mount table. The path is converted from QString to file-name bytes on the way.
    TrashMove moveToTrash(const QString &path) const override {
        return trash().moveToTrash(QFile::encodeName(path));
    }
    Outcome emptyTrash() const override { return trash().empty(); }
    QString logDirectory() const override { return m_native.logDirectory(); }
    AdminInvocation adminInvocation(const QString &command,
                                    const QString &argument) const override {
        return m_native.adminInvocation(command, argument);
    }
    // Fixed answers from here on: disk access counts as granted, and the calls that would open a
    // window do nothing.
    bool hasFullDiskAccessConcept() const override { return false; }
    bool probeFullDiskAccess() const override { return true; }
    void openFullDiskAccessSettings() const override {}
    Outcome revealInFileBrowser(const QString &) const override { return Outcome::success(); }
    Outcome openAddress(const QString &) const override { return Outcome::success(); }

private:
    // Builds a new object on each call, so this class carries no Trash state from a move to a
    // later emptying.
    FreedesktopTrash trash() const {
        return FreedesktopTrash(QFile::encodeName(homeTrashDirectory()), m_mountTable);
    }

    LinuxPlatform m_native;
    QByteArray m_mountTable;
};

class LedgerClean : public ::testing::Test {
protected:
    // The order of steps matters: TMPDIR has to point at the scratch file system before TempHome
    // is made, the table's path is derived from that home, and the platform needs the path of a
    // finished table.
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so a machine that
        // cannot provide the file system reports a skip, not a failure.
        if (!scratch.mounted())
            GTEST_SKIP() << "no file system of the test's own: " << scratch.reason().toStdString();
        // The home, its Trash and the cleanup log all live on the scratch
        // file system.
        savedTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
        home = std::make_unique<TempHome>();
        // The table lies beside the home, not in it, so it is not part of the tree the tests fill
        // and clean.
        const QString table = home->path() + QStringLiteral("/../mounts");
        QFile mounts(table);
        ASSERT_TRUE(mounts.open(QIODevice::WriteOnly));
        // One line in the usual mount table form: device, mount point, type, options and two
        // numbers. The scratch file system is the sole entry. Closing the file afterwards flushes
        // the line before the platform is given the path.
        mounts.write("sweepwell-scratch " + QFile::encodeName(scratch.path()) + " tmpfs rw 0 0\n");
        mounts.close();
        Platform::setCurrent(std::make_unique<ScratchPlatform>(QFile::encodeName(table)));
        // The log's first block is taken before anything is measured, so
        // the lines the clean adds do not count against what it freed.
        Logger::log(QStringLiteral("Scratch file system ready"));
        // If the figures cannot be read, a default value takes their place, and the assertion
        // below decides whether the test may go on. The tolerances are built from this number, so
        // it must be positive.
        block = VolumeStats::systemFigures(scratch.path()).value_or(VolumeFigures{}).blockSize;
        ASSERT_GT(block, 0);
    }

    void TearDown() override {
        // The platform is dropped before the home is removed, because its mount table lies in the
        // home's parent directory.
        Platform::setCurrent(nullptr);
        home.reset();
        // A null array means TMPDIR was not set at all, which differs from set but empty, so the
        // variable is removed instead of being set to an empty value.
        if (savedTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTmp);
    }

    // A state with one category of the given items, all selected.
    std::unique_ptr<AppState> stateWith(const QList<CleanupItem> &items,
                                        const QStringList &allowedRoots) {
        std::vector<std::unique_ptr<CleanupCategory>> categories;
        // The scan callback returns nothing because no scan is run here; the items are put in by
        // hand below.
        categories.push_back(std::make_unique<CleanupCategory>(
            CleanupCategory::Definition{.id = QStringLiteral("caches"),
                                        .name = QStringLiteral("Caches"),
                                        .icon = QStringLiteral("trash"),
                                        .tier = RiskTier::Safe,
                                        .allowedRoots = allowedRoots,
                                        .scan = [] { return QList<CleanupItem>{}; }}));
        // The items go in before the toggle, which can select only what the category already
        // holds.
        categories.front()->setItems(items);
        categories.front()->toggleSelectAll();
        return std::make_unique<AppState>(std::move(categories));
    }

    bool clean(AppState &state) {
        // The wait runs the event loop for up to 60 seconds and gives false on timeout. True means
        // the Done phase was reached, not that each item succeeded, so the tests check
        // lastResults() as well.
        state.performClean();
        return QTest::qWaitFor([&] { return std::holds_alternative<Phases::Done>(state.phase()); },
                               60000);
    }

    // 32 MiB, well above the roughly 4.6 MB the larger test writes. It is declared first and so
    // destroyed last, after everything that lives on it.
    ScratchFileSystem scratch{32 * 1024 * 1024};
    QByteArray savedTmp;
    std::unique_ptr<TempHome> home;
    qint64 block = 0;
};

TEST_F(LedgerClean, WhatGoesToTheTrashComesBackWhenTheTrashIsEmptied) {
    TreeBuilder tree(home->path());
    // None of these lengths is a whole number of 4096-byte blocks: 700'001 bytes, for example,
    // need 171 blocks, or 700'416 bytes. Comparing plain file lengths with the disk would
    // therefore not match.
    tree.file(QStringLiteral(".cache/a/blob"), 1'000'000);
    tree.file(QStringLiteral(".cache/b/one"), 2'500'000);
    tree.file(QStringLiteral(".cache/b/two"), 700'001);
    tree.file(QStringLiteral(".cache/c"), 300'000);
    // Lies under the same allowed root but is not made into an item, so it must survive both the
    // clean and the emptying.
    const QString kept = tree.file(QStringLiteral(".cache/kept"), 50'000);
    QList<CleanupItem> items;
    qint64 estimate = 0;
    for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        const QString path = *home / (QStringLiteral(".cache/") + name);
        const qint64 size = diskUsageBytes(path);
        ASSERT_GT(size, 0);
        items.append({path, name, path, size, CleanupActions::Trash{}, true});
        estimate += size;
    }
    // One block for each of the three items, so 12'288 bytes with 4096-byte blocks.
    const qint64 tolerance = block * items.size();
    auto state = stateWith(items, {*home / QStringLiteral(".cache")});

    // The baseline is read after the files exist and before the clean, so the later difference
    // covers the move and the emptying together.
    const qint64 dfBefore = scratch.dfAvailable();
    ASSERT_GE(dfBefore, 0);
    ASSERT_TRUE(clean(*state));
    for (const CleanupResult &result : state->lastResults())
        ASSERT_TRUE(result.success) << result.errorMessage.value_or(QString()).toStdString();

    DoneView view(*state, estimate, 0);
    view.show();
    FreedSpaceNote *note = view.freedSpaceNote();
    // Moved, not freed: the items and their Trash records are still on the disk.
    ASSERT_TRUE(note->growth());
    EXPECT_LE(*note->growth(), 0);
    EXPECT_GE(*note->growth(), -2 * tolerance);
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Moved ")));
    EXPECT_TRUE(note->text().endsWith(QStringLiteral("the space comes back when the Trash is "
                                                     "emptied")));

    // The spy is connected before the click, and wait() counts only a signal that arrives while it
    // runs. The update therefore has to come through the event loop, not from within click().
    QSignalSpy updated(note, &FreedSpaceNote::updated);
    view.emptyTrashButton()->click();
    ASSERT_TRUE(updated.wait(20000));
    // Read after the signal, when the note has its new figure, so both numbers describe the disk
    // after emptying.
    const qint64 dfAfter = scratch.dfAvailable();
    ASSERT_TRUE(note->growth());
    const qint64 measured = *note->growth();
    EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(estimate),
                static_cast<double>(tolerance));
    EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(dfAfter - dfBefore),
                static_cast<double>(tolerance));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Freed ")));
    EXPECT_TRUE(QFile::exists(kept));
    // Hidden and System are needed in the filter: without them a leftover dot file or broken link
    // would go unseen and the folder would pass as empty.
    EXPECT_TRUE(
        QDir(*home / QStringLiteral(".local/share/Trash/files"))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden)
            .isEmpty());
}

TEST_F(LedgerClean, WhatIsRemovedDirectlyIsFreedAtOnce) {
    const QString trash = Platform::current().homeTrashDirectory();
    TreeBuilder tree(trash);
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("old-%1").arg(i);
        // The lengths are 400'000, 523'457, 646'914 and 770'371 bytes. Each entry in files/ is
        // paired by name with a record in info/, as the Freedesktop layout expects.
        tree.file(QStringLiteral("files/") + name, 400'000 + i * 123'457);
        tree.file(QStringLiteral("info/") + name + QStringLiteral(".trashinfo"), 80);
    }
    // The item as the scan makes it: emptying removes exactly the entries
    // the scan recorded, and its size is theirs.
    const std::optional<CleanupItem> item =
        ScanHelpers::trashFolderItem(trash, TrashLayout::Freedesktop);
    ASSERT_TRUE(item);
    const qint64 size = item->sizeBytes;
    ASSERT_GT(size, 0);
    // The Trash folder itself is the allowed root here, since the item's contents are removed in
    // place and not moved.
    auto state = stateWith({*item}, {trash});

    const qint64 dfBefore = scratch.dfAvailable();
    ASSERT_GE(dfBefore, 0);
    ASSERT_TRUE(clean(*state));
    ASSERT_TRUE(state->lastResults().first().success)
        << state->lastResults().first().errorMessage.value_or(QString()).toStdString();
    // Read straight after the clean with no emptying step, which is what shows that the space is
    // back at once.
    const qint64 dfAfter = scratch.dfAvailable();

    DoneView view(*state, size, 0);
    view.show();
    FreedSpaceNote *note = view.freedSpaceNote();
    ASSERT_TRUE(note->growth());
    const qint64 measured = *note->growth();
    // There is one item, so the margin is one block, even though eight files were removed.
    EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(size),
                static_cast<double>(block));
    EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(dfAfter - dfBefore),
                static_cast<double>(block));
    EXPECT_TRUE(note->text().startsWith(QStringLiteral("Freed ")));
    EXPECT_TRUE(note->text().contains(QStringLiteral("(free space grew by ")));
    // Every entry and its record is gone; the Trash keeps its own folders.
    for (const QString &part : {QStringLiteral("/files"), QStringLiteral("/info")}) {
        EXPECT_TRUE(
            QDir(trash + part)
                .isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden))
            << part.toStdString();
    }
}

} // namespace
