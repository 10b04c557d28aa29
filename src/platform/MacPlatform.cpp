#include "platform/MacPlatform.h"

#include "platform/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString MacPlatform::temporaryDirectory() const {
    // The per-user temporary folder; launchd hands it to every process in
    // TMPDIR, with a trailing separator.
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return tmp.isEmpty() ? QDir::tempPath() + QLatin1Char('/') : tmp;
}

QString MacPlatform::homeTrashDirectory() const {
    return homeDirectory() + QStringLiteral("/.Trash");
}

QString MacPlatform::normalisedPath(const QString &path) const {
    return withoutPrivatePrefix(Platform::normalisedPath(path), [this](const QString &shorter) {
        return Platform::normalisedPath(shorter);
    });
}

QString MacPlatform::withoutPrivatePrefix(const QString &resolved,
                                          const std::function<QString(const QString &)> &resolve) {
    // /var, /tmp and /etc are links into /private; the shorter spelling is
    // the one the system reports, so that is the one compared. It is used
    // only when it leads to the same place: a /foo of its own is not
    // /private/foo.
    static const QString prefix = QStringLiteral("/private/");
    if (!resolved.startsWith(prefix))
        return resolved;
    const QString shorter = resolved.mid(prefix.size() - 1);
    return resolve(shorter) == resolved ? shorter : resolved;
}

TrashMove MacPlatform::moveToTrash(const QString &path) const {
    // On macOS QFile::moveToTrash is the file manager's trashItemAtURL, which
    // moves the item itself (a link as a link) into the Trash of its volume;
    // the file then names the resulting item.
    QFile file(path);
    if (file.moveToTrash())
        return TrashMove::moved({{}, QFile::encodeName(file.fileName())});
    return Outcome::failure(file.errorString());
}

Outcome MacPlatform::emptyTrash() const {
    const ProcessOutput result = runShellCapturingStderr(
        tools().osascript,
        {QStringLiteral("-e"), QStringLiteral("tell application \"Finder\" to empty trash")});
    if (result.status == 0)
        return Outcome::success();
    return Outcome::failure(result.standardError.trimmed());
}

QString MacPlatform::logDirectory() const {
    return homeDirectory() + QStringLiteral("/Library/Logs/Sweepwell");
}

QStringList MacPlatform::adminScript(const QString &command) {
    // The argument never becomes script text: it reaches the script as a
    // value in argv, so no name (line breaks, quotes, backslashes, any
    // Unicode form) can change how the script reads. "quoted form of" makes
    // it one shell word. The last item is taken so the path is found
    // whether or not osascript hands the "--" before it on to the script.
    return {QStringLiteral("on run argv"),
            QStringLiteral("do shell script \"") + command +
                QStringLiteral(" \" & quoted form of (item -1 of argv) with administrator "
                               "privileges"),
            QStringLiteral("end run")};
}

Platform::AdminInvocation MacPlatform::adminInvocation(const QString &command,
                                                       const QString &argument) const {
    QStringList arguments;
    for (const QString &line : adminScript(command))
        arguments << QStringLiteral("-e") << line;
    // "--" ends osascript's own options, so an argument that begins with a
    // dash is passed on to the script.
    arguments << QStringLiteral("--") << argument;
    return {tools().osascript, arguments};
}

bool MacPlatform::probeFullDiskAccess() const {
    // Only a process with Full Disk Access may open the privacy database.
    // Nothing is read; the handle is closed at once.
    QFile probe(tools().fullDiskAccessProbeFile);
    if (!probe.open(QIODevice::ReadOnly))
        return false;
    probe.close();
    return true;
}

void MacPlatform::openFullDiskAccessSettings() const {
    (void)openAddress(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
}

Outcome MacPlatform::revealInFileBrowser(const QString &path) const {
    return runOpener(tools().macOpen, {QStringLiteral("-R"), path});
}

Outcome MacPlatform::openAddress(const QString &address) const {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return Outcome::failure(QStringLiteral("not a valid address: ") + address);
    return runOpener(tools().macOpen, {address});
}
