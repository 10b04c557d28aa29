/*
 * Builds the JSON that the commands print, from single names and paths up to the finished
 * document. category() calls item() for each of its entries, and item() in turn uses actionName()
 * and setPath(). A command puts its fields in an object and hands it to document(), which adds the
 * common fields and serialises it.
 */
#include "cli/JsonOutput.h"

#include "core/model/CleanupCategory.h"
#include "core/state/CleanupReview.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <type_traits>
#include <variant>

// There is no default label, so a compiler can warn when a new tier lacks a case. The return after
// the switch covers values outside the enumeration.
QString JsonOutput::tierName(RiskTier tier) {
    switch (tier) {
    case RiskTier::Safe:
        return QStringLiteral("safe");
    case RiskTier::Caution:
        return QStringLiteral("caution");
    case RiskTier::Advanced:
        return QStringLiteral("advanced");
    }
    return QStringLiteral("advanced");
}

// The branch is picked at compile time from the type the variant holds. The final else takes every
// type not named above it, so a type added to CleanupAction needs its own branch or it is reported
// as "empty-trash-folder".
QString JsonOutput::actionName(const CleanupAction &action) {
    return std::visit(
        [](const auto &kind) {
            using Kind = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Kind, CleanupActions::Trash>)
                return QStringLiteral("trash");
            else if constexpr (std::is_same_v<Kind, CleanupActions::AdminPermanentDelete>)
                return QStringLiteral("admin-delete");
            else if constexpr (std::is_same_v<Kind, CleanupActions::TmutilSnapshot>)
                return QStringLiteral("delete-snapshot");
            else if constexpr (std::is_same_v<Kind, CleanupActions::SimctlDeleteRuntime>)
                return QStringLiteral("delete-simulator-runtime");
            else if constexpr (std::is_same_v<Kind, CleanupActions::SimctlDeleteUnavailable>)
                return QStringLiteral("delete-unavailable-simulators");
            else
                return QStringLiteral("empty-trash-folder");
        },
        action);
}

void JsonOutput::setPath(QJsonObject &object, const QString &key, const QByteArray &bytes) {
    // Invalid sequences become U+FFFD, so only valid UTF-8 comes back as
    // the same bytes.
    const QString text = QString::fromUtf8(bytes);
    object.insert(key, text);
    // Encoding the text again shows whether anything was lost. A lone byte FF becomes U+FFFD,
    // which encodes as EF BF BD; that differs, so the "_bytes_base64" key is added with "/w==".
    if (text.toUtf8() != bytes)
        object.insert(key + QStringLiteral("_bytes_base64"), QString::fromLatin1(bytes.toBase64()));
}

QJsonObject JsonOutput::item(const CleanupItem &item) {
    QJsonObject object{
        {QStringLiteral("id"), item.id},
        {QStringLiteral("name"), item.displayName},
        {QStringLiteral("size_bytes"), item.sizeBytes},
        {QStringLiteral("action"), actionName(item.action)},
        {QStringLiteral("permanent"), CleanupReview::isPermanent(item)},
        {QStringLiteral("removable"), item.isActionable},
    };
    // An item without a path gets no "path" key at all, not a null or an empty string.
    if (item.path)
        setPath(object, QStringLiteral("path"), QFile::encodeName(*item.path));
    return object;
}

QJsonObject JsonOutput::category(const CleanupCategory &category, bool withItems) {
    QJsonObject object{
        {QStringLiteral("id"), category.id()},
        {QStringLiteral("name"), category.name()},
        {QStringLiteral("tier"), tierName(category.tier())},
        {QStringLiteral("description"), category.shortDescription()},
        {QStringLiteral("what_it_is"), category.whatItIs()},
        {QStringLiteral("why_this_tier"), category.whyThisTier()},
        {QStringLiteral("if_you_delete_it"), category.ifYouDeleteIt()},
        {QStringLiteral("manual_only"), category.isManualOnly()},
    };
    // Without items "size_bytes" is left out too, so a reader can tell a category whose size was
    // not asked for from one of 0 bytes.
    if (withItems) {
        QJsonArray items;
        // The loop variable must not be called `item`, because that would hide the function called
        // in the body.
        for (const CleanupItem &entry : category.items())
            items.append(item(entry));
        object.insert(QStringLiteral("items"), items);
        object.insert(QStringLiteral("size_bytes"), category.totalSize());
    }
    return object;
}

// The body is a copy, so the caller's object stays as it was. The three common fields are inserted
// last and replace any of the same name in it.
QByteArray JsonOutput::document(const QString &kind, QJsonObject body) {
    body.insert(QStringLiteral("kind"), kind);
    body.insert(QStringLiteral("schema_version"), schemaVersion);
    body.insert(QStringLiteral("program_version"), QCoreApplication::applicationVersion());
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}
