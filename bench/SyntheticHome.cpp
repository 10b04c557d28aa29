/*
 * Builds two large, repeatable home folders, one laid out like a Mac's and one like a Linux
 * desktop's, for the benchmarks to measure. generate() removes the old homes, has a Builder make
 * the files, folders, links and sparse files from one seeded generator, locks one folder and
 * writes a stamp file last. The stamp's first line is the layout version, which isCurrent()
 * compares to decide whether a cached home can be reused; its second line is the summary that
 * describe() returns. Failures while building throw, and as the old stamp is removed first, a
 * partial home has none.
 */
#include "SyntheticHome.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Change whenever the layout below changes, so cached homes are rebuilt.
constexpr char layoutVersion[] = "sweepwell-bench-home 4";

// Relative to the Mac home. generate() must create a folder at this very path, as it unlocks it at
// the start and locks it at the end through lockedFolder().
constexpr char lockedRelative[] = "Library/Caches/com.example.locked/Private";

std::string toStd(const QString &text) {
    return QFile::encodeName(text).toStdString();
}

// Creates files and folders by absolute path, counting what it made. Sizes
// and names come from one seeded generator, so the tree is the same every
// time. Any failure throws: a half-built home must not be benchmarked.
class Builder final {
public:
    explicit Builder(std::uint64_t seed)
        : m_random(seed)
        , m_data(64 * 1024, 'z') {}

    SyntheticHome::Stats stats;

    // Makes one folder whose parent must exist. A path that already exists is a failure as well,
    // so the count holds only folders really made.
    void dir(const std::string &path) {
        if (::mkdir(path.c_str(), 0755) != 0)
            fail("mkdir", path);
        ++stats.folders;
    }

    // mkdir -p, counting only the folders it made.
    void dirs(const std::string &path) {
        std::string partial;
        std::size_t at = 0;
        while (at != std::string::npos) {
            // Starting one past the last slash skips the leading one. For "/a/b" the rounds try
            // "/a" and then, when no slash is left, the whole "/a/b", because substr() with npos
            // takes everything.
            at = path.find('/', at + 1);
            partial = path.substr(0, at);
            struct stat status {};
            if (::stat(partial.c_str(), &status) == 0)
                continue;
            dir(partial);
        }
    }

    void file(const std::string &path, std::int64_t bytes) {
        // O_EXCL turns a name used twice into a failure; otherwise the file would be overwritten
        // but counted twice.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0)
            fail("create", path);
        // Written in pieces of at most 64 KiB: 150,000 bytes take two full pieces and one of
        // 18,928. A size of 0 writes nothing and leaves an empty file without data.
        for (std::int64_t left = bytes; left > 0;) {
            const auto chunk = static_cast<std::size_t>(
                std::min<std::int64_t>(left, static_cast<std::int64_t>(m_data.size())));
            // A short write also counts as a failure, so a full disk stops the build.
            if (::write(fd, m_data.data(), chunk) != static_cast<ssize_t>(chunk))
                fail("write", path);
            left -= static_cast<std::int64_t>(chunk);
        }
        ::close(fd);
        ++stats.files;
        stats.bytesWritten += bytes;
    }

    // A file of `apparent` bytes with data only in the given (offset, length)
    // runs; everything else is a hole.
    void sparse(const std::string &path, std::int64_t apparent,
                const std::vector<std::pair<std::int64_t, std::int64_t>> &runs) {
        // ftruncate() sets the apparent size without writing data. The runs must lie within it, as
        // writing past the end would make the file longer.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 || ::ftruncate(fd, apparent) != 0)
            fail("sparse", path);
        for (const auto &[offset, length] : runs) {
            for (std::int64_t done = 0; done < length;) {
                const auto chunk = static_cast<std::size_t>(std::min<std::int64_t>(
                    length - done, static_cast<std::int64_t>(m_data.size())));
                if (::pwrite(fd, m_data.data(), chunk, offset + done) !=
                    static_cast<ssize_t>(chunk))
                    fail("pwrite", path);
                done += static_cast<std::int64_t>(chunk);
                // Only the runs are counted, not the apparent size, so the summary's figure is
                // what was really written.
                stats.bytesWritten += static_cast<std::int64_t>(chunk);
            }
        }
        ::close(fd);
        ++stats.files;
        ++stats.sparseFiles;
    }

