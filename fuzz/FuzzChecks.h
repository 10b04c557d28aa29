#pragma once

#include <QByteArray>
#include <QString>

// One check per reader of outside data. A check runs one input through the
// reader exactly as the program would (tool output decoded as UTF-8, property
// lists as raw bytes, paths as text) and tests what the reader promises about
// its result. It returns why a promise broke, or an empty text.
//
// The fuzz targets (FuzzTarget.cpp) call them under libFuzzer and abort on a
// broken promise; the reliability tests replay every seed and regression
// input through them in the ordinary and the sanitizer builds.
namespace FuzzChecks {

using Check = QString (*)(const QByteArray &input);

// A device backup's Info.plist (BackupInfo).
QString backupPropertyList(const QByteArray &input);
// `simctl list devices -j` and `simctl runtime list -j` output.
QString simctlJson(const QByteArray &input);
// `tmutil listlocalsnapshots /` output.
QString snapshotListing(const QByteArray &input);
// `xcrun simctl list devices unavailable` output.
QString deviceListing(const QByteArray &input);
// `du -sk` output.
QString duOutput(const QByteArray &input);
// `snap list --all` output.
QString snapListing(const QByteArray &input);
// `docker system df` output.
QString dockerSystemDf(const QByteArray &input);
// `flatpak list` and `flatpak pin` output and a Flatpak metadata file, all
// from the same input.
QString flatpakListing(const QByteArray &input);
// A path text for Platform::normalisedPath and PathSafety::isSafeToDelete,
// taken inside a fixed tree of folders and links (PathSandbox) unless it is
// absolute.
QString pathNormaliser(const QByteArray &input);

} // namespace FuzzChecks
