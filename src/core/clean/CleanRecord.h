#pragma once

#include "platform/TrashMove.h"
#include "platform/TrashRestore.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What one clean did, item by item: the record that lets a clean be put
// back. One file per clean, "clean-<id>.jsonl" beside the cleanup log, in
// JSON Lines: one object per item, appended as each item is moved or
// removed (CleanRecordWriter), so a clean that stops half-way keeps what it
// recorded.
//
// Paths are kept as the file system's bytes (base64, in the "…64" members)
// beside a readable form, so any name comes back exactly.
namespace CleanRecord {

struct Entry {
    enum class Kind {
        // Moved to the Trash: it can be put back while it is still there.
        Trashed,
        // Removed permanently (an emptied Trash folder, an administrator
        // deletion, a tool's removal): nothing to put back.
        Removed,
    };

    Kind kind = Kind::Trashed;
    // Where the item was, as bytes; empty for items that are not files
    // (snapshots, runtimes).
    QByteArray originalPath;
    QString displayName;
    QString categoryName;
    // The folders the item was allowed to be removed from; a put-back
    // creates missing folders only below them.
    QStringList allowedRoots;
    qint64 sizeBytes = 0;
    QDateTime time;
    // Trashed only: where the item went and what it was.
    TrashLocation location;
    TrashRestore::FileIdentity identity;
};

// One clean's record file as read back.
struct Record {
    // The number in the file's name; larger is later.
    int id = 0;
    QString filePath;
    QList<Entry> entries;
    // Lines that could not be read (a truncated last line, damage).
    int unreadableLines = 0;
};

// One line of the file, without its line feed.
QByteArray toJsonLine(const Entry &entry);
// The entry of one line, or nothing when the line is not one.
std::optional<Entry> fromJsonLine(const QByteArray &line);

// Reads a record file, keeping every line that reads as an entry. A missing
// or unreadable file gives a record without entries.
Record read(const QString &filePath);

// The record files in `folder`, by id, oldest first.
QList<Record> readAll(const QString &folder);

// The id in a record file's name, or nothing for another file.
std::optional<int> idOfFileName(const QString &fileName);
QString fileNameOfId(int id);

} // namespace CleanRecord
