#pragma once

#include <QByteArray>

// A description of the tree at `path` (raw bytes, never following a
// symbolic link) that two trees share exactly when they hold the same
// names, kinds, permission bits, modification times of files, links and
// inner folders, file contents and link targets. The top folder's own time
// is left out: taking entries out and putting them back changes it. With
// `folderTimes` false no folder's time counts (for trees whose inner
// folders also had entries taken out).
QByteArray treeSnapshot(const QByteArray &path, bool folderTimes = true);
