#pragma once

#include "ui/kit/Shadow.h"

#include <QList>
#include <QString>
#include <QWidget>

class CategoryItemList;
class CategoryItemModel;
class CleanupCategory;
class PressableArea;
class QCheckBox;
class QLabel;
class QToolButton;
class QVBoxLayout;
class RevealArea;
class SymbolTextLabel;

// The card the results screen shows for one category: a header line (the
// select-all box, the icon disc, the name with its tier badge and short
// description, the total size and the " selected" count, the chevron) and,
// while the category is expanded, its three explanations, its scan error and
// the list of its items, each with its own box and size.
//
// The row keeps no state of its own: it reads and writes the shared
// category (`isExpanded`, `selectedIDs`) at each click and redraws from the
// category's signals, so the application state's totals follow at once.
//
// The item lines are one list view over a model of the category
// (CategoryItemList, CategoryItemModel), made the first time the category
// is opened; a change of items or selection reaches it as one model change.
// Interface thread only; the category must outlive the row.
class CategoryRowView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int cornerRadius = 18;
    static constexpr Shadow::Look shadow{0.05, 8, 3};
    static constexpr int expandAnimationMs = 150;

    explicit CategoryRowView(CleanupCategory &category, QWidget *parent = nullptr);

    CleanupCategory &category() const { return m_category; }

    // The parts of the row, for the results screen's tests.
    PressableArea *header() const { return m_header; }
    QCheckBox *selectAllBox() const { return m_selectAll; }
    QToolButton *chevronButton() const { return m_chevron; }
    // "chevron.up" while expanded, "chevron.down" while collapsed.
    QString chevronSymbol() const;
    // The total size, or "Nothing found" / "Couldn't scan".
    QString sizeText() const;
    // The " selected" line; empty while nothing is selected.
    QString selectedText() const;
    RevealArea *detailArea() const { return m_reveal; }
    // The explanations' captions as shown (upper case), top to bottom; empty
    // until the row has been opened once.
    QStringList explanationCaptions() const;
    SymbolTextLabel *scanErrorLabel() const { return m_scanError; }
    // The item lines; null until the row has been opened.
    CategoryItemList *itemList() const { return m_itemList; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildHeader();
    void buildDetail();
    void updateHeader();
    void updateSelection();
    void updateExpansion(bool animated);
    void updateScanError();
    void toggleExpanded();
    void updateList();

    CleanupCategory &m_category;

    PressableArea *m_header = nullptr;
    QCheckBox *m_selectAll = nullptr;
    QLabel *m_total = nullptr;
    QLabel *m_selected = nullptr;
    QLabel *m_empty = nullptr;
    QToolButton *m_chevron = nullptr;

    RevealArea *m_reveal = nullptr;
    QWidget *m_detail = nullptr;
    QList<QLabel *> m_captions;
    SymbolTextLabel *m_scanError = nullptr;
    QWidget *m_scanErrorBox = nullptr;
    QWidget *m_listDivider = nullptr;
    CategoryItemModel *m_itemModel = nullptr;
    CategoryItemList *m_itemList = nullptr;
};
