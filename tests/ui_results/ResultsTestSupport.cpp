#include "ResultsTestSupport.h"

#include <QTest>
#include <QWidget>

CleanupItem ResultsTest::trashItem(const QString &root, const QString &name, qint64 size) {
    const QString path = root + QLatin1Char('/') + name;
    return {path, name, path, size, CleanupActions::Trash{}, true};
}

CleanupItem ResultsTest::actionItem(const QString &id, const QString &name, qint64 size,
                                    CleanupAction action, bool actionable) {
    return {id, name, std::nullopt, size, std::move(action), actionable};
}

std::unique_ptr<CleanupCategory> ResultsTest::makeCategory(const CategorySpec &spec) {
    QString name = spec.id;
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    auto category = std::make_unique<CleanupCategory>(
        spec.id, name, QStringLiteral("trash"), spec.tier, spec.id + QStringLiteral(": short"),
        spec.id + QStringLiteral(": what"), spec.id + QStringLiteral(": why"),
        spec.id + QStringLiteral(": if"), spec.allowedRoots, [] { return QList<CleanupItem>{}; });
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

void ResultsTest::click(QWidget *widget, QPoint pos) {
    if (pos == QPoint(-1, -1))
        pos = widget->rect().center();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

bool ResultsTest::waitFor(const std::function<bool()> &predicate) {
    return QTest::qWaitFor(predicate, 5000);
}
