#pragma once

#include <QAbstractListModel>
#include <QString>

class CleanupCategory;

// The items of one category and their selection, as a list model for the
// category row's item list (CategoryItemList).
//
// The model holds nothing per item: it reads the shared category's `items`
// and `selectedIDs` on demand, and writes a ticked or cleared box back to
// `selectedIDs` at once. A new selection, however large (select-all over
// 100,000 items), reaches the view as one dataChanged over every row; new
// items as one reset. Interface thread only; the category must outlive the
// model.
class CategoryItemModel final : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // sizeLabel() of the item.
        SizeTextRole = Qt::UserRole + 1,
        // Whether the item has a box of its own.
        ActionableRole,
        ItemIdRole,
    };

    explicit CategoryItemModel(CleanupCategory &category, QObject *parent = nullptr);

    CleanupCategory &category() const { return m_category; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display: the item's name as shown (control characters made visible);
    // check state: ticked while the item's id is selected (actionable items
    // only); the accessible text: the shown name.
    QVariant data(const QModelIndex &index, int role) const override;
    // Ticking or clearing an actionable item's box adds its id to, or
    // removes it from, the category's selection.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Toggles the item's selection, as a click on its line does.
    void toggle(int row);
    // Whether every item has a box: then every line is one line high.
    bool allActionable() const { return m_allActionable; }

private:
    void setSelected(int row, bool selected);
    void itemsReplaced();

    CleanupCategory &m_category;
    bool m_allActionable = true;
};
