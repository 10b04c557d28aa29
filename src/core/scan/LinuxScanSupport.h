#pragma once

#include "core/model/CleanupAction.h"
#include "core/model/CleanupItem.h"
#include "core/scan/ScanHelpers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

#include <optional>

// What the Linux scan routines share: the status of a path, the children of
// a folder as candidates, and measuring the candidates that hold any file.
namespace LinuxScanSupport {

// The status of `path` itself (a link is not followed); none when it is gone.
std::optional<struct stat> statusOf(const QString &path);
bool isRegularFile(const QString &path);

// Measured items of the candidates that hold any file, in size order.
QList<CleanupItem> measuredWithFiles(const QList<ScanHelpers::Candidate> &candidates,
                                     const CleanupAction &action);

// Every child of `folder` that stays inside it, named by its last component,
// except the names in `except`.
QList<ScanHelpers::Candidate> childrenOf(const QString &folder, const QStringList &except = {});

// `path` with the home folder written as "~".
QString withTilde(const QString &path, const QString &home);

// The sum of the measured sizes of `files`.
qint64 totalSize(const QStringList &files);

} // namespace LinuxScanSupport
