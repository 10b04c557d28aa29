/*
 * Helpers for the results screen's tests. One group turns short specs into categories and items
 * without scanning a disk; the other acts on the widgets, clicking, waiting and reading back the
 * state or the look of a tick box. Row positions come from the list itself, so tests name a row
 * and not a pixel.
 */
#include "ResultsTestSupport.h"

#include "ui/results/CategoryItemList.h"

#include <QImage>
#include <QTest>
#include <QWidget>

// The path doubles as the id, so two items with the same root and name would collide.
CleanupItem ResultsTest::trashItem(const QString &root, const QString &name, qint64 size) {
    const QString path = root + QLatin1Char('/') + name;
    return {path, name, path, size, CleanupActions::Trash{}, true};
}

// For items that are not files: there is no path, so the caller must supply a unique id.
CleanupItem ResultsTest::actionItem(const QString &id, const QString &name, qint64 size,
                                    CleanupAction action, bool actionable) {
    return {id, name, std::nullopt, size, std::move(action), actionable};
}

// Texts derive from the id: "caches" gives the name "Caches" and the explanation "caches: what". A
// non-empty spec.explanation replaces all three explanations. The check for an empty id guards
// name[0], which needs at least one character.
std::unique_ptr<CleanupCategory> ResultsTest::makeCategory(const CategorySpec &spec) {
    QString name = spec.id;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    const auto text = [&spec](const QString &which) {
        return spec.explanation.isEmpty() ? spec.id + QStringLiteral(": ") + which
                                          : spec.explanation;
    };
    auto category = std::make_unique<CleanupCategory>(
        CleanupCategory::Definition{.id = spec.id,
                                    .name = name,
                                    .icon = QStringLiteral("trash"),
                                    .tier = spec.tier,
                                    .shortDescription = spec.id + QStringLiteral(": short"),
                                    .whatItIs = text(QStringLiteral("what")),
                                    .whyThisTier = text(QStringLiteral("why")),
                                    .ifYouDeleteIt = text(QStringLiteral("if")),
                                    .allowedRoots = spec.allowedRoots,
                                    .scan = [] { return QList<CleanupItem>{}; }});
    category->setItems(spec.items);
    return category;
}

std::vector<std::unique_ptr<CleanupCategory>>
ResultsTest::makeCategories(const QList<CategorySpec> &specs) {
    std::vector<std::unique_ptr<CleanupCategory>> categories;
    for (const CategorySpec &spec : specs)
        categories.push_back(makeCategory(spec));
    return categories;
}

// The position (-1, -1) stands for the widget's centre.
void ResultsTest::click(QWidget *widget, QPoint pos) {
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

// Keeps the event loop running while it waits and returns false if the condition still fails after
// five seconds.
bool ResultsTest::waitFor(const std::function<bool()> &predicate) {
    return QTest::qWaitFor(predicate, 5000);
}

void ResultsTest::clickBox(CategoryItemList *list, int row) {
    clickList(list, list->checkBoxRect(row).center());
}

void ResultsTest::clickList(CategoryItemList *list, QPoint pos) {
    // Lines are drawn in the list's viewport, which takes the mouse.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

bool ResultsTest::isTicked(const CategoryItemList *list, int row) {
    return list->model()->index(row, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() ==
           Qt::Checked;
}

// The empty render flags leave out the background and child widgets, so the white fill shows
// wherever the list paints nothing. The box's top left corner lands at the image's origin, which
// makes images of different rows comparable.
QImage ResultsTest::boxImage(CategoryItemList *list, int row) {
    const QRect box = list->checkBoxRect(row);
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    list->viewport()->render(&image, QPoint(), QRegion(box), QWidget::RenderFlags());
    return image;
}
