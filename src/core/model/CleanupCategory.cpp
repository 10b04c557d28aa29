/*
 * Holds one category's finds and selection, and announces each assignment with the field's own
 * signal followed by changed(). Sizes and counts are worked out from the items and the selected
 * ids on each call, with nothing cached to keep in step.
 */
#include "core/model/CleanupCategory.h"

#include <utility>

CleanupCategory::CleanupCategory(Definition definition, QObject *parent)
    : QObject(parent)
    , m_definition(std::move(definition)) {}

// Every assignment notifies, even when the new value equals the old one: a
// scan or a clean re-sets the selection of every category and observers rely
// on hearing about it.
void CleanupCategory::setItems(QList<CleanupItem> items) {
    // The selection is not touched, so observers called from here still see the old ids until
    // setSelectedIDs() follows.
    m_items = std::move(items);
    Q_EMIT itemsChanged();
    Q_EMIT changed();
}

void CleanupCategory::setSelectedIDs(QSet<QString> ids) {
    m_selectedIDs = std::move(ids);
    Q_EMIT selectedIDsChanged();
    Q_EMIT changed();
}

void CleanupCategory::setExpanded(bool expanded) {
    m_isExpanded = expanded;
    Q_EMIT expandedChanged();
    Q_EMIT changed();
}

void CleanupCategory::setScanError(std::optional<QString> error) {
    m_scanError = std::move(error);
    Q_EMIT scanErrorChanged();
    Q_EMIT changed();
}

qint64 CleanupCategory::totalSize() const {
    qint64 total = 0;
    for (const CleanupItem &item : m_items)
        total += item.sizeBytes;
    return total;
}

QList<CleanupItem> CleanupCategory::selectedItems() const {
    QList<CleanupItem> selected;
    for (const CleanupItem &item : m_items) {
        if (m_selectedIDs.contains(item.id))
            selected.append(item);
    }
    return selected;
}

qint64 CleanupCategory::selectedSize() const {
    if (m_selectedIDs.isEmpty())
        return 0;
    // This shortcut, like the one in selectedCount(), trusts the set's size, so a leftover id of
    // an item no longer listed would give a wrong figure.
    if (allSelected())
        return totalSize();
    qint64 total = 0;
    for (const CleanupItem &item : m_items) {
        if (m_selectedIDs.contains(item.id))
            total += item.sizeBytes;
    }
    return total;
}

qsizetype CleanupCategory::selectedCount() const {
    if (m_selectedIDs.isEmpty() || allSelected())
        return m_selectedIDs.size();
    qsizetype count = 0;
    for (const CleanupItem &item : m_items)
        count += m_selectedIDs.contains(item.id) ? 1 : 0;
    return count;
}

bool CleanupCategory::allSelected() const {
    // Compares sizes only: three ids against three items count as full, which needs item ids to be
    // unique. An empty category is not fully selected, so toggleSelectAll() on it assigns an empty
    // set and still notifies.
    return !m_items.isEmpty() && m_selectedIDs.size() == m_items.size();
}

void CleanupCategory::toggleSelectAll() {
    if (allSelected()) {
        setSelectedIDs({});
        return;
    }
    QSet<QString> all;
    all.reserve(m_items.size());
    for (const CleanupItem &item : m_items)
        all.insert(item.id);
    setSelectedIDs(std::move(all));
}
