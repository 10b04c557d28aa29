/*
 * Turns a command line into a selection on freshly scanned categories, then refuses it, describes
 * it or carries it out. Options, tier, terms and category ids are settled before the scan, the
 * items only after it. Refusals are gathered in CleanRun, and a single one ends the run before a
 * plan exists, so a run with a refusal cleans nothing at all. The selection is stored in the
 * categories, from which the review and the plan are drawn, and CleanRun reports the outcome as
 * text or JSON and supplies the exit status.
 */
#include "cli/Await.h"
#include "cli/Catalogue.h"
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "cli/JsonOutput.h"
#include "cli/Table.h"
#include "core/clean/Cleaner.h"
#include "core/state/CleanupReview.h"
#include "core/state/Legal.h"
#include "platform/Formatting.h"

#include <QFile>
#include <QJsonArray>
#include <QSet>

namespace {

// How an item is named with --item: its path, or its id when it is not a
// file (a snapshot, a simulator runtime).
QString itemKey(const CleanupItem &item) {
    return item.path ? *item.path : item.id;
}

// The values of --item as the bytes given, in order.
QList<QByteArray> rawItemValues(const QList<QByteArray> &arguments) {
    QList<QByteArray> values;
    // Starts after the first argument, which is not an option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray &argument = arguments.at(i);
        if (argument == "--")
            break;
        // The following argument is taken as the value even when it starts with dashes, and the
        // index moves past it so that it is not read again as an option. "--item /a --item=/b"
        // gives /a and /b; a last "--item" with nothing after it gives no value.
        if (argument == "--item" && i + 1 < arguments.size())
            values.append(arguments.at(++i));
        else if (argument.startsWith("--item="))
            values.append(argument.mid(7));
    }
    return values;
}

// An empty category or a null path leaves that field out of the JSON document. The path is held as
// bytes so that a name which is not valid UTF-8 is not altered on its way to the output.
struct Refusal {
    QString reason;  // one word, for scripts
    QString message; // for people
    QString category;
    QByteArray path;
};

// The category is borrowed from the Catalogue, while the item is a copy, so the plan can still be
// reported whatever cleaning does to the category's own list.
struct Entry {
    CleanupCategory *category;
    CleanupItem item;
};

// Collects refusals while the selection is made, then produces the run's report. Each report
// method writes to the console and returns the exit status that goes with it.
class CleanRun final {
public:
    CleanRun(QString command, bool json)
        : m_command(std::move(command))
        , m_json(json) {}

    void refuse(Refusal refusal) { m_refusals.append(std::move(refusal)); }
    const QList<Refusal> &refusals() const { return m_refusals; }

    // Refusals: on standard error (or in the document) and nothing touched.
    int reportRefusals() const {
        if (m_json) {
            // With no plan and no results, the document carries the refusals and zero sizes.
            Console::outBytes(document(false, false, {}, {}));
        } else {
            for (const Refusal &refusal : m_refusals)
                Console::err(m_command + QStringLiteral(": ") + refusal.message +
                             QLatin1Char('\n'));
        }
        // Written to standard error in both modes, so that standard output holds nothing but the
        // document with --json.
        Console::err(m_command + QStringLiteral(": nothing was removed\n"));
        return ExitStatus::usage;
    }

    // Serves a dry run, a run that was not confirmed and, with --json, an empty plan. All of them
    // count as success, since nothing was attempted that could fail.
    int reportPlan(const QList<Entry> &plan, const CleanupReview::Review &review,
                   bool dryRun) const {
        if (m_json) {
            Console::outBytes(document(false, dryRun, plan, {}));
            return ExitStatus::success;
        }
        qint64 total = 0;
        for (const Entry &entry : plan)
            total += entry.item.sizeBytes;
        QString text = QStringLiteral("Would clean %1 %2, %3 in total:\n")
                           .arg(plan.size())
                           .arg(plan.size() == 1 ? QStringLiteral("item") : QStringLiteral("items"))
                           .arg(Formatting::byteCount(total));
        for (const Entry &entry : plan) {
            text +=
                QStringLiteral("  ") + Table::size(entry.item.sizeBytes) + QStringLiteral("  ") +
                Table::itemLabel(entry.item) +
                (CleanupReview::isPermanent(entry.item) ? QStringLiteral("  (removed permanently)")
                                                        : QStringLiteral("  (to the Trash)")) +
                QLatin1Char('\n');
        }
        // Tells the consequences before the user repeats the command with --yes, which is the
        // moment they are acknowledged.
        for (const CleanupCategory *category : review.nonSafeCategories) {
            text += QStringLiteral("\nIf you delete ") + Console::printable(category->name()) +
                    QStringLiteral(": ") + category->ifYouDeleteIt() + QLatin1Char('\n');
        }
        text += dryRun ? QStringLiteral("\nDry run: nothing was removed.\n")
                       : QStringLiteral("\nNothing was removed. To clean these items, run the "
                                        "same command with --yes.\n");
        Console::out(text);
        return ExitStatus::success;
    }

