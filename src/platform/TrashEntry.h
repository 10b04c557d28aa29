#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// How a Trash folder keeps what was put in it.
enum class TrashLayout {
    // The trashed items sit directly in the folder (the Mac's "~/.Trash" and
    // a volume's ".Trashes").
    Flat,
    // A freedesktop.org Trash: the items sit in "files/", each with its
    // record "info/<name>.trashinfo".
    Freedesktop,
};

// One trashed item as a scan saw it: its name in the folder that holds the
// items (one path component, the file system's own bytes), its identity
// (device, inode and the inode's change time, read without following a
// link) and its measured size (on a freedesktop Trash with its record).
struct TrashEntry {
    QByteArray name;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 sizeBytes = 0;
    // The inode's change time (ctime) in nanoseconds: a file trashed after
    // the scan that was given a removed one's inode number differs here.
    qint64 changedNs = 0;
};

// What removing the entries a scan saw from a Trash folder did. An entry
// counts as removed only when it is gone with everything beneath it (and,
// on a freedesktop Trash, its record); one that was gone already, or whose
// name now holds another file (a different device, inode or change time),
// is left alone
// and counts as neither removed nor failed. Anything in the folder that the
// scan did not see is never looked at.
struct TrashEmptying {
    qsizetype seen = 0;
    qsizetype removed = 0;
    // The scan-time sizes of the removed entries.
    qint64 removedBytes = 0;
    // Entries whose name now holds something else.
    qsizetype changed = 0;
    // Entries that were gone already.
    qsizetype gone = 0;
    // Failure, carrying the description of the last entry that could not be
    // (wholly) removed, when any could not; also when the folder could not
    // be opened or listed.
    Outcome outcome = Outcome::success();
};
