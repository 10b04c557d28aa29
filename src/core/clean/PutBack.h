#pragma once

#include "core/clean/CleanRecord.h"

#include <QList>
#include <QString>

#include <optional>

// Putting a clean back: every item a clean moved to the Trash returns to
// where it was, as long as it is still in the Trash and its place is free
// (TrashRestore). Items the clean removed permanently are listed as such.
//
// The records are those in the platform's log folder. Everything here is
// synchronous and may block on the file system; callable from any thread
// (the screens call it on the interface thread: a put-back is one rename
// per item).
namespace PutBack {

// What happened to one entry of a record.
struct ItemOutcome {
    CleanRecord::Entry entry;
    // Absent for an entry that was removed permanently.
    std::optional<TrashRestore::Status> status;
    // Why, when the status is Failed.
    QString message;

    // Whether nothing went wrong: put back, or already back.
    bool fine() const;
    // The outcome in the user's words, such as "Put back" or "Left in the
    // Trash: something else is at its place now".
    QString text() const;
};

// Every record, newest first.
QList<CleanRecord::Record> list();
// The record with that id.
std::optional<CleanRecord::Record> byId(int id);
// The newest record with an item still in the Trash.
std::optional<CleanRecord::Record> lastRecord();
// The record of the latest clean of this process, if it recorded anything.
std::optional<CleanRecord::Record> recordOfLastClean();

// The entries of `record` whose item is still in the Trash, unchanged.
QList<CleanRecord::Entry> stillInTrash(const CleanRecord::Record &record);
// The entries removed permanently.
QList<CleanRecord::Entry> removedPermanently(const CleanRecord::Record &record);
// The total scan-time size of `entries`.
qint64 totalBytes(const QList<CleanRecord::Entry> &entries);
// When the record's clean happened: its first entry's time.
QDateTime timeOf(const CleanRecord::Record &record);

// Puts back every item of `record` that it moved to the Trash, the last
// moved first, and writes one cleanup-log line per item. Returns one
// outcome per entry: the moved items in that order, then the ones removed
// permanently (which are not logged: nothing is done to them).
QList<ItemOutcome> restore(const CleanRecord::Record &record);

} // namespace PutBack