    // One pass writes the failures and adds up the rest. With sizes 100, 50 and 20 and the second
    // one failed, it reports 120 bytes freed, 2 removed, 1 failed, and returns the status for
    // failed items.
    int reportResults(const QList<Entry> &plan, const QList<CleanupResult> &results) const {
        int failures = 0;
        qint64 freed = 0;
        QString text;
        for (const CleanupResult &result : results) {
            const QString label = Table::itemLabel(result.item);
            if (result.success) {
                // The sum uses the size recorded in the item; the disk is not measured again.
                freed += result.item.sizeBytes;
                text += (CleanupReview::isPermanent(result.item)
                             ? QStringLiteral("Removed permanently: ")
                             : QStringLiteral("Moved to the Trash: ")) +
                        label + QLatin1Char('\n');
            } else {
                ++failures;
                // Failures go to standard error with --json too, in addition to the "error" field
                // in the document.
                Console::err(m_command + QStringLiteral(": failed: ") + label +
                             QStringLiteral(": ") + result.errorMessage.value_or(QString()) +
                             QLatin1Char('\n'));
            }
        }
        if (m_json) {
            Console::outBytes(document(true, false, plan, results));
        } else {
            text += QStringLiteral("Freed %1; %2 removed, %3 failed.\n")
                        .arg(Formatting::byteCount(freed))
                        .arg(results.size() - failures)
                        .arg(failures);
            Console::out(text);
        }
        return failures > 0 ? ExitStatus::itemsFailed : ExitStatus::success;
    }

private:
    // Builds the one document shape that every outcome shares, so a script finds the same
    // top-level keys whether the run was refused, planned or performed.
    QByteArray document(bool performed, bool dryRun, const QList<Entry> &plan,
                        const QList<CleanupResult> &results) const {
        QJsonArray items;
        qint64 planned = 0;
        qint64 freed = 0;
        int failures = 0;
        for (qsizetype i = 0; i < plan.size(); ++i) {
            const Entry &entry = plan.at(i);
            planned += entry.item.sizeBytes;
            QJsonObject object{{QStringLiteral("category"), entry.category->id()},
                               {QStringLiteral("item"), JsonOutput::item(entry.item)},
                               {QStringLiteral("status"), QStringLiteral("planned")}};
            items.append(object);
        }
        // The planned rows are thrown away for the results, but the planned total from the loop
        // above is kept: "size_bytes" is what was intended, "freed_bytes" only what succeeded.
        if (performed) {
            // The cleaner's order (which may differ from the plan's) and its
            // outcome per item.
            items = QJsonArray();
            for (const CleanupResult &result : results) {
                const auto entry =
                    std::find_if(plan.begin(), plan.end(), [&result](const Entry &e) {
                        // A result names its category by name and not by id, so item id and
                        // category name are matched together; the same item id in another category
                        // does not match. When nothing matches, the category's name is written in
                        // place of its id.
                        return e.item.id == result.item.id &&
                               e.category->name() == result.categoryName;
                    });
                QJsonObject object{
                    {QStringLiteral("category"),
                     entry != plan.end() ? entry->category->id() : result.categoryName},
                    {QStringLiteral("item"), JsonOutput::item(result.item)},
                    {QStringLiteral("status"),
                     result.success ? QStringLiteral("done") : QStringLiteral("failed")}};
                if (result.success)
                    freed += result.item.sizeBytes;
                else {
                    ++failures;
                    object.insert(QStringLiteral("error"), result.errorMessage.value_or(QString()));
                }
                items.append(object);
            }
        }
        QJsonArray refused;
        for (const Refusal &refusal : m_refusals) {
            QJsonObject object{{QStringLiteral("reason"), refusal.reason},
                               {QStringLiteral("message"), refusal.message}};
            if (!refusal.category.isEmpty())
                object.insert(QStringLiteral("category"), refusal.category);
            // Refusing a whole category leaves the path null, and the document then has no "item"
            // field for it.
            if (!refusal.path.isNull())
                JsonOutput::setPath(object, QStringLiteral("item"), refusal.path);
            refused.append(object);
        }
        return JsonOutput::document(QStringLiteral("clean"),
                                    {{QStringLiteral("performed"), performed},
                                     {QStringLiteral("dry_run"), dryRun},
                                     {QStringLiteral("items"), items},
                                     {QStringLiteral("refused"), refused},
                                     {QStringLiteral("size_bytes"), planned},
                                     {QStringLiteral("freed_bytes"), freed},
                                     {QStringLiteral("failures"), failures}});
    }

