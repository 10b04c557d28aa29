/*
 * Maps each cleanup category to a function that lists its candidate paths, and turns measured
 * candidates into items. The constructor only stores the functions; the disk is read when a caller
 * runs one, so each call sees the folders as they are then. The caller measures the returned paths
 * and passes them with their sizes to items(), where the two lists are matched by position.
 */
#include "BenchCatalogue.h"

#include "platform/FileSystem.h"
#include "platform/Platform.h"

#include <QDir>

#include <algorithm>
#include <utility>

namespace {

// The returned function owns its copy of the path, so it can be called long after the
// constructor's locals are gone.
std::function<QStringList()> childrenOf(QString folder) {
    return [folder = std::move(folder)] { return immediateChildren(folder); };
}

} // namespace

BenchCatalogue::BenchCatalogue(QString home, QString temporary) {
    const QString h = std::move(home);
    const QString library = h + QStringLiteral("/Library");
    const QString xcode = library + QStringLiteral("/Developer/Xcode");
    const QString photos = h + QStringLiteral("/Pictures/Photos Library.photoslibrary/resources");

    m_categories = {
        {QStringLiteral("user-caches"), childrenOf(library + QStringLiteral("/Caches"))},
        {QStringLiteral("sandboxed-caches"),
         [library] {
             // One candidate per container: the caches folder as a whole, not its children.
             // Containers without one are left out.
             QStringList found;
             for (const QString &container :
                  immediateChildren(library + QStringLiteral("/Containers"))) {
                 const QString caches = container + QStringLiteral("/Data/Library/Caches");
                 if (fileExists(caches))
                     found.append(caches);
             }
             return found;
         }},
        {QStringLiteral("user-logs"),
         [library] {
             QStringList found = immediateChildren(library + QStringLiteral("/Logs"));
             // DiagnosticReports lies inside Logs but is a category of its own below; left in, its
             // files would be offered twice.
             found.removeIf([](const QString &path) {
                 return path.endsWith(QLatin1String("/DiagnosticReports"));
             });
             return found;
         }},
        {QStringLiteral("diagnostic-reports"),
         childrenOf(library + QStringLiteral("/Logs/DiagnosticReports"))},
        {QStringLiteral("temp-files"), childrenOf(std::move(temporary))},
        {QStringLiteral("dev-tool-caches"),
         [h] {
             // A tool that is not installed has no folder and adds nothing.
             QStringList found;
             for (const char *suffix : {"/.npm", "/.cache", "/.cargo/registry/cache",
                                        "/go/pkg/mod/cache/download", "/.gradle/caches"}) {
                 // The scan offers what each tool folder holds, not the
                 // folder itself (a folder that is a permitted root could
                 // never be removed as a whole).
                 const QString path = h + QLatin1String(suffix);
                 if (fileExists(path))
                     found += immediateChildren(path);
             }
             return found;
         }},
        {QStringLiteral("xcode-derived-data"), childrenOf(xcode + QStringLiteral("/DerivedData"))},
        {QStringLiteral("simulator-caches"),
         childrenOf(library + QStringLiteral("/Developer/CoreSimulator/Caches"))},
        {QStringLiteral("trash-folders"),
         [] {
             // The platform's home Trash: ~/.Trash on a Mac, the freedesktop
             // home trash on Linux (where the generated ~/.Trash is just a
             // folder nobody scans).
             QStringList found;
             QStringList candidates{Platform::current().homeTrashDirectory()};
             // Hidden and system entries are asked for because AllEntries alone leaves them out.
             // Where /Volumes does not exist the list is empty and only the home Trash remains as
             // a candidate.
             for (const QString &volume : QDir(QStringLiteral("/Volumes"))
                                              .entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
                 candidates.append(QStringLiteral("/Volumes/") + volume +
                                   QStringLiteral("/.Trashes"));
             for (const QString &candidate : candidates) {
                 if (fileExists(candidate))
                     found.append(candidate);
             }
             return found;
         },
         false},
        {QStringLiteral("system-caches-admin"), childrenOf(QStringLiteral("/Library/Caches"))},
        {QStringLiteral("device-support"),
         [xcode] {
             QStringList found;
             // Each name gives one folder, such as "iOS DeviceSupport"; its children, one per
             // system version, are the candidates of a single category.
             for (const char *platform : {"iOS", "watchOS", "tvOS", "xrOS"})
                 found += immediateChildren(xcode + QLatin1Char('/') + QLatin1String(platform) +
                                            QStringLiteral(" DeviceSupport"));
             return found;
         }},
        {QStringLiteral("iphone-backups"),
         childrenOf(library + QStringLiteral("/Application Support/MobileSync/Backup"))},
        {QStringLiteral("photos-caches"), childrenOf(photos + QStringLiteral("/caches"))},
        {QStringLiteral("photos-proxies"), childrenOf(photos + QStringLiteral("/proxies"))},
        {QStringLiteral("docker-vms"),
         childrenOf(library + QStringLiteral("/Containers/com.docker.docker/Data/vms"))},
    };
}

QList<CleanupItem> BenchCatalogue::items(const QStringList &candidates, const QList<qint64> &sizes,
                                         bool sizeOrder) {
    QList<CleanupItem> found;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        // value() gives 0 for an index past the end, so a candidate without a measured size is
        // dropped like an empty one, and at() below is reached only with a valid index.
        if (sizes.value(i) <= 0)
            continue;
        found.append({candidates.at(i), lastPathComponent(candidates.at(i)), candidates.at(i),
                      sizes.at(i), CleanupActions::Trash{}, true});
    }
    if (sizeOrder) {
        // Stable, so items of equal size keep the order of their candidates and repeated runs list
        // them alike.
        std::stable_sort(
            found.begin(), found.end(),
            [](const CleanupItem &a, const CleanupItem &b) { return a.sizeBytes > b.sizeBytes; });
    }
    return found;
}
