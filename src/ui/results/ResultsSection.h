#pragma once

#include "core/model/RiskTier.h"

#include <QList>
#include <QWidget>

class CategoryRowView;
class QVBoxLayout;

// One tier's part of the results list: its heading (symbol, label and
// description) above the rows of the tier's listed categories.
class ResultsSection final : public QWidget {
    Q_OBJECT

public:
    explicit ResultsSection(RiskTier tier, QWidget *parent = nullptr);

    RiskTier tier() const { return m_tier; }
    // The description shown after the label: "— " and the tier's text.
    QString descriptionText() const;
    static QString description(RiskTier tier);

    // Shows exactly these rows, in this order, below the heading (the rows
    // are re-parented here; rows shown before and not given are only taken
    // out of the layout, not deleted).
    void setRows(const QList<CategoryRowView *> &rows);
    const QList<CategoryRowView *> &rows() const { return m_rows; }

private:
    RiskTier m_tier;
    QVBoxLayout *m_layout;
    QList<CategoryRowView *> m_rows;
};