    const QString m_command;
    const bool m_json;
    QList<Refusal> m_refusals;
};

// Compares with the names used in the output, so the option and the reports share one vocabulary.
// The comparison is exact: "Caution" with a capital is not "caution", and an unknown name gives
// nothing.
std::optional<RiskTier> tierNamed(const QString &name) {
    for (RiskTier tier : RiskTiers::all) {
        if (JsonOutput::tierName(tier) == name)
            return tier;
    }
    return std::nullopt;
}

} // namespace

int Commands::clean(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption categoryOption(
        QStringLiteral("category"),
        QStringLiteral("Clean the category <id> (repeatable; at least one)."),
        QStringLiteral("id"));
    const QCommandLineOption itemOption(
        QStringLiteral("item"),
        QStringLiteral("Clean the item at <path> (its id for items that are not files; "
                       "repeatable). A category with a named item gives only its named items; the "
                       "others are taken whole. Items removed permanently and items of advanced "
                       "categories are cleaned only when named here."),
        QStringLiteral("path"));
    const QCommandLineOption tierOption(
        QStringLiteral("tier"),
        QStringLiteral("The riskiest tier to clean: safe (default), caution or advanced. Naming "
                       "a higher tier acknowledges its consequences, which are listed first."),
        QStringLiteral("tier"), QStringLiteral("safe"));
    const QCommandLineOption dryRunOption(QStringLiteral("dry-run"),
                                          QStringLiteral("List what would be done; change "
                                                         "nothing."));
    const QCommandLineOption yesOption(
        QStringLiteral("yes"),
        QStringLiteral("Clean. Without it the command only lists what it would do. It never "
                       "asks."));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), QStringLiteral("Print one JSON document instead of the text."));
    parser.addOptions(
        {categoryOption, itemOption, tierOption, dryRunOption, yesOption, jsonOption});
    if (const auto status = parse(
            parser, invocation,
            QStringLiteral(
                "Removes the items of the named categories by the same rules as the window: the "
                "path-safety check before every removal, to the Trash unless the item is removed "
                "permanently, Trash folders emptied before anything is moved, every outcome in "
                "the cleanup log. The categories are scanned first.")))
        return *status;

    const QString command = invocation.arguments.value(0);
    const QStringList ids = parser.values(categoryOption);
    // Has to be stopped here, because Catalogue::pick takes an empty list to mean the whole
    // catalogue.
    if (ids.isEmpty()) {
        Console::err(command + QStringLiteral(": name at least one category with --category "
                                              "(\u201csweepwell categories\u201d lists them)\n"));
        return ExitStatus::usage;
    }
    // The option defaults to "safe", so leaving it out gives the lowest tier and not an error.
    const std::optional<RiskTier> allowedTier = tierNamed(parser.value(tierOption));
    if (!allowedTier) {
        Console::err(command + QStringLiteral(": --tier is safe, caution or advanced, not \u201c") +
                     Console::printable(parser.value(tierOption)) + QStringLiteral("\u201d\n"));
        return ExitStatus::usage;
    }
    if (!Commands::termsAccepted(command))
        return ExitStatus::usage;
    // Must outlive everything below: the picked list, the review, the plan and the cleaning all
    // point to categories owned by it.
    Catalogue catalogue;
    const auto picked = catalogue.pick(ids, command);
    if (!picked)
        return ExitStatus::usage;

    // Matching uses the decoded names, while the raw bytes serve the report of names that were not
    // found. The two lists are paired by index.
    const QStringList named = parser.values(itemOption);
    QList<QByteArray> namedBytes = rawItemValues(invocation.rawArguments);
    // If the parser and the raw walk disagree on the number of values, their indexes no longer
    // pair up. The bytes are then made again from the decoded names, one for each.
    if (namedBytes.size() != named.size()) {
        namedBytes.clear();
        for (const QString &name : named)
            namedBytes.append(QFile::encodeName(name));
    }

    // The items exist only after this, so no --item value can be checked any earlier.
    Catalogue::scan(*picked);

    // The selection, as a user would tick it in the window.
    CleanRun run(command, parser.isSet(jsonOption));
    // Gathers matches over the picked categories, so a name counts as missing only when none of
    // those examined has it.
    QSet<QString> found;
    for (CleanupCategory *category : *picked) {
        // A higher raw value means a riskier tier: with --tier caution, safe and caution
        // categories go on and an advanced one is refused.
        if (RiskTiers::rawValue(category->tier()) > RiskTiers::rawValue(*allowedTier)) {
            run.refuse({QStringLiteral("tier"),
                        QStringLiteral("%1 is a %2 category: read \u201cIf you delete it\u201d "
                                       "below and clean it with --tier %2\n  %3")
                            .arg(category->id(), JsonOutput::tierName(category->tier()),
                                 category->ifYouDeleteIt()),
                        category->id(),
                        {}});
            continue;
        }
        // A category with a named item gives only its named items; any
        // other is taken whole.
        const bool namesSome = std::any_of(
            category->items().begin(), category->items().end(),
            [&named](const CleanupItem &item) { return named.contains(itemKey(item)); });
        QSet<QString> selected;
        for (const CleanupItem &item : category->items()) {
            const bool isNamed = named.contains(itemKey(item));
            // Recorded before the tests below, so an item refused for another reason is not
            // reported as not found as well.
            if (isNamed)
                found.insert(itemKey(item));
            // With items a and b in a category and only a named, b is left out here without a
            // refusal.
            if (namesSome && !isNamed)
                continue;
            const QByteArray bytes = QFile::encodeName(itemKey(item));
            // An item that can't be removed is a refusal only when it was asked for by name; in a
            // category taken whole it is passed over.
            if (!item.isActionable) {
                if (isNamed)
                    run.refuse({QStringLiteral("not-removable"),
                                QStringLiteral("cannot be removed: ") + Table::itemLabel(item),
                                category->id(), bytes});
                continue;
            }
            // This is refused and not just skipped, so the user has to decide. In a category taken
            // whole with one item for the Trash and one removed permanently, the run ends with
            // neither touched.
            if (!isNamed && CleanupReview::isPermanent(item)) {
                run.refuse({QStringLiteral("permanent"),
                            QStringLiteral("removed permanently, not moved to the Trash; name it "
                                           "with --item to remove it: ") +
                                Table::itemLabel(item),
                            category->id(), bytes});
                continue;
            }
            // Reached only when --tier advanced was given, since lower tiers were refused above.
            // Accepting the tier does not select its items; each still has to be named.
            if (!isNamed && category->tier() == RiskTier::Advanced) {
                run.refuse({QStringLiteral("advanced"),
                            QStringLiteral("an advanced item; name it with --item to remove it: ") +
                                Table::itemLabel(item),
                            category->id(), bytes});
                continue;
            }
            // The selection goes by id, although the command line names a file by its path.
            selected.insert(item.id);
        }
        category->setSelectedIDs(selected);
    }
    // Runs by index because the raw bytes for each name sit at the same position in the second
    // list.
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (!found.contains(named.at(i)))
            run.refuse({QStringLiteral("not-found"),
                        QStringLiteral("no such item in the named categories: ") +
                            Console::printable(named.at(i)),
                        {},
                        namedBytes.at(i)});
    }
    // Waits until all categories and names have been gone through, so one run shows every reason
    // for refusing.
    if (!run.refusals().isEmpty())
        return run.reportRefusals();

    // The whole catalogue is passed, here and to the cleaner; the selections stored in the
    // categories decide what is taken.
    const CleanupReview::Review review = CleanupReview::review(catalogue.all());
    QList<Entry> plan;
    for (CleanupCategory *category : review.selectedCategories) {
        for (const CleanupItem &item : category->selectedItems())
            plan.append({category, item});
    }
    // With --json an empty plan goes on to reportPlan below, so that a script still gets a
    // document.
    if (plan.isEmpty() && !parser.isSet(jsonOption)) {
        Console::out(QStringLiteral("Nothing to clean in the named categories.\n"));
        return ExitStatus::success;
    }
    // As on the confirmation sheet: --yes acknowledges the responsibility,
    // a --tier above safe the consequences of the categories that are not
    // safe (a category above the named tier was refused above).
    const bool dryRun = parser.isSet(dryRunOption);
    // "--tier caution --yes" gives both acknowledgements, while "--tier caution" alone lacks the
    // first and leads to the plan.
    const bool confirmed =
        review.canConfirm(parser.isSet(yesOption), *allowedTier != RiskTier::Safe);
    // A dry run wins over --yes. The test for an empty plan keeps the cleaner from starting when
    // there is nothing to do.
    if (dryRun || !confirmed || plan.isEmpty())
        return run.reportPlan(plan, review, dryRun);

    // The callback uses this and the step counter by reference. Both outlive it, because
    // awaitFuture does not return before the cleaning has finished.
    Console::Progress progress;
    int step = 0;
    const qsizetype total = plan.size();
    // Waiting through awaitFuture keeps this thread's events running. Asking the future for its
    // result straight away would block them, and a job that hands work to this thread could then
    // never finish.
    const QList<CleanupResult> results =
        awaitFuture(Cleaner::clean(catalogue.all(), [&](const QString &text) {
            progress.show(QStringLiteral("(%1/%2) %3").arg(++step).arg(total).arg(text));
        })).result();
    // The progress line is cleared before the report, so the two do not mix on a terminal.
    progress.clear();
    return run.reportResults(plan, results);
}
