#pragma once

#include <QDateTime>
#include <QString>

namespace Formatting {

// A short size text in decimal units, as file sizes are shown on a Mac:
// "Zero KB", "1 byte", "999 bytes", "1 KB", "1.5 MB", "1.23 GB".
QString byteCount(qint64 bytes);

// UTC, whole seconds, suffix Z: "2025-03-01T14:05:09Z".
QString iso8601(const QDateTime &moment);

// The medium date style of the user's locale, no time: "Mar 1, 2025" in US
// English.
QString mediumDate(const QDateTime &moment);

} // namespace Formatting
