// The program's promise as a whole, over the real scan, the real cleaner and
// the real Trash: on random homes, with random selections across every
// category (the Trash included), a clean removes only what was selected,
// everything it reports as moved to the Trash is there unchanged, everything
// it removes for good was selected and shown as permanent on the
// confirmation sheet, nothing unselected changes, and the cleanup log has
// one line per outcome. Three rounds: the Mac catalogue on Linux with the
// freedesktop Trash (checked with trash-cli as well), the Linux catalogue's
// entries of the home with the same Trash, and the Mac flavour with its
// Trash folder in the temporary home.
#include "MacHomeTrashPlatform.h"

#include "core/clean/Logger.h"
#include "core/state/AppState.h"
#include "core/state/CleanupReview.h"
#include "platform/trash/FreedesktopTrash.h"

#include "platform/LinuxPlatform.h"

#include "support/FakeTool.h"
#include "support/MacCatalogueOnLinux.h"
#include "support/TempHome.h"
#include "support/TrashCli.h"

#include <QByteArray>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Fixed so that a failure can be run again: the seed and round are printed
// with every failure.
constexpr quint64 kSeed = 20261215;
// Rounds per flavour. Each is a fresh home, a full scan and a clean.
constexpr int kRounds = 75;
// trash-list is a Python program; it checks every this many Linux rounds
// (and the first), the records are read directly in all of them.
constexpr int kTrashListEvery = 8;

// --- The file system as bytes ----------------------------------------------

struct Node {
    enum Kind { File, Folder, Link } kind;
    // A file's content or a link's target.
    QByteArray data;
    friend bool operator==(const Node &, const Node &) = default;
};

// Every path under a root, relative to it ("" for the root), with what it is.
using Snapshot = std::map<QByteArray, Node>;

QByteArray readFile(const QByteArray &path) {
    QByteArray data;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    char buffer[8192];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    ::close(fd);
    return data;
}

// The names in the folder `path`, "." and ".." left out.
QList<QByteArray> entryNames(const QByteArray &path) {
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(path.constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.append(name);
        }
        ::closedir(dir);
    }
    return names;
}

void walk(const QByteArray &root, const QByteArray &relative, Snapshot &out) {
    const QByteArray path = relative.isEmpty() ? root : QByteArray(root + '/' + relative);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return;
    if (S_ISLNK(st.st_mode)) {
        char target[4096];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        out[relative] = {Node::Link, QByteArray(target, n > 0 ? n : 0)};
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        out[relative] = {Node::File, readFile(path)};
        return;
    }
    out[relative] = {Node::Folder, {}};
    for (const QByteArray &name : entryNames(path))
        walk(root, relative.isEmpty() ? name : QByteArray(relative + '/' + name), out);
}

Snapshot snapshot(const QByteArray &root) {
    Snapshot out;
    walk(root, {}, out);
    return out;
}

// Removes the tree at `path` by its bytes (the temporary folder's own
// clean-up works on path texts and cannot name every entry).
void removeTree(const QByteArray &path) {
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        ::chmod(path.constData(), 0700);
        for (const QByteArray &name : entryNames(path))
            removeTree(path + '/' + name);
        ::rmdir(path.constData());
    } else {
        ::unlink(path.constData());
    }
}

bool isUnder(const QByteArray &path, const QByteArray &folder) {
    return path == folder || path.startsWith(QByteArray(folder + '/'));
}

// The part of `whole` at `relative` and beneath, re-rooted there.
Snapshot subtree(const Snapshot &whole, const QByteArray &relative) {
    Snapshot out;
    for (const auto &[path, node] : whole) {
        if (isUnder(path, relative))
            out[path.mid(relative.size() + (path == relative ? 0 : 1))] = node;
    }
    return out;
}

bool exists(const QByteArray &path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0;
}

std::string shown(const QByteArray &bytes) {
    return bytes.toPercentEncoding("/ ").toStdString();
}

// --- Random homes ----------------------------------------------------------

// The folders, relative to the home, whose children the catalogue offers.
const char *const kOfferedFolders[] = {
    "Library/Caches",
    "Library/Logs",
    "Library/Logs/DiagnosticReports",
    "tmp",
    ".npm",
    ".cache",
    ".cargo/registry/cache",
    "go/pkg/mod/cache/download",
    ".gradle/caches",
    "Library/Developer/Xcode/DerivedData",
    "Library/Developer/CoreSimulator/Caches",
    "Library/Developer/Xcode/iOS DeviceSupport",
    "Library/Developer/Xcode/watchOS DeviceSupport",
    "Library/Application Support/MobileSync/Backup",
    "Pictures/Photos Library.photoslibrary/resources/caches",
    "Pictures/Photos Library.photoslibrary/resources/proxies",
    "Library/Containers/com.docker.docker/Data/vms",
};

