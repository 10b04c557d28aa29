/*
 * Converts entries to and from single JSON lines, and finds and reads the files that hold them.
 * toJsonLine() and fromJsonLine() have to agree on member names and encodings. read() splits a
 * file into lines and counts those fromJsonLine() rejects; readAll() selects files through
 * idOfFileName() and passes them to read() in id order.
 */
#include "core/clean/CleanRecord.h"

#include "platform/Formatting.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Limits a damaged or foreign file cannot push past.
constexpr qint64 kLargestFile = qint64(256) * 1024 * 1024;

// For people reading the file: fromJsonLine() ignores these members, since decoding can lose bytes
// that are not valid text.
QString readable(const QByteArray &path) {
    return QFile::decodeName(path);
}

// Base64 is plain ASCII, so the Latin-1 step loses nothing: the bytes of "/a" become "L2E=".
QString encoded(const QByteArray &bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

// Keeps "no path" apart from damage: an empty string decodes to empty bytes, while a missing
// member or a value that is not a string gives nothing.
std::optional<QByteArray> decoded(const QJsonValue &value) {
    if (!value.isString())
        return std::nullopt;
    // Without the abort option Qt skips invalid characters, and a damaged text would decode to a
    // different path.
    const auto result = QByteArray::fromBase64Encoding(value.toString().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace

QByteArray CleanRecord::toJsonLine(const Entry &entry) {
    QJsonObject object;
    const bool trashed = entry.kind == Entry::Kind::Trashed;
    object.insert(QStringLiteral("outcome"),
                  trashed ? QStringLiteral("trashed") : QStringLiteral("removed"));
    object.insert(QStringLiteral("path"), readable(entry.originalPath));
    object.insert(QStringLiteral("path64"), encoded(entry.originalPath));
    object.insert(QStringLiteral("name"), entry.displayName);
    object.insert(QStringLiteral("category"), entry.categoryName);
    object.insert(QStringLiteral("roots"), QJsonArray::fromStringList(entry.allowedRoots));
    // JSON numbers are doubles here, which hold whole byte counts exactly up to 2^53.
    object.insert(QStringLiteral("size"), double(entry.sizeBytes));
    object.insert(QStringLiteral("time"), Formatting::iso8601(entry.time));
    if (trashed) {
        object.insert(QStringLiteral("inTrash"), readable(entry.location.path));
        object.insert(QStringLiteral("inTrash64"), encoded(entry.location.path));
        // The member is left out when there is no folder, and the reader then keeps the empty
        // default.
        if (!entry.location.trashFolder.isEmpty()) {
            object.insert(QStringLiteral("trashFolder"), readable(entry.location.trashFolder));
            object.insert(QStringLiteral("trashFolder64"), encoded(entry.location.trashFolder));
        }
        // Decimal texts: a double cannot hold every 64-bit number.
        object.insert(QStringLiteral("device"), QString::number(entry.identity.device));
        object.insert(QStringLiteral("inode"), QString::number(entry.identity.inode));
        object.insert(QStringLiteral("type"), entry.identity.type);
    }
    // Compact output contains no line feed, and JSON escapes those inside strings, so an entry
    // stays on the one line that read() expects.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<CleanRecord::Entry> CleanRecord::fromJsonLine(const QByteArray &line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    Entry entry;
    const QString outcome = object.value(QStringLiteral("outcome")).toString();
    if (outcome == QStringLiteral("trashed"))
        entry.kind = Entry::Kind::Trashed;
    else if (outcome == QStringLiteral("removed"))
        entry.kind = Entry::Kind::Removed;
    else
        return std::nullopt;
    // Required for both outcomes, though it may decode to empty bytes for a removed item that was
    // not a file.
    const std::optional<QByteArray> original = decoded(object.value(QStringLiteral("path64")));
    if (!original)
        return std::nullopt;
    entry.originalPath = *original;
    entry.displayName = object.value(QStringLiteral("name")).toString();
    entry.categoryName = object.value(QStringLiteral("category")).toString();
    for (const QJsonValue &root : object.value(QStringLiteral("roots")).toArray()) {
        if (root.isString())
            entry.allowedRoots.append(root.toString());
    }
    // Descriptive members are read leniently: a missing size becomes 0 and an unreadable time an
    // invalid QDateTime, without rejecting the line.
    entry.sizeBytes = qint64(object.value(QStringLiteral("size")).toDouble());
    entry.time =
        QDateTime::fromString(object.value(QStringLiteral("time")).toString(), Qt::ISODate);
    if (entry.kind == Entry::Kind::Removed)
        return entry;

    // From here on the entry is a trashed one, and the checks are strict: a line without both
    // paths and a complete identity is rejected.
    const std::optional<QByteArray> inTrash = decoded(object.value(QStringLiteral("inTrash64")));
    if (!inTrash || inTrash->isEmpty() || entry.originalPath.isEmpty())
        return std::nullopt;
    entry.location.path = *inTrash;
    if (object.contains(QStringLiteral("trashFolder64"))) {
        const std::optional<QByteArray> folder =
            decoded(object.value(QStringLiteral("trashFolder64")));
        if (!folder)
            return std::nullopt;
        entry.location.trashFolder = *folder;
    }
    bool deviceOk = false;
    bool inodeOk = false;
    // A missing member or a JSON number yields an empty string here, which fails the conversion
    // and clears the flag.
    entry.identity.device =
        object.value(QStringLiteral("device")).toString().toULongLong(&deviceOk);
    entry.identity.inode = object.value(QStringLiteral("inode")).toString().toULongLong(&inodeOk);
    entry.identity.type = object.value(QStringLiteral("type")).toString();
    if (!deviceOk || !inodeOk || entry.identity.type.isEmpty())
        return std::nullopt;
    return entry;
}

CleanRecord::Record CleanRecord::read(const QString &filePath) {
    Record record;
    record.filePath = filePath;
    // A name outside the pattern gives id 0, and the file is still read.
    record.id = idOfFileName(QFileInfo(filePath).fileName()).value_or(0);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return record;
    // Content past the limit is ignored; a line cut off there counts as unreadable.
    const QByteArray content = file.read(kLargestFile);
    for (const QByteArray &line : content.split('\n')) {
        // The line feed after the last entry leaves an empty piece, which must not count as
        // damage.
        if (line.trimmed().isEmpty())
            continue;
        if (std::optional<Entry> entry = fromJsonLine(line))
            record.entries.append(std::move(*entry));
        else
            ++record.unreadableLines;
    }
    return record;
}

QList<CleanRecord::Record> CleanRecord::readAll(const QString &folder) {
    QList<std::pair<int, QString>> files;
    // The wildcard is only a first filter: "clean-old.jsonl" passes it and is dropped by
    // idOfFileName() below.
    const QStringList names =
        QDir(folder).entryList({QStringLiteral("clean-*.jsonl")}, QDir::Files);
    for (const QString &name : names) {
        if (const std::optional<int> id = idOfFileName(name))
            files.append({*id, folder + QLatin1Char('/') + name});
    }
    // Pairs compare by number first, so clean-9 comes before clean-10, which sorting by name would
    // reverse. Equal ids, as in clean-1 and clean-01, fall back to the path.
    std::sort(files.begin(), files.end());
    QList<Record> records;
    for (const auto &[id, path] : std::as_const(files))
        records.append(read(path));
    return records;
}

std::optional<int> CleanRecord::idOfFileName(const QString &fileName) {
    // Nine digits at most keep the value within an int: 999999999 fits, so toInt() cannot
    // overflow.
    static const QRegularExpression pattern(QStringLiteral("^clean-([0-9]{1,9})\\.jsonl$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

// Writes no leading zeros: 7 gives "clean-7.jsonl", which idOfFileName() turns back into 7.
QString CleanRecord::fileNameOfId(int id) {
    return QStringLiteral("clean-") + QString::number(id) + QStringLiteral(".jsonl");
}
