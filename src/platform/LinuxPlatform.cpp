#include "platform/LinuxPlatform.h"

#include "platform/FileSystem.h"
#include "platform/XdgFolders.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

QString LinuxPlatform::temporaryDirectory() const {
    return QDir::tempPath();
}

QString LinuxPlatform::dataHome() const {
    return XdgFolders::dataHome(homeDirectory());
}

QString LinuxPlatform::stateHome() const {
    return XdgFolders::folder("XDG_STATE_HOME", homeDirectory() + QStringLiteral("/.local/state"));
}

QString LinuxPlatform::homeTrashDirectory() const {
    return dataHome() + QStringLiteral("/Trash");
}

QString LinuxPlatform::logDirectory() const {
    return stateHome() + QStringLiteral("/Sweepwell");
}

Platform::AdminInvocation LinuxPlatform::adminInvocation(const QString &command,
                                                         const QString &argument) const {
    // pkexec runs the program directly: the command's words and the argument
    // are separate arguments, and "--" keeps an argument that begins with a
    // dash from being read as an option.
    QStringList arguments = command.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    arguments << QStringLiteral("--") << argument;
    return {tools().pkexec, arguments};
}

Platform::AdminInvocation LinuxPlatform::adminToolInvocation(const QString &program,
                                                             const QStringList &arguments) const {
    // pkexec stops reading its own options at the program; every argument
    // after it reaches the program unchanged.
    return {tools().pkexec, QStringList{program} + arguments};
}

Outcome LinuxPlatform::revealInFileBrowser(const QString &path) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return Outcome::success();
    return Outcome::failure(reply.errorMessage().isEmpty()
                                ? QStringLiteral("no file manager answered")
                                : reply.errorMessage());
}

Outcome LinuxPlatform::openAddress(const QString &address) const {
    return runOpener(tools().xdgOpen, {address});
}