// The same for the Linux catalogue: caches, developer tools' caches and the
// temporary folder (browsers' profiles and the desktop's old logs are made
// apart).
const char *const kLinuxOfferedFolders[] = {
    ".cache",
    ".cache/thumbnails",
    ".cache/pip",
    ".npm/_cacache",
    ".cargo/registry/cache",
    "go/pkg/mod/cache/download",
    ".gradle/caches",
    ".m2/repository",
    ".cache/JetBrains",
    "tmp",
};

// Names as users and programs make them: blanks, quotes, line breaks,
// percent signs, other scripts, and bytes that are not UTF-8.
const QByteArray kNames[] = {
    "report",      "with space", "quote\"d", "it's",    "new\nline", "tab\there",   "per%20cent",
    "caf\xc3\xa9", "caf\xe9",    "\xff\xfe", ".hidden", "-dash",     "back\\slash", "star*",
};

class HomeMaker final {
public:
    HomeMaker(quint64 seed, QByteArray home)
        : m_random(seed)
        , m_home(std::move(home)) {}

    int below(int n) { return int(m_random.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }

    QByteArray name() {
        return kNames[below(int(std::size(kNames)))] + '-' + QByteArray::number(++m_count);
    }

    // Makes the folder at the absolute `path` with its missing parents.
    static void folder(const QByteArray &path) {
        for (qsizetype slash = path.indexOf('/', 1); slash > 0;
             slash = path.indexOf('/', slash + 1))
            ::mkdir(path.left(slash).constData(), 0755);
        ::mkdir(path.constData(), 0755);
    }

    void file(const QByteArray &path) {
        // Sizes from empty to a few blocks; the content tells files apart.
        const int size = chance(10) ? 0 : 1 + below(20000);
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char('a' + (i * 7 + m_count) % 26);
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0) << shown(path);
        ASSERT_EQ(::write(fd, data.constData(), size_t(size)), size);
        ::close(fd);
    }

    // A few entries in `folder`: files, folders with entries of their own,
    // and links (to a file in Documents, to a sibling, or to nothing).
    void entries(const QByteArray &folder, int depth) {
        this->folder(folder);
        const int count = below(depth == 0 ? 5 : 4);
        for (int i = 0; i < count; ++i) {
            const QByteArray path = folder + '/' + name();
            const int kind = below(100);
            if (kind < 50 || depth >= 2) {
                file(path);
            } else if (kind < 85) {
                entries(path, depth + 1);
            } else {
                const QByteArray target =
                    chance(60) ? m_keep.value(below(int(m_keep.size()))) : QByteArray("nowhere");
                ASSERT_EQ(::symlink(target.constData(), path.constData()), 0) << shown(path);
            }
        }
    }

    // Files outside every offered folder, some of them links' targets.
    void keepers() {
        folder(m_home + "/Documents");
        folder(m_home + "/Library/Preferences");
        folder(m_home + "/Pictures/Photos Library.photoslibrary/originals");
        for (const char *where : {"/Documents/", "/Documents/", "/Library/Preferences/",
                                  "/Pictures/Photos Library.photoslibrary/originals/"}) {
            const QByteArray path = m_home + where + name();
            file(path);
            m_keep.append(path);
        }
    }

    void linuxOfferedFolders() {
        for (const char *relative : kLinuxOfferedFolders) {
            if (chance(75))
                entries(m_home + '/' + relative, 0);
        }
        // Browser profiles' caches, beside what the browser keeps for good.
        for (const char *browser : {"/.cache/mozilla/firefox/", "/.cache/chromium/"}) {
            for (int i = below(3); i > 0; --i) {
                const QByteArray profile = m_home + browser + name();
                entries(profile + (browser[8] == 'm' ? "/cache2" : "/Cache"), 1);
                file(profile + "/bookmarks");
            }
        }
        // The desktop's put-aside logs, beside the one being written.
        const QByteArray xorg = m_home + "/.local/share/xorg";
        folder(xorg);
        file(xorg + "/Xorg.0.log");
        for (int i = below(3); i > 0; --i)
            file(xorg + '/' + name() + ".old");
    }

    void offeredFolders() {
        for (const char *relative : kOfferedFolders) {
            if (chance(75))
                entries(m_home + '/' + relative, 0);
        }
        // Sandboxed apps' caches.
        for (int i = below(3); i > 0; --i)
            entries(m_home + "/Library/Containers/app" + QByteArray::number(i) +
                        "/Data/Library/Caches",
                    1);
    }

