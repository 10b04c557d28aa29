#include "platform/MacPlatform.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString MacPlatform::temporaryDirectory() const
{
    // The per-user temporary folder; launchd hands it to every process in
    // TMPDIR, with a trailing separator.
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return tmp.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : tmp;
}

QString MacPlatform::homeTrashDirectory() const
{
    return homeDirectory() + QStringLiteral("/.Trash");
}

QString MacPlatform::normalisedPath(const QString &path) const
{
    // /var, /tmp and /etc are links into /private; the shorter spelling is
    // the one the system reports, so that is the one compared.
    QString resolved = Platform::normalisedPath(path);
    static const QString prefix = QStringLiteral("/private/");
    if (resolved.startsWith(prefix)) {
        const QString shorter = resolved.mid(prefix.size() - 1);
        if (QFileInfo::exists(shorter) || QFileInfo(shorter).isSymLink())
            return shorter;
    }
    return resolved;
}

Outcome MacPlatform::moveToTrash(const QString &path) const
{
    // On macOS QFile::moveToTrash is the file manager's trashItemAtURL, which
    // moves the item itself (a link as a link) into the Trash of its volume.
    QFile file(path);
    if (file.moveToTrash())
        return Outcome::success();
    return Outcome::failure(file.errorString());
}

Outcome MacPlatform::emptyTrash() const
{
    const ProcessOutput result = runShellCapturingStderr(
        tools().osascript,
        {QStringLiteral("-e"), QStringLiteral("tell application \"Finder\" to empty trash")});
    if (result.status == 0)
        return Outcome::success();
    return Outcome::failure(result.standardError.trimmed());
}

QString MacPlatform::logDirectory() const
{
    return homeDirectory() + QStringLiteral("/Library/Logs/Sweepwell");
}

QString MacPlatform::adminScript(const QString &command, const QString &argument)
{
    // Backslashes first, then quotes: the backslashes added for the quotes
    // must not be doubled again.
    QString escaped = argument;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("do shell script \"") + command +
           QStringLiteral(" \" & quoted form of \"") + escaped +
           QStringLiteral("\" with administrator privileges");
}

Platform::AdminInvocation MacPlatform::adminInvocation(const QString &command,
                                                       const QString &argument) const
{
    return {tools().osascript, {QStringLiteral("-e"), adminScript(command, argument)}};
}

bool MacPlatform::probeFullDiskAccess() const
{
    // Only a process with Full Disk Access may open the privacy database.
    // Nothing is read; the handle is closed at once.
    QFile probe(tools().fullDiskAccessProbeFile);
    if (!probe.open(QIODevice::ReadOnly))
        return false;
    probe.close();
    return true;
}

void MacPlatform::openFullDiskAccessSettings() const
{
    openAddress(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
}

void MacPlatform::revealInFileBrowser(const QString &path) const
{
    QProcess::startDetached(tools().macOpen, {QStringLiteral("-R"), path});
}

void MacPlatform::openAddress(const QString &address) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return;
    QProcess::startDetached(tools().macOpen, {address});
}
