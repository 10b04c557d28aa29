/*
 * Turns the mount table into decoded paths and picks from them the top folder for a given folder
 * and device. The table is read anew on each call, so nothing has to be kept up to date between
 * calls. A table that cannot be opened gives an empty list, and topFolderOf then returns nothing.
 */
#include "platform/trash/MountTable.h"

#include "platform/trash/TrashText.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

using TrashText::isInside;

QList<QByteArray> MountTable::mountPoints(const QByteArray &table) {
    QList<QByteArray> points;
    QFile file(QFile::decodeName(table));
    if (!file.open(QIODevice::ReadOnly))
        return points;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 2 || !fields.at(1).startsWith('/'))
            continue;
        const QByteArray &field = fields.at(1);
        QByteArray point;
        // For "/mnt/my\040disk" the backslash is followed by "040", octal for 32, so one blank is
        // added and i moves past the three digits. With fewer than three octal digits after it, a
        // backslash is kept as it stands.
        for (qsizetype i = 0; i < field.size(); ++i) {
            const QByteArray code = field.mid(i + 1, 3);
            const bool octal =
                code.size() == 3 &&
                std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '7'; });
            if (field.at(i) == '\\' && octal) {
                point += char(code.toInt(nullptr, 8));
                i += 3;
                continue;
            }
            point += field.at(i);
        }
        if (!points.contains(point))
            points.append(point);
    }
    return points;
}

// The top folder of the file system `device` that holds `folder`: the
// longest mount point of the table that contains it and is on that device.
std::optional<QByteArray> MountTable::topFolderOf(const QByteArray &folder, dev_t device,
                                                  const QByteArray &table) {
    std::optional<QByteArray> best;
    for (const QByteArray &point : mountPoints(table)) {
        if (folder != point && point != "/" && !isInside(folder, point))
            continue;
        if (best && best->size() >= point.size())
            continue;
        // A longer point on another device leaves the best match so far in place.
        struct stat st {};
        if (::stat(point.constData(), &st) == 0 && st.st_dev == device)
            best = point;
    }
    return best;
}
