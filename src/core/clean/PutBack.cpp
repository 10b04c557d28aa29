/*
 * Reads the record files that cleans leave behind and moves the trashed items they name back to
 * their original places. A record found by one of the lookups goes to restore(), which hands its
 * trashed entries to TrashRestore one by one and logs each outcome; permanent removals are only
 * reported. Nothing is cached here: list() reads the log folder afresh on each call, and presence
 * in the Trash is checked at call time.
 */
#include "core/clean/PutBack.h"

#include "core/clean/CleanRecordWriter.h"
#include "core/clean/Logger.h"

#include "platform/Platform.h"

#include <QFile>

#include <algorithm>
#include <iterator>

namespace {

using CleanRecord::Entry;
using CleanRecord::Record;
using TrashRestore::Status;

// For the log text only: restore() passes the stored path on undecoded.
QString shownPath(const Entry &entry) {
    return QFile::decodeName(entry.originalPath);
}

// The outcome must have a status, which is dereferenced unchecked; restore() therefore calls this
// for trashed entries only.
QString logLine(const PutBack::ItemOutcome &outcome) {
    const QString path = shownPath(outcome.entry);
    switch (*outcome.status) {
    case Status::PutBack:
        return QStringLiteral("Put back from Trash: ") + path;
    case Status::PlaceTaken:
        return QStringLiteral("NOT put back (its place is taken; left in the Trash): ") + path;
    case Status::AlreadyBack:
        return QStringLiteral("Already put back (by another program): ") + path;
    case Status::Gone:
        return QStringLiteral("NOT put back (no longer in the Trash): ") + path;
    case Status::NotTheSame:
        return QStringLiteral("NOT put back (the item in the Trash is not the one moved): ") + path;
    case Status::Failed:
        break;
    }
    return QStringLiteral("FAILED to put back ") + path + QStringLiteral(": ") + outcome.message;
}

} // namespace

// AlreadyBack counts as fine although nothing was moved. An outcome without a status, a permanent
// removal, does not.
bool PutBack::ItemOutcome::fine() const {
    return status && (*status == Status::PutBack || *status == Status::AlreadyBack);
}

QString PutBack::ItemOutcome::text() const {
    if (!status)
        return QStringLiteral("Removed permanently");
    switch (*status) {
    case Status::PutBack:
        return QStringLiteral("Put back");
    case Status::PlaceTaken:
        return QStringLiteral("Left in the Trash: something else is at its place now");
    case Status::AlreadyBack:
        return QStringLiteral("Already put back by another program");
    case Status::Gone:
        return QStringLiteral("No longer in the Trash");
    case Status::NotTheSame:
        return QStringLiteral("Left in the Trash: it is not the item that was moved");
    case Status::Failed:
        break;
    }
    return QStringLiteral("Couldn't be put back: ") + message;
}

QList<Record> PutBack::list() {
    QList<Record> records = CleanRecord::readAll(Platform::current().logDirectory());
    // lastRecord() takes the first match, so its answer depends on this reversal of readAll()'s
    // order.
    std::reverse(records.begin(), records.end());
    return records;
}

std::optional<Record> PutBack::byId(int id) {
    for (Record &record : list()) {
        // Moving out is harmless, as the list is a temporary of this call.
        if (record.id == id)
            return std::move(record);
    }
    return std::nullopt;
}

std::optional<Record> PutBack::lastRecord() {
    for (Record &record : list()) {
        // Records with nothing left to restore are passed over, so the result can be older than
        // the one recordOfLastClean() gives.
        if (!stillInTrash(record).isEmpty())
            return std::move(record);
    }
    return std::nullopt;
}

std::optional<Record> PutBack::recordOfLastClean() {
    const QString path = CleanRecordWriter::lastRecordPath();
    if (path.isEmpty())
        return std::nullopt;
    return CleanRecord::read(path);
}

QList<Entry> PutBack::stillInTrash(const Record &record) {
    QList<Entry> entries;
    for (const Entry &entry : record.entries) {
        // The kind is tested first, so a permanently removed entry is never looked up in the
        // Trash.
        if (entry.kind == Entry::Kind::Trashed &&
            TrashRestore::isInTrash(entry.location, entry.identity))
            entries.append(entry);
    }
    return entries;
}

QList<Entry> PutBack::removedPermanently(const Record &record) {
    QList<Entry> entries;
    std::copy_if(record.entries.cbegin(), record.entries.cend(), std::back_inserter(entries),
                 [](const Entry &entry) { return entry.kind == Entry::Kind::Removed; });
    return entries;
}

qint64 PutBack::totalBytes(const QList<Entry> &entries) {
    qint64 total = 0;
    for (const Entry &entry : entries)
        total += entry.sizeBytes;
    return total;
}

QDateTime PutBack::timeOf(const Record &record) {
    // The first entry's time stands for the whole record; a record without entries gives a null
    // QDateTime.
    return record.entries.isEmpty() ? QDateTime() : record.entries.first().time;
}

// A failed entry does not stop the rest. With A trashed, B removed permanently and C trashed, the
// outcomes come as C, A, B.
QList<PutBack::ItemOutcome> PutBack::restore(const Record &record) {
    QList<ItemOutcome> outcomes;
    // The last moved first: undoing in reverse keeps any order the clean
    // relied on.
    for (auto it = record.entries.crbegin(); it != record.entries.crend(); ++it) {
        if (it->kind != Entry::Kind::Trashed)
            continue;
        const TrashRestore::Result result =
            TrashRestore::putBack(it->location, it->identity, it->originalPath, it->allowedRoots);
        ItemOutcome outcome{*it, result.status, result.message};
        // Logged before the outcome is moved into the list, which would leave its texts empty.
        Logger::log(logLine(outcome));
        outcomes.append(std::move(outcome));
    }
    for (const Entry &entry : removedPermanently(record))
        outcomes.append({entry, std::nullopt, {}});
    return outcomes;
}
