#pragma once

#include <QString>

// The cleanup log: one append-only UTF-8 line per removal outcome,
// "[" + ISO 8601 UTC time + "] " + message + line feed.
namespace Logger {

// "cleanup.log" in the platform's log folder. Reading it makes sure the
// folder exists (errors ignored); it never creates the file.
QString logPath();

// Appends one line, the message written as escaped() gives it, so every
// entry stays one line and no control character reaches the file.
// The log is only ever appended to: a file that exists but cannot be opened
// for appending keeps its content and the line is dropped.
// Failures are silent. Callable from any thread; the cleaner writes from its
// worker, one line at a time.
void log(const QString &message);

// `message` with every character that could break a line, or that a
// terminal would act on, written as visible text: a backslash as "\\", a
// line feed, carriage return and tab as "\n", "\r", "\t", and every other
// control character (C0, DEL, C1 with NEL, the line and paragraph
// separators U+2028 and U+2029, the bidirectional controls) as "\u" and
// four hexadecimal digits. Reversible: unescaped() gives the message back.
QString escaped(const QString &message);

// The message that escaped() turned into `text`.
QString unescaped(const QString &text);

} // namespace Logger
