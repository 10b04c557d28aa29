#include "platform/Platform.h"

#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "platform/trash/FreedesktopTrash.h"
#include "platform/trash/TrashEntries.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::unique_ptr<Platform> makeNative() {
    // The one place that asks which system runs.
    if (QSysInfo::productType() == QLatin1String("macos"))
        return std::make_unique<MacPlatform>();
    return std::make_unique<LinuxPlatform>();
}

std::mutex currentMutex;
std::unique_ptr<Platform> currentPlatform;

std::unique_ptr<QSettings> preferences() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Sweepwell"), QStringLiteral("Sweepwell"));
}

} // namespace

Platform &Platform::current() {
    std::lock_guard lock(currentMutex);
    if (!currentPlatform)
        currentPlatform = makeNative();
    return *currentPlatform;
}

void Platform::setCurrent(std::unique_ptr<Platform> platform) {
    std::lock_guard lock(currentMutex);
    currentPlatform = std::move(platform);
}

QString Platform::homeDirectory() const {
    QString home = QDir::homePath();
    while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    return home;
}

QString Platform::normalisedPath(const QString &path) const {
    // Resolved component by component, the way the kernel walks a path: a
    // ".." after a symbolic link leaves the link's target, not the folder
    // that holds the link. Cleaning the text first would judge a different
    // item from the one a removal would reach. A component that names
    // nothing is kept as written, so a path to nothing is still judged by
    // where it would be.
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;

    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QStringList resolved;
    int linksFollowed = 0;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name == QLatin1String("."))
            continue;
        if (name == QLatin1String("..")) {
            if (!resolved.isEmpty())
                resolved.removeLast();
            continue;
        }
        resolved.append(name);
        const QByteArray current =
            QFile::encodeName(QLatin1Char('/') + resolved.join(QLatin1Char('/')));
        struct stat status {};
        if (::lstat(current.constData(), &status) != 0) {
            // Nothing there: the rest is taken as written. A folder that may
            // not be searched could hide a link, and a removal with more
            // rights than ours would follow it: such a path has no form.
            if (errno == ENOENT || errno == ENOTDIR)
                continue;
            return {};
        }
        if (!S_ISLNK(status.st_mode))
            continue;
        // As many links as the kernel itself follows; a loop has no
        // normalised form.
        if (++linksFollowed > 40)
            return {};
        QByteArray target(PATH_MAX + 1, '\0');
        const ssize_t length = ::readlink(current.constData(), target.data(), target.size());
        if (length < 0 || length >= target.size())
            return {};
        target.truncate(length);
        // A target that is not valid UTF-8 cannot be held in a QString: its
        // decoded text names another entry (or nothing), so the path judged
        // would not be the one a removal reaches. Such a path has no form.
        QStringDecoder strictUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decodedTarget = strictUtf8.decode(target);
        if (strictUtf8.hasError())
            return {};
        resolved.removeLast();
        if (target.startsWith('/'))
            resolved.clear();
        pending = QFile::decodeName(target).split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return QLatin1Char('/') + resolved.join(QLatin1Char('/'));
}

Platform::AdminInvocation Platform::adminToolInvocation(const QString &,
                                                        const QStringList &) const {
    return {};
}

QVariant Platform::preference(const QString &key) const {
    return preferences()->value(key);
}

void Platform::setPreference(const QString &key, const QVariant &value) const {
    const std::unique_ptr<QSettings> settings = preferences();
    settings->setValue(key, value);
    settings->sync();
}

Outcome Platform::runOpener(const QString &program, const QStringList &arguments) {
    // Openers answer within a moment; this one is waited for so that its
    // verdict can be reported.
    constexpr int answerMs = 2000;
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(answerMs)) {
        const QString message = program + QStringLiteral(": ") + process->errorString();
        delete process;
        return Outcome::failure(message);
    }
    if (!process->waitForFinished(answerMs)) {
        // The handler runs in the opener's process: leave it be, and let
        // the object go once it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return Outcome::success();
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int status = process->exitCode();
    delete process;
    if (ok)
        return Outcome::success();
    return Outcome::failure(program + QStringLiteral(" ended with status ") +
                            QString::number(status));
}

TrashEmptying Platform::emptyTrashFolder(int folder, const QString &path, TrashLayout layout,
                                         const QList<TrashEntry> &entries) const {
    const QByteArray raw = QFile::encodeName(path);
    if (layout == TrashLayout::Freedesktop)
        return FreedesktopTrash::removeEntries(folder, raw, entries);
    return TrashEntries::remove(folder, raw, entries);
}