    // Adds a second name to a file that exists. It is counted as a hard link and not as a file, so
    // the file count remains the number of files created.
    void hardlink(const std::string &existing, const std::string &link) {
        if (::link(existing.c_str(), link.c_str()) != 0)
            fail("link", link);
        ++stats.hardLinks;
    }

    // The target is stored as plain text and never checked, so links to places that do not exist
    // can be made on purpose.
    void symlink(const std::string &target, const std::string &link) {
        if (::symlink(target.c_str(), link.c_str()) != 0)
            fail("symlink", link);
        ++stats.symlinks;
    }

    // Mostly empty or one block, as caches are: 55% empty, 42% up to 4 KiB,
    // 3% up to 24 KiB.
    std::int64_t smallSize() {
        // Rolls 0 to 54 give an empty file, 55 to 96 give 1 to 4096 bytes, and 97 to 99 give 4097
        // to 24,576. The offsets of 1 and 4097 keep the three ranges apart.
        const int roll = pick(100);
        if (roll < 55)
            return 0;
        if (roll < 97)
            return 1 + pick(4096);
        return 4097 + pick(20 * 1024);
    }

    // A number from 0 to below - 1, so `below` must be at least 1. Each call advances the one
    // shared generator: an added or removed draw changes the names and sizes of everything built
    // after it.
    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::string hex(int length) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string text(static_cast<std::size_t>(length), '0');
        for (char &c : text)
            c = digits[pick(16)];
        return text;
    }

    std::string lower(int length) {
        std::string text(static_cast<std::size_t>(length), 'a');
        for (char &c : text)
            c = static_cast<char>('a' + pick(26));
        return text;
    }

    // `files` files spread over `root` and `folders` folders below it, the
    // folders forming a tree six wide; returns every file's path. Folder
    // names are short hex (as content-addressed caches use) or words.
    std::vector<std::string> tree(const std::string &root, int files, int folders,
                                  const std::string &stem = "f") {
        // The root may exist already; its missing parents are made too. With `folders` at 0, every
        // file goes straight into the root.
        dirs(root);
        std::vector<std::string> all{root};
        all.reserve(static_cast<std::size_t>(folders) + 1);
        for (int i = 0; i < folders; ++i) {
            // Folders 0 to 5 go into the root, which is all[0], folders 6 to 11 into folder 0,
            // which is all[1], and so on. The parent always comes earlier in the list, so it has
            // been made by then.
            const std::string &parent = all[static_cast<std::size_t>(i / 6)];
            // The number i keeps siblings' names apart, whatever hex digits are drawn.
            all.push_back(parent + "/" +
                          (i % 3 == 0 ? "d" + std::to_string(i) : hex(2) + std::to_string(i)));
            dir(all.back());
        }
        std::vector<std::string> made;
        made.reserve(static_cast<std::size_t>(files));
        for (int i = 0; i < files; ++i) {
            // Drawn evenly from all the folders, the root included, so some may receive no files.
            const std::string &folder =
                all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
            // Position i in the returned list is file number i; the callers that make hard links
            // pick their files by this position.
            made.push_back(folder + "/" + stem + std::to_string(i) + "." + hex(4));
            file(made.back(), smallSize());
        }
        return made;
    }

    // Splits `total` over `count` parts by a Zipf-like law (a few large,
    // many small), in order, largest first.
    std::vector<int> zipf(int total, int count, double exponent = 0.9) {
        // Part i weighs 1 / (i + 1)^exponent. Each share is rounded by itself, so the parts may
        // miss the total slightly: 70 over 3 parts gives 37, 20 and 14, which is 71.
        std::vector<double> weights(static_cast<std::size_t>(count));
        double sum = 0;
        for (int i = 0; i < count; ++i)
            sum += weights[static_cast<std::size_t>(i)] = 1.0 / std::pow(i + 1, exponent);
        std::vector<int> parts;
        for (double w : weights)
            parts.push_back(static_cast<int>(std::lround(total * w / sum)));
        return parts;
    }

private:
    // Reads errno, so it must be called straight after the failed call, with nothing between that
    // could change it.
    [[noreturn]] static void fail(const char *what, const std::string &path) {
        throw std::runtime_error(std::string(what) + " failed for " + path + ": " +
                                 std::strerror(errno));
    }

    std::mt19937_64 m_random;
    std::vector<char> m_data;
};