    // Items already in the Trash before the scan: on Linux trashed the
    // freedesktop way (with records, as any file manager does), on the Mac
    // made in the Trash folder.
    void trashed(const QByteArray &trash, bool freedesktop) {
        const QByteArray staging = m_home + "/Documents/to be trashed";
        for (int i = below(4); i > 0; --i) {
            const QByteArray path = QByteArray(freedesktop ? staging : trash) + '/' + name();
            folder(freedesktop ? staging : trash);
            if (chance(60))
                file(path);
            else
                entries(path, 1);
            if (freedesktop) {
                ASSERT_TRUE(FreedesktopTrash(trash).moveToTrash(path).ok()) << shown(path);
            }
        }
        ::rmdir(staging.constData());
    }

private:
    QRandomGenerator64 m_random;
    QByteArray m_home;
    QList<QByteArray> m_keep;
    int m_count = 0;
};

// --- One round -------------------------------------------------------------

// Runs the event loop until the state reaches `Phase` (without the polling
// pauses of QTest::qWaitFor: the scan and the clean wait on the interface
// thread for every step).
template <typename Phase>
bool waitForPhase(const AppState &state) {
    const auto reached = [&] { return std::holds_alternative<Phase>(state.phase()); };
    if (reached())
        return true;
    QEventLoop loop;
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    QObject::connect(&state, &AppState::phaseChanged, &loop, [&] {
        if (reached())
            loop.quit();
    });
    loop.exec();
    return reached();
}

// The original path of every record in a freedesktop Trash → the names in
// its "files/" folder.
std::multimap<QByteArray, QByteArray> trashRecords(const QByteArray &trash) {
    std::multimap<QByteArray, QByteArray> records;
    const Snapshot info = snapshot(trash + "/info");
    for (const auto &[name, node] : info) {
        if (node.kind != Node::File || !name.endsWith(".trashinfo"))
            continue;
        for (const QByteArray &line : node.data.split('\n')) {
            if (line.startsWith("Path="))
                records.emplace(QByteArray::fromPercentEncoding(line.mid(5)),
                                name.chopped(int(qstrlen(".trashinfo"))));
        }
    }
    return records;
}

// The message as the log writes it: escaped to one line (tst_logger checks
// the escaping itself).
QString logLine(const QString &message) {
    return Logger::escaped(message);
}

struct Flavour {
    const char *name;
    // The freedesktop Trash and the Linux platform's services.
    bool linux;
    // The Linux catalogue rather than the Mac one.
    bool linuxCatalogue;
};

struct RoundStats {
    int cleaned = 0;
    int trashEmptied = 0;
    int movedAlongsideEmptying = 0;
};

