#include "platform/Platform.h"

#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>

#include <mutex>

namespace {

std::unique_ptr<Platform> makeNative()
{
    // The one place that asks which system runs.
    if (QSysInfo::productType() == QLatin1String("macos"))
        return std::make_unique<MacPlatform>();
    return std::make_unique<LinuxPlatform>();
}

std::mutex currentMutex;
std::unique_ptr<Platform> currentPlatform;

std::unique_ptr<QSettings> preferences()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Sweepwell"), QStringLiteral("Sweepwell"));
}

} // namespace

Platform &Platform::current()
{
    std::lock_guard lock(currentMutex);
    if (!currentPlatform)
        currentPlatform = makeNative();
    return *currentPlatform;
}

void Platform::setCurrent(std::unique_ptr<Platform> platform)
{
    std::lock_guard lock(currentMutex);
    currentPlatform = std::move(platform);
}

QString Platform::homeDirectory() const
{
    QString home = QDir::homePath();
    while (home.size() > 1 && home.endsWith(QLatin1Char('/')))
        home.chop(1);
    return home;
}

QString Platform::normalisedPath(const QString &path) const
{
    // Resolve the longest existing prefix, then append what does not exist
    // yet: a path that names nothing is still judged by where it would be.
    QString clean = QDir::cleanPath(path);
    if (clean.isEmpty())
        return clean;
    QString existing = clean;
    QString rest;
    while (!existing.isEmpty() && existing != QLatin1String("/") &&
           !QFileInfo(existing).exists() && !QFileInfo(existing).isSymLink()) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        rest = existing.mid(slash + 1) + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = slash <= 0 ? QStringLiteral("/") : existing.left(slash);
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        resolved = existing;
    if (!rest.isEmpty())
        resolved = QDir::cleanPath(resolved + QLatin1Char('/') + rest);
    return resolved;
}

QVariant Platform::preference(const QString &key) const
{
    return preferences()->value(key);
}

void Platform::setPreference(const QString &key, const QVariant &value) const
{
    const std::unique_ptr<QSettings> settings = preferences();
    settings->setValue(key, value);
    settings->sync();
}
