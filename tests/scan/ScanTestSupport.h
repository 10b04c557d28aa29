#pragma once

#include "support/ToolScope.h"

#include "core/model/CleanupItem.h"
#include "platform/SystemTools.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class FakeTools;

namespace ScanTestSupport {

using ScopedTools = ToolScope;

// What the real du reports for `path`, in bytes (du -sk times 1024); 0 when
// it fails. Expected sizes come from here, so they hold on any file system.
qint64 duBytes(const QString &path);

// Makes each of `paths` unmeasurable while it lives, the way a real folder
// becomes unmeasurable: by an unreadable folder somewhere inside it, which
// makes du (and so the program's measurement) answer 0. Needs enforced
// permissions (TreeBuilder::permissionsEnforced()).
class MeasuresZero final {
public:
    explicit MeasuresZero(QStringList paths);
    ~MeasuresZero();
    MeasuresZero(const MeasuresZero &) = delete;
    MeasuresZero &operator=(const MeasuresZero &) = delete;

private:
    QStringList m_locked;
};

// Every field of an item in one line, so that lists compare field by field
// (CleanupItem itself compares ids only) and a failure shows the difference.
std::string describe(const CleanupItem &item);
std::vector<std::string> describe(const QList<CleanupItem> &items);

// An item as the folder-based scanners build it: id and path `path`.
CleanupItem pathItem(const QString &path, const QString &displayName, qint64 sizeBytes,
                     CleanupAction action, bool isActionable = true);

// The item that empties the Trash folder `folder`, kept as `layout` says,
// when it holds exactly the entries `names` (raw names, in "files/" on a
// freedesktop Trash), in that order: each with its device and inode and the
// size the real du reports (with its record on a freedesktop Trash; 0 for a
// name that is not valid UTF-8).
CleanupItem trashItem(const QString &folder, TrashLayout layout, const QList<QByteArray> &names);
// `names`, the raw names of entries of `folder`, in the folder's listing
// order.
QList<QByteArray> namesInListingOrder(const QString &folder, const QList<QByteArray> &names);

// The property list `xml` in the binary encoding, written by libplist.
QByteArray binaryPropertyList(const QByteArray &xml);

// Creates a file whose name is the raw bytes `name` inside `folder`, with
// `bytes` bytes of data, bypassing QString.
void writeRawNamedFile(const QString &folder, const QByteArray &name, qint64 bytes);

// The path of, and the bytes in, the file at `relative` inside the
// fixtures folder.
QString fixturePath(const QString &relative);
QByteArray fixture(const QString &relative);

// Whether the cleaner's path-safety gate lets it act on `item`, a member of a
// category with the roots `allowedRoots`: an item removed by path (trash or
// administrator delete) must pass PathSafety::isSafeToDelete, a Trash folder
// emptied in place PathSafety::isKnownTrashDirectory; tool-driven items carry
// no path to judge.
::testing::AssertionResult cleanerRulesAdmit(const CleanupItem &item,
                                             const QStringList &allowedRoots);

} // namespace ScanTestSupport