// Called by nftw for each entry. An entry that has already gone counts as removed; any other
// failure returns -1, which stops the walk and makes generate() throw.
int removeEntry(const char *path, const struct stat *, int, FTW *) {
    return ::remove(path) == 0 || errno == ENOENT ? 0 : -1;
}

} // namespace

SyntheticHome::SyntheticHome(QString base)
    : m_base(std::move(base)) {}

QString SyntheticHome::home() const {
    return m_base + QStringLiteral("/home");
}

QString SyntheticHome::linuxHome() const {
    return m_base + QStringLiteral("/linux-home");
}

QString SyntheticHome::temporaryFolder() const {
    // The same folder that generate() fills as h + "/tmp", here with a slash at the end.
    return home() + QStringLiteral("/tmp/");
}

QString SyntheticHome::lockedFolder() const {
    return home() + QLatin1Char('/') + QLatin1String(lockedRelative);
}

// False when the stamp is missing, when the home folder is gone or when the version differs; in
// each case the home has to be generated again.
bool SyntheticHome::isCurrent() const {
    QFile stamp(m_base + QStringLiteral("/stamp.txt"));
    if (!stamp.open(QIODevice::ReadOnly) || !QDir(home()).exists())
        return false;
    return stamp.readLine().trimmed() == QByteArray(layoutVersion);
}

QString SyntheticHome::describe() const {
    QFile stamp(m_base + QStringLiteral("/stamp.txt"));
    if (!stamp.open(QIODevice::ReadOnly))
        return {};
    // Skips the version line; the summary is the second one. Without a stamp the result is empty.
    stamp.readLine();
    return QString::fromUtf8(stamp.readLine().trimmed());
}

