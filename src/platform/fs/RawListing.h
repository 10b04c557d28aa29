#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The one folder listing: the raw names of a folder's entries ("." and ".."
// left out) in the order the file system lists them. Every name is read
// before the caller changes anything, since removing entries while a folder
// is being read may make some file systems skip entries.
namespace RawListing {

struct Names {
    QList<QByteArray> names;
    // The errno of the failure that ended the listing early, or 0.
    int error = 0;
};

// The entries of the open folder `folder` (not closed, not moved).
Names of(int folder);

// The entries of the folder at `path`, following links to it. A missing
// folder lists nothing with error ENOENT.
Names at(const QByteArray &path);

// Whether the raw name `name` is valid UTF-8, so that a QString holds it
// unchanged and names the same entry again.
bool isUtf8(const QByteArray &name);

// The names of the folder at `folder` that are valid UTF-8, decoded: a name
// a QString cannot hold unchanged would come back as a different path, so it
// is left out. Empty when the folder is missing, not a folder or unreadable.
QStringList utf8Names(const QString &folder);

// Whether anything other than folders lies at or under `path`, symbolic
// links not followed (a link counts as something). A tree of empty folders
// holds nothing, whatever its folders' own blocks measure. A folder that
// cannot be read counts as holding something. Holds no descriptor while a
// deeper folder is read.
bool holdsFiles(const QByteArray &path);

} // namespace RawListing
