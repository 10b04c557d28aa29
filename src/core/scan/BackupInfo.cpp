#include "core/scan/BackupInfo.h"

#include "platform/Formatting.h"
#include "platform/fs/FileAccess.h"

#include <QFile>

#include <plist/plist.h>

#include <memory>

namespace {

// Real backup descriptions are far smaller; the bound keeps a stray huge
// file from being read into memory whole.
constexpr qint64 maximumFileSize = 64 * 1024 * 1024;

// Property-list dates count seconds from the start of 2001, UTC.
constexpr qint64 referenceDateOffset = 978307200;

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

std::optional<QString> textValue(plist_t dictionary, const char *key) {
    const plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    // Read up to the first NUL within its length: plist_get_string_val
    // asserts that the text holds no NUL, and a corrupt file can put one
    // there (the XML reader keeps only zeros after it anyway).
    uint64_t length = 0;
    const char *value = plist_get_string_ptr(node, &length);
    if (!value || length > static_cast<uint64_t>(maximumFileSize))
        return std::nullopt;
    return QString::fromUtf8(value, static_cast<qsizetype>(qstrnlen(value, length)));
}

std::optional<QDateTime> dateValue(plist_t dictionary, const char *key) {
    const plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_DATE)
        return std::nullopt;
    int32_t seconds = 0;
    int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return QDateTime::fromMSecsSinceEpoch(
        (referenceDateOffset + seconds) * 1000 + microseconds / 1000, Qt::UTC);
}

} // namespace

BackupInfo BackupInfo::fromPropertyList(const QByteArray &data) {
    if (data.isEmpty() || data.size() > maximumFileSize)
        return {};
    plist_t parsed = nullptr;
    plist_from_memory(data.constData(), static_cast<uint32_t>(data.size()), &parsed);
    const PlistPointer root(parsed);
    if (!root || plist_get_node_type(root.get()) != PLIST_DICT)
        return {};
    return {textValue(root.get(), "Device Name"), textValue(root.get(), "Product Name"),
            dateValue(root.get(), "Last Backup Date")};
}

BackupInfo BackupInfo::fromFile(const QString &path) {
    // Not a pipe or a device: reading one could block or never end. Opened
    // without blocking and checked on the open file, so one swapped in after
    // a look is never read.
    const std::optional<QByteArray> data =
        FileAccess::readRegularFile(QFile::encodeName(path), maximumFileSize);
    return data ? fromPropertyList(*data) : BackupInfo{};
}

QString BackupInfo::label(const QString &folderName) const {
    QString text = deviceName.value_or(productName.value_or(folderName));
    if (lastBackupDate)
        text += QStringLiteral(" — ") + Formatting::mediumDate(*lastBackupDate);
    return text;
}
