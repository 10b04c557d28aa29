#pragma once

#include "core/model/CleanupCategory.h"
#include "core/state/AppState.h"

#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class CategoryItemList;
class QImage;
class QWidget;

// Small categories and clicks for the results, sheet and done screen tests.
namespace ResultsTest {

// An item moved to the Trash, with a path under `root`.
CleanupItem trashItem(const QString &root, const QString &name, qint64 size);
// An item of the given action, without a path.
CleanupItem actionItem(const QString &id, const QString &name, qint64 size, CleanupAction action,
                       bool actionable = true);

struct CategorySpec {
    QString id;
    RiskTier tier = RiskTier::Safe;
    QList<CleanupItem> items;
    QStringList allowedRoots = {};
    // The three explanations; "<id>: what" and so on when empty.
    QString explanation = {};
};

// A category named after its id with a capital first letter ("logs" →
// "Logs"), explanations "<id>: what", "<id>: why", "<id>: if", icon "trash".
std::unique_ptr<CleanupCategory> makeCategory(const CategorySpec &spec);
std::vector<std::unique_ptr<CleanupCategory>> makeCategories(const QList<CategorySpec> &specs);

// A left click at `pos` (the centre when omitted), delivered like a real one
// (to the widget, then to its parents while nobody takes it).
void click(QWidget *widget, QPoint pos = QPoint(-1, -1));

// A click on the box of item `row` of an open row's list, and one at `pos`
// of the list.
void clickBox(CategoryItemList *list, int row);
void clickList(CategoryItemList *list, QPoint pos);
// Whether the list shows item `row` ticked (its model's check state).
bool isTicked(const CategoryItemList *list, int row);
// The box of item `row` as drawn.
QImage boxImage(CategoryItemList *list, int row);

// Waits until `predicate` holds, at most a few seconds; true when it did.
bool waitFor(const std::function<bool()> &predicate);

} // namespace ResultsTest
