/*
 * Builds the expectations and fixtures the scan tests compare against. Expected items are put
 * together independently of the scanners, with sizes from the system's du, and the describe
 * functions turn expected and scanned items into text that can be compared line by line. Other
 * helpers create awkward file system states: raw byte names, links with very long targets and
 * folders that du cannot read. The last function runs an item through the PathSafety checks. Most
 * helpers report trouble through non-fatal gtest expectations, so the calling test carries on
 * after a failure.
 */
#include "ScanTestSupport.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include "core/clean/PathSafety.h"
#include "support/FakeTool.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <plist/plist.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <utility>
#include <variant>

namespace ScanTestSupport {

// Blocks until du has ended. The first tab-separated field of its output is the count in KiB, so
// "16\t/some/path" gives 16 * 1024 = 16384. Text that is no number converts to 0, the same answer
// as a failed run.
qint64 duBytes(const QString &path) {
    QProcess du;
    du.start(QStringLiteral("/usr/bin/du"), {QStringLiteral("-sk"), path});
    du.waitForFinished();
    if (du.exitStatus() != QProcess::NormalExit || du.exitCode() != 0)
        return 0;
    const QString output = QString::fromUtf8(du.readAllStandardOutput());
    return output.section(QLatin1Char('\t'), 0, 0).toLongLong() * 1024;
}

// Puts 600 copies of "/." before the last component, so "/a/b" becomes "/a", then 1200 extra
// characters, then "/b". Each "." names the folder it stands in, so the result still leads to the
// same entry. A link with such a target has too much text to be kept for free, which gives the
// link a size of its own. The path must contain a slash.
QString longSpelling(const QString &path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return path.left(slash) + QStringLiteral("/.").repeated(600) + path.mid(slash);
}

MeasuresZero::MeasuresZero(QStringList paths) {
    for (const QString &path : paths) {
        const QString locked = path + QStringLiteral("/.unmeasurable");
        // mkpath also creates the parents, so a path that does not exist yet becomes a folder
        // here.
        EXPECT_TRUE(QDir().mkpath(locked)) << locked.toStdString();
        EXPECT_EQ(::chmod(QFile::encodeName(locked).constData(), 0), 0);
        // Recorded even when an expectation above failed, so that the destructor tries to restore
        // every folder it may have locked.
        m_locked.append(locked);
    }
}

// Declare the object after the temporary home: locals are destroyed in reverse order, and the
// folders must be open again before the home goes.
MeasuresZero::~MeasuresZero() {
    // Give the folders back so the temporary home can be removed.
    for (const QString &locked : m_locked)
        ::chmod(QFile::encodeName(locked).constData(), 0700);
}

namespace {

std::string describeAction(const CleanupAction &action) {
    // std::visit needs a call operator for each alternative of the action, so a new kind of action
    // stops this from compiling until it is described here too.
    struct Describer {
        std::string operator()(const CleanupActions::Trash &) const { return "trash"; }
        std::string operator()(const CleanupActions::AdminPermanentDelete &) const {
            return "adminPermanentDelete";
        }
        std::string operator()(const CleanupActions::TmutilSnapshot &a) const {
            return "tmutilSnapshot(" + a.date.toStdString() + ")";
        }
        std::string operator()(const CleanupActions::SimctlDeleteRuntime &a) const {
            return "simctlDeleteRuntime(" + a.identifier.toStdString() + ")";
        }
        std::string operator()(const CleanupActions::SimctlDeleteUnavailable &) const {
            return "simctlDeleteUnavailable";
        }
        std::string operator()(const CleanupActions::EmptyTrashDirect &a) const {
            std::string text = a.layout == TrashLayout::Freedesktop ? "emptyTrashDirect(files/:"
                                                                    : "emptyTrashDirect(:";
            // Percent encoding keeps spaces and bytes that are not text readable: an entry "a b"
            // on device 5 with inode 77 and 4096 bytes adds " a%20b@5:77=4096".
            for (const TrashEntry &entry : a.entries) {
                text += " " + entry.name.toPercentEncoding().toStdString() + "@" +
                        std::to_string(entry.device) + ":" + std::to_string(entry.inode) + "=" +
                        std::to_string(entry.sizeBytes);
            }
            return text + ")";
        }
        std::string operator()(const CleanupActions::ToolCommand &a) const {
            return "toolCommand(" + std::to_string(static_cast<int>(a.command)) + "," +
                   a.name.toStdString() + "," + a.revision.toStdString() + ")";
        }
    };
    return std::visit(Describer{}, action);
}

} // namespace

std::string describe(const CleanupItem &item) {
    std::ostringstream out;
    out << "id=" << item.id.toStdString() << " | name=" << item.displayName.toStdString()
        << " | path=" << (item.path ? item.path->toStdString() : std::string("<none>"))
        << " | size=" << item.sizeBytes << " | action=" << describeAction(item.action)
        << " | actionable=" << (item.isActionable ? "yes" : "no");
    return out.str();
}

// Keeps the order of the items, so comparing two results also compares how the lists are sorted.
std::vector<std::string> describe(const QList<CleanupItem> &items) {
    std::vector<std::string> lines;
    for (const CleanupItem &item : items)
        lines.push_back(describe(item));
    return lines;
}

CleanupItem pathItem(const QString &path, const QString &displayName, qint64 sizeBytes,
                     CleanupAction action, bool isActionable) {
    return {path, displayName, path, sizeBytes, std::move(action), isActionable};
}

CleanupItem trashItem(const QString &folder, TrashLayout layout, const QList<QByteArray> &names) {
    const bool freedesktop = layout == TrashLayout::Freedesktop;
    // A freedesktop Trash keeps its entries in "files" and their records in "info"; the other
    // layout keeps them directly in the folder. The path stays in raw bytes so that names which
    // are not valid text can still be reached.
    const QByteArray items = QFile::encodeName(folder) + (freedesktop ? "/files" : "");
    CleanupActions::EmptyTrashDirect action{layout, {}};
    qint64 total = 0;
    for (const QByteArray &name : names) {
        struct stat status {};
        // lstat describes a link itself, so a trashed link gets its own device and inode and not
        // those of its target.
        EXPECT_EQ(::lstat(QByteArray(items + '/' + name).constData(), &status), 0)
            << name.toStdString();
        const QString decoded = QFile::decodeName(name);
        qint64 size = 0;
        // A name that is not valid UTF-8 does not survive decoding and encoding again, so it keeps
        // size 0. Otherwise the record is added: an entry of 16384 bytes with a record of 4096
        // counts 20480.
        if (QFile::encodeName(decoded) == name) {
            size = duBytes(QFile::decodeName(items) + QLatin1Char('/') + decoded);
            if (freedesktop)
                size += duBytes(folder + QStringLiteral("/info/") + decoded +
                                QStringLiteral(".trashinfo"));
        }
        action.entries.append({name, quint64(status.st_dev), quint64(status.st_ino), size});
        total += size;
    }
    return pathItem(folder, folder, total, std::move(action));
}

// The order is whatever readdir returns, which is not sorted and differs between file systems, so
// tests have to ask for it. A name that is absent from the folder, or a folder that cannot be
// opened, shows up as a difference in the counts.
QList<QByteArray> namesInListingOrder(const QString &folder, const QList<QByteArray> &names) {
    QList<QByteArray> ordered;
    if (DIR *dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (names.contains(QByteArray(entry->d_name)))
                ordered.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
    }
    EXPECT_EQ(ordered.size(), names.size());
    return ordered;
}

QByteArray binaryPropertyList(const QByteArray &xml) {
    plist_t root = nullptr;
    plist_from_memory(xml.constData(), static_cast<uint32_t>(xml.size()), &root);
    EXPECT_NE(root, nullptr);
    char *data = nullptr;
    uint32_t length = 0;
    plist_to_bin(root, &data, &length);
    plist_free(root);
    // QByteArray copies the bytes, so the buffer that libplist allocated can be freed right after.
    QByteArray binary(data, static_cast<qsizetype>(length));
    std::free(data);
    EXPECT_TRUE(binary.startsWith("bplist00"));
    return binary;
}

void writeRawNamedFile(const QString &folder, const QByteArray &name, qint64 bytes) {
    const QByteArray full = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ASSERT_GE returns from this function only, which is why it returns void; the calling test
    // goes on.
    ASSERT_GE(fd, 0) << full.toStdString();
    const QByteArray data(static_cast<qsizetype>(bytes), 'r');
    EXPECT_EQ(::write(fd, data.constData(), data.size()), data.size());
    ::close(fd);
}

QString fixturePath(const QString &relative) {
    // The macro has to be a string literal, because the "/" is joined to it at compile time.
    return QStringLiteral(SWEEPWELL_SCAN_FIXTURES "/") + relative;
}

QByteArray fixture(const QString &relative) {
    QFile file(fixturePath(relative));
    // A fixture that cannot be opened is a test failure and yields empty bytes, not an early end
    // of the test.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return file.readAll();
}

::testing::AssertionResult cleanerRulesAdmit(const CleanupItem &item,
                                             const QStringList &allowedRoots) {
    // The same gates the cleaner applies before it touches anything by path.
    const bool removedByPath =
        std::holds_alternative<CleanupActions::Trash>(item.action) ||
        std::holds_alternative<CleanupActions::AdminPermanentDelete>(item.action);
    // Both kinds delete whatever the path names, so the path must exist and lie within the
    // category's roots.
    if (removedByPath) {
        if (!item.path)
            return ::testing::AssertionFailure() << describe(item) << ": no path";
        if (!PathSafety::isSafeToDelete(*item.path, allowedRoots))
            return ::testing::AssertionFailure()
                   << describe(item) << ": refused with the roots "
                   << allowedRoots.join(QStringLiteral(", ")).toStdString();
        return ::testing::AssertionSuccess();
    }
    // Emptying a Trash is judged by the folder alone; the allowed roots play no part.
    if (std::holds_alternative<CleanupActions::EmptyTrashDirect>(item.action)) {
        if (!item.path)
            return ::testing::AssertionFailure() << describe(item) << ": no path";
        if (!PathSafety::isKnownTrashDirectory(*item.path))
            return ::testing::AssertionFailure() << describe(item) << ": no known Trash folder";
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionSuccess();
}

} // namespace ScanTestSupport
