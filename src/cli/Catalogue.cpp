/*
 * Owns the category objects and hands out plain pointers to them, which are valid only as long as
 * the Catalogue lives. A scan stores its items in those same objects, so callers read the results
 * through the pointers they picked before.
 */
#include "cli/Catalogue.h"

#include "cli/Await.h"
#include "cli/Console.h"
#include "core/scan/CategoryDefinitions.h"
#include "core/scan/Scanner.h"

#include <atomic>

Catalogue::Catalogue()
    : m_owned(CategoryDefinitions::all()) {
    for (const auto &category : m_owned)
        m_list.append(category.get());
}

Catalogue::~Catalogue() = default;

std::optional<QList<CleanupCategory *>> Catalogue::pick(const QStringList &ids,
                                                        const QString &command) const {
    bool known = true;
    // Goes through all ids before giving up, so one run reports every unknown one.
    for (const QString &id : ids) {
        const bool found = std::any_of(m_list.begin(), m_list.end(),
                                       [&id](const CleanupCategory *c) { return c->id() == id; });
        if (!found) {
            Console::err(command + QStringLiteral(": unknown category \u201c") +
                         Console::printable(id) +
                         QStringLiteral("\u201d (\u201csweepwell categories\u201d lists them)\n"));
            known = false;
        }
    }
    if (!known)
        return std::nullopt;
    if (ids.isEmpty())
        return m_list;
    QList<CleanupCategory *> picked;
    // Walking the catalogue rather than the ids gives the order and drops repeats: ids b, a, b
    // give a, b when the catalogue lists a first.
    for (CleanupCategory *category : m_list) {
        if (ids.contains(category->id()))
            picked.append(category);
    }
    return picked;
}

void Catalogue::scan(const QList<CleanupCategory *> &categories) {
    // The callback holds its own shared references, so the progress line and the counter live as
    // long as the scan's worker may use them.
    const auto progress = std::make_shared<Console::Progress>();
    const auto started = std::make_shared<std::atomic_int>(0);
    const qsizetype total = categories.size();
    // Called on the scan's worker; the progress line is written from there.
    awaitFuture(Scanner::scan(categories, [progress, started, total](const QString &name) {
        // Counts up before showing, so the first of three categories reads (1/3).
        progress->show(
            QStringLiteral("(%1/%2) Checking %3\u2026").arg(++*started).arg(total).arg(name));
    }));
    progress->clear();
}
