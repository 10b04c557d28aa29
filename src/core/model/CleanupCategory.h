#pragma once

#include "core/model/CleanupItem.h"
#include "core/model/RiskTier.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One kind of data the program knows, with its explanations, permitted
// folders, scan routine and the user's current finds and selection.
//
// The fixed fields never change after construction. The four observable
// fields (items, selectedIDs, isExpanded, scanError) live on the interface
// thread: read and write them there only. Each setter emits its own signal and
// then changed(), after the new value is in place.
class CleanupCategory final : public QObject {
    Q_OBJECT

public:
    // Finds and measures the category's items. Synchronous, may block for a
    // long time, runs on a background worker, never reports errors.
    using ScanRoutine = std::function<QList<CleanupItem>()>;
    using ManualAction = std::function<void()>;

    CleanupCategory(QString id, QString name, QString icon, RiskTier tier, QString shortDescription,
                    QString whatItIs, QString whyThisTier, QString ifYouDeleteIt,
                    QStringList allowedRoots, ScanRoutine scan, bool isManualOnly = false,
                    std::optional<QString> manualInstructions = {},
                    std::optional<QString> manualButtonTitle = {}, ManualAction manualAction = {},
                    QObject *parent = nullptr);

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &icon() const { return m_icon; }
    RiskTier tier() const { return m_tier; }
    const QString &shortDescription() const { return m_shortDescription; }
    const QString &whatItIs() const { return m_whatItIs; }
    const QString &whyThisTier() const { return m_whyThisTier; }
    const QString &ifYouDeleteIt() const { return m_ifYouDeleteIt; }
    const QStringList &allowedRoots() const { return m_allowedRoots; }
    // Safe to call from any thread: the routine is fixed at construction.
    const ScanRoutine &scan() const { return m_scan; }
    bool isManualOnly() const { return m_isManualOnly; }
    const std::optional<QString> &manualInstructions() const { return m_manualInstructions; }
    const std::optional<QString> &manualButtonTitle() const { return m_manualButtonTitle; }
    const ManualAction &manualAction() const { return m_manualAction; }

    const QList<CleanupItem> &items() const { return m_items; }
    void setItems(QList<CleanupItem> items);
    const QSet<QString> &selectedIDs() const { return m_selectedIDs; }
    void setSelectedIDs(QSet<QString> ids);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    const std::optional<QString> &scanError() const { return m_scanError; }
    void setScanError(std::optional<QString> error);

    // Computed on every read from the current items and selection. The
    // selection holds only ids of current items (every new list of items
    // comes with a new selection), so an empty or a full selection is read
    // without looking up each item.
    qint64 totalSize() const;
    QList<CleanupItem> selectedItems() const;
    qint64 selectedSize() const;
    qsizetype selectedCount() const;
    bool allSelected() const;

    // Selects every item (actionable or not), or clears the selection when
    // everything is selected already; one assignment either way.
    void toggleSelectAll();

Q_SIGNALS:
    void itemsChanged();
    void selectedIDsChanged();
    void expandedChanged();
    void scanErrorChanged();
    // Emitted after any of the four observable fields changed.
    void changed();

private:
    const QString m_id;
    const QString m_name;
    const QString m_icon;
    const RiskTier m_tier;
    const QString m_shortDescription;
    const QString m_whatItIs;
    const QString m_whyThisTier;
    const QString m_ifYouDeleteIt;
    const QStringList m_allowedRoots;
    const ScanRoutine m_scan;
    const bool m_isManualOnly;
    const std::optional<QString> m_manualInstructions;
    const std::optional<QString> m_manualButtonTitle;
    const ManualAction m_manualAction;

    QList<CleanupItem> m_items;
    QSet<QString> m_selectedIDs;
    bool m_isExpanded = false;
    std::optional<QString> m_scanError;
};