SyntheticHome::Stats SyntheticHome::generate() {
    // Clear out an older home; its locked folder must be opened first.
    ::chmod(toStd(lockedFolder()).c_str(), 0755);
    // Removed before anything is deleted, so a run that stops halfway leaves no stamp and
    // isCurrent() returns false.
    QFile::remove(m_base + QStringLiteral("/stamp.txt"));
    const std::string homePath = toStd(home());
    const std::string linuxPath = toStd(linuxHome());
    for (const std::string &old : {homePath, linuxPath}) {
        // FTW_DEPTH visits a folder after its contents, so it is empty when removed. FTW_PHYS does
        // not follow links: the homes hold links to /usr, which must be removed as links and not
        // entered. A home that does not exist yet is no error.
        if (::nftw(old.c_str(), removeEntry, 64, FTW_DEPTH | FTW_PHYS) != 0 && errno != ENOENT)
            throw std::runtime_error("cannot remove the old home at " + old);
    }

    // The fixed seed makes the tree repeatable. All blocks below draw from this generator in turn,
    // so moving or adding one changes what the later ones make, and layoutVersion must change with
    // it.
    Builder b(20240601);
    const std::string h = homePath;
    b.dirs(h);

    // App caches: 300 app folders.
    const std::string caches = h + "/Library/Caches";
    b.dirs(caches + "/com.example.thumbnails/entries");
    // All 150,000 files lie in a single folder, which gives one very long listing. About two
    // thirds of them are empty.
    for (int i = 0; i < 150000; ++i) {
        const int roll = b.pick(100);
        b.file(caches + "/com.example.thumbnails/entries/thumb-" + std::to_string(i) + ".jpg",
               roll < 65 ? 0 : 1 + b.pick(4096));
    }
    // These 294 folders, the thumbnails above and the five com.example and "Application Cache"
    // folders below make up the 300. The largest come first, so sizes range from huge to tiny.
    const std::vector<int> appFiles = b.zipf(150000, 294);
    for (std::size_t i = 0; i < appFiles.size(); ++i) {
        const std::string app =
            caches + "/com.vendor" + std::to_string(i) + "." + b.lower(3 + b.pick(8));
        // One folder for about every four files; an app with fewer than four files gets none.
        b.tree(app, appFiles[i], appFiles[i] / 4);
        // One link with a target of some 200 characters, one to a real tree outside the home and
        // one to nowhere. A measurement that follows links would count /usr as part of the cache.
        if (i % 6 == 0) {
            b.symlink("../../" + std::string(180, 'x') + "/Current/Version", app + "/Current");
            b.symlink("/usr", app + "/usr-link");
            b.symlink("/nowhere/at/all/" + b.hex(12), app + "/dangling");
        }
        if (i % 15 == 0) {
            // The byte e9 alone is not valid UTF-8, so this name survives only in code that treats
            // file names as bytes.
            b.file(app + "/caf\xe9-" + std::to_string(i) + ".db", 1 + b.pick(4096));
            // Appears to be 100 MiB but holds no data: a measurement by apparent size would be far
            // off here.
            b.sparse(app + "/Cache.db-shm", std::int64_t(100) << 20, {});
        }
        // A folder with no files in it, beside the app's own tree.
        if (i % 40 == 0)
            b.dir(app + "/empty-" + std::to_string(i));
    }
    b.tree(caches + "/com.example.locked", 200, 20);
    // Filled now and locked only at the very end, since nothing could be added once its
    // permissions are gone. The path must agree with lockedRelative.
    b.tree(caches + "/com.example.locked/Private", 50, 3);
    b.dir(caches + "/com.example.empty");
    // Spaces, both kinds of quotes and a two-byte UTF-8 letter in one name.
    b.tree(caches + "/Application Cache 'beta' \"quoted\" \xc3\xbc", 300, 40);
    const auto sharedA = b.tree(caches + "/com.example.shared-a", 500, 60);
    b.tree(caches + "/com.example.shared-b", 500, 60);
    b.dirs(caches + "/com.example.shared-a/copies");
    b.dirs(caches + "/com.example.shared-b/from-a");
    // Files 0 to 299 of the first folder get a second name in the other, so two candidates share
    // the same data.
    for (int i = 0; i < 300; ++i)
        b.hardlink(sharedA[static_cast<std::size_t>(i)],
                   caches + "/com.example.shared-b/from-a/l" + std::to_string(i));
    // Files 300 to 399 get their second name within the same folder, so one candidate meets the
    // same file twice.
    for (int i = 300; i < 400; ++i)
        b.hardlink(sharedA[static_cast<std::size_t>(i)],
                   caches + "/com.example.shared-a/copies/c" + std::to_string(i));

    // Sandboxed containers, most with a caches folder; Docker's disk.
    const std::string containers = h + "/Library/Containers";
    const std::vector<int> containerFiles = b.zipf(50000, 150);
    for (std::size_t i = 0; i < containerFiles.size(); ++i) {
        const std::string c = containers + "/com.vendor" + std::to_string(i) + ".sandboxed";
        // Every eighth container (7, 15, 23 and so on, 18 of the 150) has preferences but no
        // caches folder, so a scan has to pass over it.
        if (i % 8 == 7) {
            b.dirs(c + "/Data/Library/Preferences");
            b.file(c + "/Data/Library/Preferences/prefs.plist", 300);
            continue;
        }
        b.tree(c + "/Data/Library/Caches", containerFiles[i], containerFiles[i] / 4);
    }
    const std::string vms = containers + "/com.docker.docker/Data/vms/0";
    b.dirs(vms + "/data");
    std::vector<std::pair<std::int64_t, std::int64_t>> runs;
    // One run of 64 KiB in each 4 GiB, starting 4 KiB in: the file appears to be 64 GiB but holds
    // 1 MiB of data. The shift is made in 64 bits, as the offsets do not fit an int.
    for (int i = 0; i < 16; ++i)
        runs.push_back({(std::int64_t(i) << 32) + 4096, 64 * 1024});
    b.sparse(vms + "/data/Docker.raw", std::int64_t(64) << 30, runs);
    b.file(vms + "/console.log", 20000);

    // Logs and crash reports.
    const std::string logs = h + "/Library/Logs";
    b.dirs(logs);
    for (int i = 0; i < 20; ++i)
        b.file(logs + "/app" + std::to_string(i) + ".log", 4096 + b.pick(60000));
    const std::vector<int> logFiles = b.zipf(15000, 20);
    for (std::size_t i = 0; i < logFiles.size(); ++i)
        b.tree(logs + "/Vendor" + std::to_string(i), logFiles[i], logFiles[i] / 5);
    b.dirs(logs + "/DiagnosticReports");
    // The last number is unique, while app and day repeat: i = 45 gives
    // "App8-2024-05-15-100045.ips". The days stay between 10 and 29, so they always have two
    // digits.
    for (int i = 0; i < 400; ++i)
        b.file(logs + "/DiagnosticReports/App" + std::to_string(i % 37) + "-2024-05-" +
                   std::to_string(10 + i % 20) + "-" + std::to_string(100000 + i) + ".ips",
               4096 + b.pick(12000));

    // Temporary files.
    const std::string tmp = h + "/tmp";
    b.dirs(tmp);
    // The names are random; should two be equal, file() would throw rather than reuse one.
    for (int i = 0; i < 50; ++i)
        b.file(tmp + "/scratch-" + b.hex(8), b.smallSize());
    const std::vector<int> tmpFiles = b.zipf(8000, 100);
    for (std::size_t i = 0; i < tmpFiles.size(); ++i)
        b.tree(tmp + "/job-" + b.hex(10), tmpFiles[i], tmpFiles[i] / 4);

    // Developer tool caches.
    b.tree(h + "/.npm/_cacache", 40000, 10000, "sha512-");
    b.tree(h + "/.cache", 20000, 5000);
    b.dirs(h + "/.cargo/registry/cache/index.crates.io-6f17d22bba15001f");
    // One flat folder of archives, the way cargo keeps its downloads. The crate number keeps the
    // names apart; the version digit only cycles from 0 to 9.
    for (int i = 0; i < 3000; ++i)
        b.file(h + "/.cargo/registry/cache/index.crates.io-6f17d22bba15001f/crate" +
                   std::to_string(i) + "-0.1." + std::to_string(i % 10) + ".crate",
               b.smallSize());
    b.tree(h + "/go/pkg/mod/cache/download", 20000, 8000, "v");
    b.tree(h + "/.gradle/caches", 20000, 5000);

    // Xcode build data, with hard links inside one project and shared with
    // another, long and dangling links and sparse index files.
    const std::string derived = h + "/Library/Developer/Xcode/DerivedData";
    // The largest project comes first and gets some 11,000 files, well above the 700 that the hard
    // links below take from it.
    const std::vector<int> projectFiles = b.zipf(50000, 25);
    std::vector<std::string> firstProject;
    for (std::size_t i = 0; i < projectFiles.size(); ++i) {
        const std::string p = derived + "/App" + std::to_string(i) + "-" + b.lower(28);
        const auto made = b.tree(p + "/Build", projectFiles[i], projectFiles[i] / 4);
        b.dirs(p + "/Index.noindex");
        b.dirs(p + "/SourcePackages");
        b.symlink(std::string(200, 'p') + "/checkouts", p + "/SourcePackages/long-link");
        b.symlink("/nowhere/" + b.hex(30), p + "/SourcePackages/dangling");
        // Points back to the project folder that contains it, so a walk that follows links would
        // go round in circles.
        b.symlink("..", p + "/SourcePackages/up");
        // 256 MiB in appearance, with only 8 KiB of data in the middle.
        if (i < 5)
            b.sparse(p + "/Index.noindex/index.db", std::int64_t(256) << 20,
                     {{std::int64_t(128) << 20, 8192}});
        if (i == 0) {
            // Kept for the next round, where the second project links to these files.
            firstProject = made;
            b.dirs(p + "/ModuleCache");
            // Files 0 to 199 get a second name inside their own project.
            for (int k = 0; k < 200; ++k)
                b.hardlink(made[static_cast<std::size_t>(k)],
                           p + "/ModuleCache/m" + std::to_string(k));
        }
        if (i == 1) {
            b.dirs(p + "/ModuleCache");
            // Files 200 to 699 of the first project get a second name in the second one. The range
            // starts where the first project's own links stop, so no file has more than two names.
            for (int k = 200; k < 700; ++k)
                b.hardlink(firstProject[static_cast<std::size_t>(k)],
                           p + "/ModuleCache/shared" + std::to_string(k));
        }
    }

    // Simulator caches.
    const std::vector<int> simFiles = b.zipf(4000, 8);
    for (std::size_t i = 0; i < simFiles.size(); ++i)
        b.tree(h + "/Library/Developer/CoreSimulator/Caches/dyld" + std::to_string(i), simFiles[i],
               simFiles[i] / 5);

    // The Trash.
    const std::string trash = h + "/.Trash";
    b.dirs(trash);
    // Loose files next to the folders below, with spaces in their names.
    for (int i = 0; i < 30; ++i)
        b.file(trash + "/Deleted file " + std::to_string(i) + ".pdf", 4096 + b.pick(30000));
    const std::vector<int> trashFiles = b.zipf(15000, 30);
    for (std::size_t i = 0; i < trashFiles.size(); ++i)
        b.tree(trash + "/Old Project " + std::to_string(i), trashFiles[i], trashFiles[i] / 5);

    // Device support files.
    const std::string xcode = h + "/Library/Developer/Xcode";
    const char *ios[] = {"15.7 (19H12)",  "16.4.1 (20E252)", "16.6 (20G75)",
                         "17.0 (21A329)", "17.2 (21C62)",    "17.4 (21E219)"};
    // The names contain spaces and parentheses, and each version holds 3000 files in 600 folders,
    // so the versions are of similar size, unlike the uneven parts elsewhere.
    for (const char *version : ios)
        b.tree(xcode + "/iOS DeviceSupport/" + version, 3000, 600);
    for (const char *version : {"9.6 (20U73)", "10.0 (21R356)", "10.2 (21S364)"})
        b.tree(xcode + "/watchOS DeviceSupport/" + version, 1000, 200);
    b.tree(xcode + "/tvOS DeviceSupport/17.1 (21K69)", 500, 100);

    // Device backups.
    const std::string backups = h + "/Library/Application Support/MobileSync/Backup";
    // Device name and product name for each backup's Info.plist. The first holds a typographic
    // apostrophe, three bytes in UTF-8.
    const char *devices[][2] = {
        {"Alex\xe2\x80\x99s iPhone", "iPhone 14"}, {"iPad", "iPad Air"}, {"Old Phone", "iPhone X"}};
    for (const auto &device : devices) {
        const std::string d = backups + "/" + b.hex(40);
        b.dirs(d);
        std::vector<std::string> shards;
        for (int s = 0; s < 256; ++s) {
            static constexpr char digits[] = "0123456789abcdef";
            // The 256 folders are named 00 to ff: s = 171 gives digits 10 and 11, which is "ab".
            shards.push_back(d + "/" + std::string{digits[s / 16], digits[s % 16]});
            b.dir(shards.back());
        }
        // The folder is drawn separately from the file name, so the name need not begin with the
        // folder's two digits.
        for (int f = 0; f < 3000; ++f)
            b.file(shards[static_cast<std::size_t>(b.pick(256))] + "/" + b.hex(40), b.smallSize());
        const std::string plist = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                                  "<plist version=\"1.0\"><dict><key>Device Name</key><string>" +
                                  device[0] + "</string><key>Product Name</key><string>" +
                                  device[1] +
                                  "</string><key>Last Backup Date</key>"
                                  "<date>2024-03-01T10:00:00Z</date></dict></plist>\n";
        QFile info(QFile::decodeName(QByteArray::fromStdString(d + "/Info.plist")));
        if (!info.open(QIODevice::WriteOnly) ||
            info.write(plist.data(), static_cast<qint64>(plist.size())) !=
                static_cast<qint64>(plist.size()))
            throw std::runtime_error("cannot write " + d + "/Info.plist");
        // This file is not made through file(), so it has to be counted by hand.
        ++b.stats.files;
        b.file(d + "/Manifest.db", 200000);
    }

    // Photos previews.
    const std::string photos = h + "/Pictures/Photos Library.photoslibrary/resources";
    // Five folders directly under caches, each a candidate of its own.
    for (int i = 0; i < 5; ++i)
        b.tree(photos + "/caches/compute" + std::to_string(i), 600, 120);
    // These three lie one level deeper, so proxies has a single child, "derivatives", which is one
    // candidate holding them all.
    for (int i = 0; i < 3; ++i)
        b.tree(photos + "/proxies/derivatives/" + std::to_string(i), 700, 140);

    // The Linux desktop's home: the XDG cache (app caches, thumbnails, two
    // browsers' profiles, developer tools), the developer folders in the
    // home, the home Trash and a temporary folder, with trees of empty
    // folders that must not be shown.
    const std::string l = linuxPath;
    const std::string cache = l + "/.cache";
    b.dirs(cache);
    const std::vector<int> linuxApps = b.zipf(60000, 150);
    for (std::size_t i = 0; i < linuxApps.size(); ++i) {
        const std::string app = cache + "/app" + std::to_string(i) + "-" + b.lower(3 + b.pick(8));
        b.tree(app, linuxApps[i], linuxApps[i] / 4);
        // A branch of folders with no file in it, inside an app that does have files.
        if (i % 10 == 0)
            b.dirs(app + "/empty/" + b.hex(4));
        if (i % 12 == 0)
            b.symlink("/nowhere/" + b.hex(12), app + "/dangling");
    }
    // Here the whole branch holds no file at all.
    b.dirs(cache + "/only-empty/a/b/c");
    b.dirs(cache + "/thumbnails/normal");
    for (int i = 0; i < 30000; ++i)
        b.file(cache + "/thumbnails/normal/" + b.hex(32) + ".png", 1 + b.pick(8000));
    // No subfolders: all 5000 files lie in one folder, as do several of the browser caches below.
    b.tree(cache + "/thumbnails/large", 5000, 0, "t");
    b.dirs(cache + "/thumbnails/fail/gnome-thumbnail-factory");
    b.tree(cache + "/mozilla/firefox/a1b2c3.default-release/cache2/entries", 20000, 0, "e");
    b.tree(cache + "/mozilla/firefox/a1b2c3.default-release/startupCache", 20, 0);
    b.tree(cache + "/google-chrome/Default/Cache/Cache_Data", 15000, 0, "f_");
    b.tree(cache + "/google-chrome/Default/Code Cache/js", 5000, 40);
    b.tree(cache + "/google-chrome/Profile 1/Cache/Cache_Data", 3000, 0, "f_");
    b.tree(l + "/.npm/_cacache", 20000, 5000, "sha512-");
    b.tree(cache + "/pip/http-v2", 10000, 2500);
    b.dirs(l + "/.cargo/registry/cache/index.crates.io-6f17d22bba15001f");
    for (int i = 0; i < 2000; ++i)
        b.file(l + "/.cargo/registry/cache/index.crates.io-6f17d22bba15001f/crate" +
                   std::to_string(i) + ".crate",
               b.smallSize());
    b.tree(l + "/go/pkg/mod/cache/download", 10000, 4000, "v");
    b.tree(cache + "/go-build", 10000, 256);
    b.tree(l + "/.gradle/caches", 10000, 2500);
    b.tree(l + "/.m2/repository", 5000, 1500);
    const std::string linuxTrash = l + "/.local/share/Trash";
    b.dirs(linuxTrash + "/info");
    const std::vector<int> trashed = b.zipf(8000, 30);
    // Follows the freedesktop Trash: each item under files has a partner of the same name plus
    // ".trashinfo" under info. The 80 bytes in it are filler, not a readable record.
    for (std::size_t i = 0; i < trashed.size(); ++i) {
        const std::string name = "Old Project " + std::to_string(i);
        b.tree(linuxTrash + "/files/" + name, trashed[i], trashed[i] / 5);
        b.file(linuxTrash + "/info/" + name + ".trashinfo", 80);
    }
    const std::string linuxTmp = l + "/tmp";
    b.dirs(linuxTmp);
    for (int i = 0; i < 50; ++i)
        b.file(linuxTmp + "/scratch-" + b.hex(8), b.smallSize());
    const std::vector<int> linuxJobs = b.zipf(5000, 60);
    for (std::size_t i = 0; i < linuxJobs.size(); ++i)
        b.tree(linuxTmp + "/job-" + b.hex(10), linuxJobs[i], linuxJobs[i] / 4);
    // The folder was made with 0755, which lets other users list it; 0700 leaves it to its owner.
    if (::chmod(linuxTmp.c_str(), 0700) != 0)
        throw std::runtime_error("cannot make " + linuxTmp + " private");

    // Nobody may read this one folder (only meaningful when permissions are
    // enforced for the measuring process).
    if (::chmod(toStd(lockedFolder()).c_str(), 0) != 0)
        throw std::runtime_error("cannot lock " + toStd(lockedFolder()));

    const Stats &s = b.stats;
    // Written only after everything above has succeeded, the lock included, so a stamp that names
    // this version stands for a completed home.
    QFile stamp(m_base + QStringLiteral("/stamp.txt"));
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the stamp");
    // The version must be the first line and the summary the second: isCurrent() and describe()
    // read them by position.
    stamp.write(QByteArray(layoutVersion) + '\n');
    // The shift by 20 turns bytes into whole MiB, rounded down.
    stamp.write(QStringLiteral("%1 files, %2 folders, %3 hard links, %4 symbolic links, %5 sparse "
                               "files, %6 MiB written\n")
                    .arg(s.files)
                    .arg(s.folders)
                    .arg(s.hardLinks)
                    .arg(s.symlinks)
                    .arg(s.sparseFiles)
                    .arg(s.bytesWritten >> 20)
                    .toUtf8());
    return s;
}
