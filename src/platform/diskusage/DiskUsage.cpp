/*
 * Measures trees by adding a TreeMeasurement for each existing path to a DiskUsageWalker, running
 * it, then reading what each tree holds. A tree that ends in NeedsTool is measured again with du
 * instead. Walkers from all calls share one helper pool that lives as long as the process.
 */
#include "platform/diskusage/DiskUsage.h"

#include "platform/diskusage/DiskUsageWalker.h"
#include "platform/diskusage/DuTool.h"
#include "platform/diskusage/TreeMeasurement.h"
#include "platform/FileSystem.h"

#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Call only after the walker has run, because the tree's state decides which figure counts.
qint64 result(const TreeMeasurement &tree, const QString &path) {
    if (tree.state() == TreeMeasurement::State::NeedsTool)
        return diskUsageBytesWithDu(path);
    return tree.bytes();
}

} // namespace

qint64 DiskUsage::measure(const QString &path) {
    if (!fileExists(path))
        return 0;
    TreeMeasurement tree(QFile::encodeName(path));
    DiskUsageWalker walker(helperPool());
    walker.add(tree);
    walker.run();
    return result(tree, path);
}

QList<qint64> DiskUsage::measureEach(const QStringList &paths) {
    // A slot left null marks a path that doesn't exist; it becomes 0 below, so sizes stay aligned
    // with paths.
    std::vector<std::unique_ptr<TreeMeasurement>> trees(paths.size());
    DiskUsageWalker walker(helperPool());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!fileExists(paths.at(i)))
            continue;
        trees[i] = std::make_unique<TreeMeasurement>(QFile::encodeName(paths.at(i)));
        walker.add(*trees[i]);
    }
    walker.run();
    QList<qint64> sizes;
    sizes.reserve(paths.size());
    for (qsizetype i = 0; i < paths.size(); ++i)
        sizes.append(trees[i] ? result(*trees[i], paths.at(i)) : 0);
    return sizes;
}

QThreadPool &DiskUsage::helperPool() {
    // Never destroyed: helpers may still be parked when the program exits.
    static QThreadPool *pool = [] {
        auto *p = new QThreadPool;
        // At least two threads, even where idealThreadCount() reports 1.
        p->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return p;
    }();
    return *pool;
}

qint64 diskUsageBytes(const QString &path) {
    return DiskUsage::measure(path);
}

QList<qint64> diskUsageBytesOfEach(const QStringList &paths) {
    return DiskUsage::measureEach(paths);
}
