#pragma once

#include "core/ledger/DiskRecord.h"
#include "core/model/AppPhase.h"
#include "core/model/CleanupCategory.h"
#include "core/model/CleanupResult.h"

#include <QList>
#include <QObject>

#include <memory>
#include <vector>

// The program's single state: which screen is shown, the categories and
// their finds, the Full Disk Access flag, the last clean's results and the
// confirmation sheet's two acknowledgements. It runs the flow: scan, review,
// clean.
//
// Lives on the interface thread; every member is called there. changed() is
// emitted after any property changes and whenever a category changes, so a
// view that shows a total follows every selection.
class AppState final : public QObject {
    Q_OBJECT

public:
    // The shipped program's state, built from the full catalogue.
    explicit AppState(QObject *parent = nullptr);
    // A state over the given categories, in the given order.
    explicit AppState(std::vector<std::unique_ptr<CleanupCategory>> categories,
                      QObject *parent = nullptr);
    ~AppState() override;

    const AppPhase &phase() const { return m_phase; }
    void setPhase(AppPhase phase);

    // Fixed for the life of the state; the objects are never replaced.
    const QList<CleanupCategory *> &categories() const { return m_categoryList; }

    bool fullDiskAccessGranted() const { return m_fullDiskAccessGranted; }
    void setFullDiskAccessGranted(bool granted);

    const QList<CleanupResult> &lastResults() const { return m_lastResults; }
    // The disks' own figures at the end of the last scan and around the last
    // clean, measured on a background worker before the phase moves on.
    const DiskRecord &disks() const { return m_disks; }

    bool advancedAcknowledged() const { return m_advancedAcknowledged; }
    void setAdvancedAcknowledged(bool acknowledged);
    bool responsibilityAcknowledged() const { return m_responsibilityAcknowledged; }
    void setResponsibilityAcknowledged(bool acknowledged);

    // Computed on every read from the current categories.
    qint64 totalFoundSize() const;
    qint64 totalSelectedSize() const;
    int totalSelectedCount() const;
    QList<CleanupCategory *> categoriesWithSelections() const;
    QList<CleanupCategory *> nonSafeSelections() const;

    // Empties every category and starts scanning them all; returns at once.
    void startScan();
    // Moves to the confirmation step when something is selected; otherwise
    // does nothing at all.
    void requestClean();
    // Starts removing every selected item; returns at once.
    void performClean();

Q_SIGNALS:
    void phaseChanged();
    // Any property of the state or of one of its categories changed.
    void changed();

private:
    void finishClean(const QList<CleanupResult> &results);

    AppPhase m_phase;
    std::vector<std::unique_ptr<CleanupCategory>> m_categories;
    QList<CleanupCategory *> m_categoryList;
    bool m_fullDiskAccessGranted = false;
    QList<CleanupResult> m_lastResults;
    DiskRecord m_disks;
    bool m_advancedAcknowledged = false;
    bool m_responsibilityAcknowledged = false;
};
