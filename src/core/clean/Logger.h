#pragma once

#include <QString>

// The cleanup log: one append-only UTF-8 line per removal outcome,
// "[" + ISO 8601 UTC time + "] " + message + line feed.
namespace Logger {

// "cleanup.log" in the platform's log folder. Reading it makes sure the
// folder exists (errors ignored); it never creates the file.
QString logPath();

// Appends one line. A line feed or carriage return inside the message is
// written as the two characters "\n" or "\r", so every entry stays one line.
// The log is only ever appended to: a file that exists but cannot be opened
// for appending keeps its content and the line is dropped.
// Failures are silent. Callable from any thread; the cleaner writes from its
// worker, one line at a time.
void log(const QString &message);

} // namespace Logger
