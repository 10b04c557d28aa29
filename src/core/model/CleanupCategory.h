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

    // The fixed fields, named at construction:
    //   CleanupCategory(CleanupCategory::Definition{.id = …, .name = …, .tier = …, …})
    // Fields left out are empty (no scan routine, not manual-only, no manual
    // texts or action); a catalogue entry names at least its id, name, icon,
    // tier, texts, allowed roots and scan routine. Every field has a default
    // initialiser, so leaving one out is not a compiler warning.
    struct Definition {
        QString id{};
        QString name{};
        QString icon{};
        RiskTier tier = RiskTier::Safe;
        QString shortDescription{};
        QString whatItIs{};
        QString whyThisTier{};
        QString ifYouDeleteIt{};
        QStringList allowedRoots{};
        ScanRoutine scan{};
        bool isManualOnly = false;
        std::optional<QString> manualInstructions{};
        std::optional<QString> manualButtonTitle{};
        ManualAction manualAction{};
    };

    explicit CleanupCategory(Definition definition, QObject *parent = nullptr);

    // Every fixed field at once, to build a variant of this category.
    const Definition &definition() const { return m_definition; }

    const QString &id() const { return m_definition.id; }
    const QString &name() const { return m_definition.name; }
    const QString &icon() const { return m_definition.icon; }
    RiskTier tier() const { return m_definition.tier; }
    const QString &shortDescription() const { return m_definition.shortDescription; }
    const QString &whatItIs() const { return m_definition.whatItIs; }
    const QString &whyThisTier() const { return m_definition.whyThisTier; }
    const QString &ifYouDeleteIt() const { return m_definition.ifYouDeleteIt; }
    const QStringList &allowedRoots() const { return m_definition.allowedRoots; }
    // Safe to call from any thread: the routine is fixed at construction.
    const ScanRoutine &scan() const { return m_definition.scan; }
    bool isManualOnly() const { return m_definition.isManualOnly; }
    const std::optional<QString> &manualInstructions() const {
        return m_definition.manualInstructions;
    }
    const std::optional<QString> &manualButtonTitle() const {
        return m_definition.manualButtonTitle;
    }
    const ManualAction &manualAction() const { return m_definition.manualAction; }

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
    const Definition m_definition;

    QList<CleanupItem> m_items;
    QSet<QString> m_selectedIDs;
    bool m_isExpanded = false;
    std::optional<QString> m_scanError;
};
