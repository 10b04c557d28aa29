#pragma once

#include <QString>

// The du tool: the reference for the in-program measurement and its fallback.

// The same figure taken from the du tool (Platform tools' du, `du -sk`): 0
// when nothing exists at `path`, when du cannot be started, exits non-zero
// or prints something unreadable. The reference for the in-program
// measurement, and its fallback when a tree is beyond its limits.
qint64 diskUsageBytesWithDu(const QString &path);

// Parses du -sk output: the first field, in units of 1024 bytes. 0 when the
// output does not hold a number there.
qint64 parseDuKilobytes(const QString &output);
