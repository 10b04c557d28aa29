#include "core/clean/CleanRecordWriter.h"

#include "platform/fs/FileAccess.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <mutex>

namespace {

thread_local CleanRecordWriter *currentWriter = nullptr;

std::mutex lastRecordMutex;
QString lastRecord;

void setLastRecord(const QString &path) {
    std::lock_guard lock(lastRecordMutex);
    lastRecord = path;
}

// How many ids a writer tries past the highest one it found (others may be
// creating records at the same moment).
constexpr int kIdAttempts = 1000;

} // namespace

CleanRecordWriter::CleanRecordWriter(QString folder)
    : m_folder(std::move(folder)) {
    setLastRecord({});
}

CleanRecordWriter::~CleanRecordWriter() = default;

QString CleanRecordWriter::lastRecordPath() {
    std::lock_guard lock(lastRecordMutex);
    return lastRecord;
}

bool CleanRecordWriter::open() {
    if (m_fd.valid())
        return true;
    QDir().mkpath(m_folder);
    int next = 1;
    const QStringList names = QDir(m_folder).entryList(QDir::Files);
    for (const QString &name : names)
        next = std::max(next, CleanRecord::idOfFileName(name).value_or(0) + 1);
    // Creating exclusively claims the id; a record is never written over.
    for (int attempt = 0; attempt < kIdAttempts; ++attempt, ++next) {
        const QString path = m_folder + QLatin1Char('/') + CleanRecord::fileNameOfId(next);
        m_fd = FileAccess::createExclusive(QFile::encodeName(path), 0600);
        if (m_fd.valid()) {
            m_filePath = path;
            setLastRecord(path);
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void CleanRecordWriter::append(const CleanRecord::Entry &entry) {
    if (!open())
        return;
    const QByteArray line = CleanRecord::toJsonLine(entry) + '\n';
    // One write per entry: a line is either whole in the file or, after a
    // crash in the middle of it, the one unreadable last line.
    FileAccess::writeAll(m_fd.get(), line);
}

CleanRecordWriter::Scope::Scope(CleanRecordWriter *writer)
    : m_previous(std::exchange(currentWriter, writer)) {}

CleanRecordWriter::Scope::~Scope() {
    currentWriter = m_previous;
}

void CleanRecordWriter::noteTrashed(const CleanupItem &item, const QString &categoryName,
                                    const QStringList &allowedRoots, const TrashLocation &where) {
    if (!currentWriter || !item.path || where.path.isEmpty())
        return;
    // Read at once: a rename keeps the item's identity, so this is the
    // identity it had before the move.
    const std::optional<TrashRestore::FileIdentity> identity = TrashRestore::identityOf(where.path);
    if (!identity)
        return;
    CleanRecord::Entry entry;
    entry.kind = CleanRecord::Entry::Kind::Trashed;
    entry.originalPath = QFile::encodeName(*item.path);
    entry.displayName = item.displayName;
    entry.categoryName = categoryName;
    entry.allowedRoots = allowedRoots;
    entry.sizeBytes = item.sizeBytes;
    entry.time = QDateTime::currentDateTimeUtc();
    entry.location = where;
    entry.identity = *identity;
    currentWriter->append(entry);
}

void CleanRecordWriter::noteRemoved(const CleanupItem &item, const QString &categoryName) {
    if (!currentWriter)
        return;
    CleanRecord::Entry entry;
    entry.kind = CleanRecord::Entry::Kind::Removed;
    if (item.path)
        entry.originalPath = QFile::encodeName(*item.path);
    entry.displayName = item.displayName;
    entry.categoryName = categoryName;
    entry.sizeBytes = item.sizeBytes;
    entry.time = QDateTime::currentDateTimeUtc();
    currentWriter->append(entry);
}
