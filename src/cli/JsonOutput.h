#pragma once

#include "core/model/CleanupItem.h"
#include "core/model/RiskTier.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class CleanupCategory;

// The command line's JSON documents (schema: docs/sweepwell-cli.schema.json).
// Every document is one object with "kind" (the command), "schema_version"
// and the command's fields. Raise schemaVersion whenever a field changes
// meaning or disappears; adding a field keeps it.
namespace JsonOutput {

inline constexpr int schemaVersion = 1;

// "safe", "caution", "advanced": also the names the --tier option takes.
QString tierName(RiskTier tier);
// A stable name of each removal action ("trash", "admin-delete", …).
QString actionName(const CleanupAction &action);

// Sets `key` to the path as text. A path whose bytes are not valid UTF-8
// gets the text with U+FFFD in place of each invalid sequence, plus
// `key` + "_bytes_base64": the exact bytes, in standard base64.
void setPath(QJsonObject &object, const QString &key, const QByteArray &bytes);

QJsonObject item(const CleanupItem &item);
// The category's fixed fields; with its items and totals when `withItems`.
QJsonObject category(const CleanupCategory &category, bool withItems);

// The whole document for `kind`, indented, ending with a line feed.
QByteArray document(const QString &kind, QJsonObject body);

} // namespace JsonOutput
