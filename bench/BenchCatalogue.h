#pragma once

#include "core/model/CleanupItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The catalogue's folder-based locations under a given home, as the
// candidates each category measures, in catalogue order: children of the app
// caches, logs (without DiagnosticReports), crash reports, temporary files,
// Xcode build data, simulator caches, system caches, Docker disks and Photos
// caches; the containers' caches folders; the developer-tool folders; the
// Trash folders; the device-support version folders; the device backups.
// The tool-based categories start processes, not measurements, and are left
// out.
//
// Used by the benchmark for the reference (one du per candidate) and, until
// the real catalogue's scanners land, for the program's scan of the same
// candidates.
class BenchCatalogue final {
public:
    struct Category {
        QString id;
        // Lists the candidates (this is part of the scan's work).
        std::function<QStringList()> candidates;
        // Whether the items are shown in size order (the Trash keeps its
        // candidates' order; Photos sorts each of its two folders alone).
        bool sizeOrder = true;
    };

    BenchCatalogue(QString home, QString temporary);

    const QList<Category> &categories() const { return m_categories; }

    // The items a folder scanner builds from measured candidates: those that
    // measure more than 0, in size order (stable) when asked.
    static QList<CleanupItem> items(const QStringList &candidates, const QList<qint64> &sizes,
                                    bool sizeOrder);

private:
    QList<Category> m_categories;
};
