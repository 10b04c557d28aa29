#pragma once

#include "core/clean/CleanRecord.h"
#include "core/model/CleanupItem.h"
#include "platform/fs/UniqueFd.h"

#include <QString>
#include <QStringList>

// Writes one clean's record file (see CleanRecord). The file is created
// with the first entry, under the next free id, and each entry is one
// unbuffered, appended write, so a clean that stops half-way keeps every
// entry written before. Failures are silent, like the cleanup log's.
//
// One writer serves one clean. It is used by one thread at a time: the
// cleaner installs it for each item's worker with a Scope, and the removal
// code reaches it through noteTrashed()/noteRemoved().
class CleanRecordWriter final {
public:
    // Writes into `folder` (the platform's log folder). Forgets the record
    // of the previous clean (see lastRecordPath()).
    explicit CleanRecordWriter(QString folder);
    ~CleanRecordWriter();
    CleanRecordWriter(const CleanRecordWriter &) = delete;
    CleanRecordWriter &operator=(const CleanRecordWriter &) = delete;

    void append(const CleanRecord::Entry &entry);
    // Empty until the first entry is written.
    const QString &filePath() const { return m_filePath; }

    // The record file of the latest clean of this process that recorded
    // anything since it started; empty when it recorded nothing. Any thread.
    static QString lastRecordPath();

    // Makes `writer` the one the removal code on this thread records to,
    // while the scope lives.
    class Scope final {
    public:
        explicit Scope(CleanRecordWriter *writer);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        CleanRecordWriter *m_previous;
    };

    // Records, with this thread's writer (nothing without one), an item just
    // moved to `where`; its identity is read there now.
    static void noteTrashed(const CleanupItem &item, const QString &categoryName,
                            const QStringList &allowedRoots, const TrashLocation &where);
    // Records an item removed permanently.
    static void noteRemoved(const CleanupItem &item, const QString &categoryName);

private:
    bool open();

    QString m_folder;
    QString m_filePath;
    UniqueFd m_fd;
};
