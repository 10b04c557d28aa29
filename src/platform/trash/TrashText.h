#pragma once

#include "platform/fs/FileAccess.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The words the Trash files share: paths as the file system's bytes, a
// path as shown in a message, why a step failed and a tally of what could
// not be removed.
namespace TrashText {

using FileAccess::errorText;

inline QString shown(const QByteArray &path) {
    return QStringLiteral("“") + QFile::decodeName(path) + QStringLiteral("”");
}

inline QByteArray joined(const QByteArray &folder, const QByteArray &name) {
    QByteArray result = folder;
    if (!result.endsWith('/'))
        result += '/';
    return result + name;
}

inline bool isInside(const QByteArray &path, const QByteArray &folder) {
    return path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

// Why a step failed: the error number (0 when none applies) and the reason
// as shown to the user.
struct Failure {
    int error;
    QString reason;
};

inline Failure systemFailure(int error) {
    return {error, errorText(error)};
}

// Tallies what could not be removed while emptying.
struct Tally {
    int failed = 0;
    QString firstReason;

    void fail(const QByteArray &path, const QString &reason) {
        if (failed++ == 0)
            firstReason = shown(path) + QStringLiteral(": ") + reason;
    }
};

} // namespace TrashText
