/*
 * Answers a list view's questions about one category straight from that category. An edit makes a
 * round trip: setData or toggle goes through setSelected to the category, whose signal then makes
 * the model tell its views. Only the answer to whether all items have a box is cached, and it is
 * worked out again at each reset. A row is a position in the category's item list, so a row number
 * kept across a change of items may point at another item.
 */
#include "ui/results/CategoryItemModel.h"

#include "core/model/CleanupCategory.h"
#include "ui/kit/VisibleText.h"
#include "ui/results/SizeLabel.h"

#include <algorithm>

CategoryItemModel::CategoryItemModel(CleanupCategory &category, QObject *parent)
    : QAbstractListModel(parent)
    , m_category(category) {
    connect(&m_category, &CleanupCategory::itemsChanged, this, [this] {
        beginResetModel();
        // Inside the reset, so a view that reacts to its end already reads allActionable() for the
        // new items.
        itemsReplaced();
        endResetModel();
    });
    connect(&m_category, &CleanupCategory::selectedIDsChanged, this, [this] {
        // With no items the last row would be -1 and both indexes invalid, so nothing is
        // announced.
        if (!m_category.items().isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    });
    itemsReplaced();
}

void CategoryItemModel::itemsReplaced() {
    const QList<CleanupItem> &items = m_category.items();
    // An empty list gives true.
    m_allActionable = std::all_of(items.begin(), items.end(),
                                  [](const CleanupItem &item) { return item.isActionable; });
}

int CategoryItemModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_category.items().size());
}

QVariant CategoryItemModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CleanupItem &item = m_category.items().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return VisibleText::of(item.displayName);
    case Qt::ToolTipRole:
        return {};
    case Qt::CheckStateRole:
        // No value at all, rather than Unchecked, marks a line without a box.
        if (!item.isActionable)
            return {};
        return m_category.selectedIDs().contains(item.id) ? Qt::Checked : Qt::Unchecked;
    case SizeTextRole:
    case Qt::AccessibleDescriptionRole:
        return sizeLabel(item);
    case ActionableRole:
        return item.isActionable;
    case ItemIdRole:
        return item.id;
    default:
        return {};
    }
}

Qt::ItemFlags CategoryItemModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (!m_category.items().at(index.row()).isActionable)
        return Qt::ItemIsEnabled;
    // Not selectable in the view's own sense: the ticks live in the category's selectedIDs.
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

bool CategoryItemModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || !(flags(index) & Qt::ItemIsUserCheckable))
        return false;
    // Any state but Checked, a partly checked one included, clears the box.
    setSelected(index.row(), value.value<Qt::CheckState>() == Qt::Checked);
    return true;
}

void CategoryItemModel::toggle(int row) {
    if (row < 0 || row >= rowCount())
        return;
    const CleanupItem &item = m_category.items().at(row);
    if (item.isActionable)
        setSelected(row, !m_category.selectedIDs().contains(item.id));
}

void CategoryItemModel::setSelected(int row, bool selected) {
    const QString &id = m_category.items().at(row).id;
    // Asking for the state the item already has ends here, without copying the set or setting it
    // again.
    if (m_category.selectedIDs().contains(id) == selected)
        return;
    QSet<QString> ids = m_category.selectedIDs();
    if (selected)
        ids.insert(id);
    else
        ids.remove(id);
    // The category's signal comes back as this model's dataChanged.
    m_category.setSelectedIDs(std::move(ids));
}
