#pragma once

#include <QByteArray>

// trash-cli, a real freedesktop.org Trash client, run as a child process that
// inherits the test's environment (so it looks at the temporary home's
// trash and at the top-folder trashes of the real mounts).
namespace TrashCli {

// trash-list's standard output: one "<date> <original path>" line per item.
QByteArray list();

// How many entries trash-list shows for the original path `path`.
int timesListed(const QByteArray &path);

// Runs trash-restore for the items whose original path begins with `path`,
// from the item's folder, answering its question with `index`. Whether it
// ran and ended with status 0 (a failure is also reported to the test).
// trash-restore also ends with 0 when it finds nothing: callers check that
// the item is back.
bool restore(const QByteArray &path, int index);

} // namespace TrashCli
