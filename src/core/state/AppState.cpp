#include "core/state/AppState.h"

#include "core/clean/Cleaner.h"
#include "core/ledger/DiskLedger.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/Scanner.h"
#include "core/state/CleanupReview.h"
#include "core/state/FullDiskAccess.h"
#include "core/state/Legal.h"
#include "core/threading/InterfaceThread.h"
#include "core/threading/WhenDone.h"
#include "platform/Platform.h"

#include <QPointer>
#include <QSet>

AppState::AppState(QObject *parent)
    : AppState(CategoryDefinitions::all(), parent) {}

AppState::AppState(std::vector<std::unique_ptr<CleanupCategory>> categories, QObject *parent)
    : QObject(parent)
    , m_phase(Legal::hasAcceptedCurrentTerms() ? AppPhase(Phases::Welcome{})
                                               : AppPhase(Phases::TermsGate{}))
    , m_categories(std::move(categories))
    , m_fullDiskAccessGranted(FullDiskAccess::probe()) {
    for (const auto &category : m_categories) {
        m_categoryList.append(category.get());
        // The connection ends with either object, so it never outlives the
        // state it notifies.
        connect(category.get(), &CleanupCategory::changed, this, &AppState::changed);
    }
}

AppState::~AppState() = default;

void AppState::setPhase(AppPhase phase) {
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
    Q_EMIT changed();
}

void AppState::setFullDiskAccessGranted(bool granted) {
    m_fullDiskAccessGranted = granted;
    Q_EMIT changed();
}

void AppState::setAdvancedAcknowledged(bool acknowledged) {
    m_advancedAcknowledged = acknowledged;
    Q_EMIT changed();
}

void AppState::setResponsibilityAcknowledged(bool acknowledged) {
    m_responsibilityAcknowledged = acknowledged;
    Q_EMIT changed();
}

qint64 AppState::totalFoundSize() const {
    qint64 total = 0;
    for (const CleanupCategory *category : m_categoryList)
        total += category->totalSize();
    return total;
}

qint64 AppState::totalSelectedSize() const {
    qint64 total = 0;
    for (const CleanupCategory *category : m_categoryList)
        total += category->selectedSize();
    return total;
}

int AppState::totalSelectedCount() const {
    qsizetype count = 0;
    for (const CleanupCategory *category : m_categoryList)
        count += category->selectedCount();
    return static_cast<int>(count);
}

QList<CleanupCategory *> AppState::categoriesWithSelections() const {
    return CleanupReview::review(m_categoryList).selectedCategories;
}

QList<CleanupCategory *> AppState::nonSafeSelections() const {
    return CleanupReview::review(m_categoryList).nonSafeCategories;
}

void AppState::startScan() {
    for (CleanupCategory *category : m_categoryList) {
        category->setItems({});
        category->setSelectedIDs({});
        category->setScanError(std::nullopt);
    }
    setAdvancedAcknowledged(false);
    setPhase(Phases::Scanning{QStringLiteral("Getting ready\u2026")});

    // The progress callback runs on the scan's worker and must not wait:
    // it posts the text, and does nothing once the state is gone.
    const QPointer<AppState> weak(this);
    auto onProgress = [weak](const QString &name) {
        InterfaceThread::post([weak, name] {
            if (weak)
                weak->setPhase(Phases::Scanning{QStringLiteral("Checking ") + name +
                                                QStringLiteral("\u2026")});
        });
    };
    // The disks of the home and of every find are measured before the
    // results are shown, so the results screen has its ledger at once.
    whenDone(Scanner::scan(m_categoryList, onProgress), this, [this] {
        const QStringList folders = DiskLedger::foldersToMeasure(
            Platform::current().homeDirectory(), DiskLedger::foundItems(m_categoryList));
        whenDone(DiskSnapshot::measureInBackground(folders), this,
                 [this](const DiskSnapshot &disks) {
                     m_disks.atScanEnd = disks;
                     setPhase(Phases::Results{});
                 });
    });
}

void AppState::requestClean() {
    if (totalSelectedCount() < 1)
        return;
    setResponsibilityAcknowledged(false);
    setPhase(Phases::Confirming{});
}

void AppState::performClean() {
    setPhase(Phases::Cleaning{QStringLiteral("Starting\u2026")});
    const QPointer<AppState> weak(this);
    auto onProgress = [weak](const QString &text) {
        if (weak)
            weak->setPhase(Phases::Cleaning{text});
    };
    // The same disks are measured just before and just after the clean, so
    // the done screen can hold what the clean freed against them.
    const QStringList folders = DiskLedger::foldersToMeasure(
        Platform::current().homeDirectory(), DiskLedger::selectedItems(m_categoryList));
    whenDone(DiskSnapshot::measureInBackground(folders), this,
             [this, folders, onProgress](const DiskSnapshot &before) {
                 m_disks.beforeClean = before;
                 whenDone(Cleaner::clean(m_categoryList, onProgress), this,
                          [this, folders](const QList<CleanupResult> &results) {
                              whenDone(DiskSnapshot::measureInBackground(folders), this,
                                       [this, results](const DiskSnapshot &after) {
                                           m_disks.afterClean = after;
                                           finishClean(results);
                                       });
                          });
             });
}

void AppState::finishClean(const QList<CleanupResult> &results) {
    m_lastResults = results;
    qint64 freedBytes = 0;
    int failures = 0;
    QSet<QString> removedIDs;
    for (const CleanupResult &result : results) {
        // What was removed, where that is not the scan's figure (a Trash
        // folder emptied of only part of what the scan saw in it).
        freedBytes += result.freedBytes.value_or(result.success ? result.item.sizeBytes : 0);
        if (result.success)
            removedIDs.insert(result.item.id);
        else
            ++failures;
    }
    // Every category is re-set, selected or not; a removed id is dropped
    // wherever it occurs.
    for (CleanupCategory *category : m_categoryList) {
        QList<CleanupItem> remaining = category->items();
        remaining.removeIf(
            [&removedIDs](const CleanupItem &item) { return removedIDs.contains(item.id); });
        if (remaining.size() != category->items().size())
            category->setItems(std::move(remaining));
        category->setSelectedIDs({});
    }
    setPhase(Phases::Done{freedBytes, failures});
}