void runRound(const Flavour &flavour, int round, const SystemTools &tools, RoundStats &stats) {
    TempHome home;
    if (flavour.linuxCatalogue)
        Platform::setCurrent(std::make_unique<LinuxPlatform>());
    else if (flavour.linux)
        Platform::setCurrent(std::make_unique<MacCatalogueOnLinux>());
    else
        Platform::setCurrent(std::make_unique<MacHomeTrashPlatform>());
    struct Restore {
        ~Restore() { Platform::setCurrent(nullptr); }
    } restore;
    Platform &platform = Platform::current();
    platform.setTools(tools);

    const QByteArray h = QFile::encodeName(home.path());
    struct Clear {
        QByteArray home;
        ~Clear() { removeTree(home); }
    } clear{h};
    const QByteArray trash = QFile::encodeName(platform.homeTrashDirectory());
    const QByteArray trashRelative = trash.mid(h.size() + 1);
    const QByteArray logRelative = QFile::encodeName(platform.logDirectory()).mid(h.size() + 1);

    // The Linux catalogue's system folders: an empty fixture system in the
    // home, so that only the home's entries have items.
    // home, so that only the home's entries have items, and no package,
    // journal, container or Flatpak tool.
    if (flavour.linuxCatalogue) {
        SystemTools linuxTools = tools;
        linuxTools.systemFolderPrefix = home.path() + QStringLiteral("/system");
        for (QString *tool :
             {&linuxTools.journalctl, &linuxTools.aptGet, &linuxTools.dnf, &linuxTools.snap,
              &linuxTools.docker, &linuxTools.flatpak, &linuxTools.pacman})
            *tool = tools.pkexec;
        platform.setTools(linuxTools);
    }

    // Each flavour its own homes; the first two keep the homes they always had.
    const quint64 flavourIndex = flavour.linuxCatalogue ? 0x9e3779b9u : flavour.linux ? 1 : 0;
    HomeMaker maker(kSeed * 1000003u + quint64(round) * 2 + flavourIndex, h);
    maker.keepers();
    if (flavour.linuxCatalogue)
        maker.linuxOfferedFolders();
    else
        maker.offeredFolders();
    maker.trashed(trash, flavour.linux);
    if (testing::Test::HasFatalFailure())
        return;

    AppState state;
    state.startScan();
    ASSERT_TRUE(waitForPhase<Phases::Results>(state));

    // A random selection: per category nothing, everything or some.
    QRandomGenerator64 choose(kSeed + quint64(round) * 7919 + flavourIndex);
    std::map<QString, CleanupItem> selected; // id → item
    bool trashSelected = false;
    const QString homePrefix = home.path() + QLatin1Char('/');
    for (CleanupCategory *category : state.categories()) {
        QSet<QString> ids;
        const int mode = int(choose.bounded(10));
        for (const CleanupItem &item : category->items()) {
            // Only what lies in the home: anything else the Linux catalogue
            // finds (another drive's Trash) belongs to this machine.
            if (flavour.linuxCatalogue && !item.path.value_or(QString()).startsWith(homePrefix))
                continue;
            if (mode >= 4 && (mode >= 7 || choose.bounded(2) == 0))
                ids.insert(item.id);
        }
        category->setSelectedIDs(ids);
        for (const CleanupItem &item : category->selectedItems()) {
            selected.emplace(item.id, item);
            trashSelected = trashSelected ||
                            std::holds_alternative<CleanupActions::EmptyTrashDirect>(item.action);
        }
    }
    if (selected.empty())
        return;
    // What the confirmation sheet lists as permanent.
    std::set<QString> permanent;
    for (const auto &entry : CleanupReview::review(state.categories()).permanentItems)
        permanent.insert(entry.item.id);

    const QByteArray trashItemsFolder = flavour.linux ? QByteArray(trash + "/files") : trash;
    const Snapshot before = snapshot(h);
    const Snapshot trashBefore = snapshot(trashItemsFolder);

    state.performClean();
    ASSERT_TRUE(waitForPhase<Phases::Done>(state));
    const QList<CleanupResult> results = state.lastResults();
    ++stats.cleaned;

    // One result per selected item, nothing else.
    ASSERT_EQ(results.size(), qsizetype(selected.size()));
    std::set<QString> seen;
    qint64 expectedFreed = 0;
    QStringList movedPaths;
    for (const CleanupResult &result : results) {
        SCOPED_TRACE(result.item.id.toStdString());
        EXPECT_TRUE(selected.count(result.item.id)) << "a result for an unselected item";
        EXPECT_TRUE(seen.insert(result.item.id).second) << "two results for one item";
        const bool toTrash = std::holds_alternative<CleanupActions::Trash>(result.item.action);
        EXPECT_EQ(!toTrash, permanent.count(result.item.id) == 1)
            << "removed for good without being listed as permanent";
        if (result.success) {
            expectedFreed += result.item.sizeBytes;
            if (toTrash)
                movedPaths.append(*result.item.path);
            else
                ++stats.trashEmptied;
        }
    }
    if (trashSelected && !movedPaths.isEmpty())
        ++stats.movedAlongsideEmptying;
    EXPECT_EQ(std::get<Phases::Done>(state.phase()).freedBytes, expectedFreed);

    // Everything reported as moved to the Trash is there, unchanged, and no
    // longer in its place.
    const std::multimap<QByteArray, QByteArray> records =
        flavour.linux ? trashRecords(trash) : std::multimap<QByteArray, QByteArray>{};
    const std::map<QString, QString> macMoves =
        flavour.linux ? std::map<QString, QString>{}
                      : dynamic_cast<const MacHomeTrashPlatform &>(platform).moved();
    const QByteArray listed =
        flavour.linux && (round % kTrashListEvery == 0) ? TrashCli::list() : QByteArray();
    for (const QString &moved : std::as_const(movedPaths)) {
        const QByteArray path = QFile::encodeName(moved);
        SCOPED_TRACE("moved " + shown(path));
        const Snapshot original = subtree(before, path.mid(h.size() + 1));
        ASSERT_FALSE(original.empty());
        EXPECT_FALSE(exists(path)) << "still in its place";
        bool found = false;
        if (flavour.linux) {
            const auto [first, last] = records.equal_range(path);
            for (auto it = first; it != last && !found; ++it)
                found = snapshot(trash + "/files/" + it->second) == original;
            if (round % kTrashListEvery == 0) {
                EXPECT_TRUE(listed.contains(QByteArray(' ' + path + '\n')))
                    << "trash-list does not list it";
            }
        } else {
            const auto it = macMoves.find(moved);
            found = it != macMoves.end() && snapshot(QFile::encodeName(it->second)) == original;
        }
        EXPECT_TRUE(found) << "not in the Trash with the same content";
    }

    // Nothing else changed: every path that was not inside a removed item is
    // in its place with the same content (the Trash and the log aside).
    std::set<QByteArray> removedRoots;
    for (const QString &moved : std::as_const(movedPaths))
        removedRoots.insert(QFile::encodeName(moved).mid(h.size() + 1));
    for (const auto &[path, node] : before) {
        if (isUnder(path, trashRelative) || isUnder(path, logRelative))
            continue;
        bool removed = false;
        for (const QByteArray &root : removedRoots)
            removed = removed || isUnder(path, root);
        if (removed)
            continue;
        const Snapshot now = snapshot(h + '/' + path);
        const auto it = now.find({});
        EXPECT_TRUE(it != now.end() && it->second == node)
            << "changed although it was not removed: " << shown(path);
    }

    // What was in the Trash before: removed when its emptying was selected
    // and succeeded, else untouched.
    bool emptied = false;
    for (const CleanupResult &result : results) {
        emptied = emptied ||
                  (result.success &&
                   std::holds_alternative<CleanupActions::EmptyTrashDirect>(result.item.action));
    }
    for (const auto &[path, node] : trashBefore) {
        if (path.isEmpty())
            continue;
        const QByteArray full = trashItemsFolder + '/' + path;
        if (emptied) {
            EXPECT_FALSE(exists(full)) << "reported emptied, still there: " << shown(full);
        } else if (!trashSelected) {
            EXPECT_TRUE(snapshot(full)[{}] == node) << "the Trash changed: " << shown(full);
        }
    }

    // One log line per result, in order, and no other.
    QFile log(Logger::logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_TRUE(lines.takeLast().isEmpty()) << "the log ends with a line break";
    ASSERT_EQ(lines.size(), results.size());
    for (qsizetype i = 0; i < results.size(); ++i) {
        const CleanupResult &result = results.at(i);
        const QString message = QString::fromUtf8(lines.at(i)).section(QStringLiteral("] "), 1);
        const QString path = result.item.path.value_or(QString());
        const bool emptying =
            std::holds_alternative<CleanupActions::EmptyTrashDirect>(result.item.action);
        QString expected;
        if (result.errorMessage == QStringLiteral("blocked by internal safety check"))
            expected =
                logLine((emptying ? QStringLiteral("BLOCKED (not a recognized Trash folder): ")
                                  : QStringLiteral("BLOCKED (failed safety check): ")) +
                        path);
        else if (emptying)
            expected = logLine(QStringLiteral("Emptied Trash folder: ") + path);
        else if (result.success)
            expected = logLine(QStringLiteral("Moved to Trash: ") + path);
        else
            expected = logLine(QStringLiteral("FAILED to trash ") + path + QStringLiteral(": ") +
                               result.errorMessage.value_or(QString()));
        EXPECT_TRUE(message.startsWith(expected))
            << "log line " << i << ": " << message.toStdString() << "\nexpected "
            << expected.toStdString();
    }
}

int failureCount() {
    const testing::TestResult *result =
        testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int i = 0; i < result->total_part_count(); ++i)
        failures += result->GetTestPartResult(i).failed() ? 1 : 0;
    return failures;
}

} // namespace

TEST(Promise, ACleanKeepsItsPromiseOnRandomHomesAndSelections) {
    // The fakes stand for the Mac's system tools, which list nothing here;
    // made before any temporary home so that they never lie in one.
    FakeTools fakes;
    const SystemTools tools = fakes.listingNothing();

    for (const Flavour &flavour :
         {Flavour{"Linux", true, false}, Flavour{"Linux catalogue", true, true},
          Flavour{"Mac", false, false}}) {
        RoundStats stats;
        const int failuresBefore = failureCount();
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(flavour.name) + " round " + std::to_string(round) +
                         " of seed " + std::to_string(kSeed));
            runRound(flavour, round, tools, stats);
            // The first failing round of a flavour is enough; the other
            // flavour still runs.
            if (failureCount() > failuresBefore)
                break;
        }
        if (failureCount() > failuresBefore)
            continue;
        std::cout << flavour.name << ": " << stats.cleaned << " cleans, " << stats.trashEmptied
                  << " Trash folders emptied, " << stats.movedAlongsideEmptying
                  << " cleans that moved items to the Trash and emptied it\n";
        // The rounds must reach the case that matters.
        EXPECT_GT(stats.movedAlongsideEmptying, kRounds / 10) << flavour.name;
    }
}
