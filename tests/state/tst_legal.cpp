/*
 * Checks three things about the terms and the access probe: which stored version counts as
 * accepted, what recording an acceptance writes, and the exact line layout of the terms text. A
 * last test covers the Full Disk Access answers on Linux. The acceptance tests go through the
 * current platform's preferences under the keys AcceptedTermsVersion and AcceptedTermsDate, so
 * each works inside a TempHome that keeps those writes out of the real home.
 */
#include "core/state/FullDiskAccess.h"
#include "core/state/Legal.h"
#include "platform/Platform.h"

#include "support/TempHome.h"

#include <QDateTime>

#include <gtest/gtest.h>

// Acceptance needs an exact match with the current version: an older "1.2", a trailing blank as in
// "1.3 " and no stored value at all are each refused.
TEST(Legal, AcceptanceMatchesOnlyTheCurrentVersion) {
    const struct {
        std::optional<QVariant> stored;
        bool accepted;
    } cases[] = {
        {std::nullopt, false},
        {QVariant(QStringLiteral("1.2")), false},
        {QVariant(QStringLiteral("1.3 ")), false},
        {QVariant(QStringLiteral("1.3")), true},
    };
    for (const auto &c : cases) {
        // A new home per case keeps a version stored by one case from being seen by the next,
        // whatever the order of the table.
        TempHome home;
        if (c.stored)
            Platform::current().setPreference(QStringLiteral("AcceptedTermsVersion"), *c.stored);
        EXPECT_EQ(Legal::hasAcceptedCurrentTerms(), c.accepted)
            << (c.stored ? c.stored->toString().toStdString() : "none");
    }
}

TEST(Legal, RecordAcceptanceStoresVersionAndDateValue) {
    TempHome home;
    // The second of slack here and in the upper bound lets the check pass even if storing the date
    // drops its milliseconds.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Legal::recordAcceptance();
    EXPECT_TRUE(Legal::hasAcceptedCurrentTerms());
    const QVariant date = Platform::current().preference(QStringLiteral("AcceptedTermsDate"));
    EXPECT_EQ(date.typeId(), QMetaType::QDateTime) << "stored as a date, not as text";
    EXPECT_GE(date.toDateTime(), before);
    EXPECT_LE(date.toDateTime(), QDateTime::currentDateTime().addSecs(1));
}

TEST(Legal, TermsTextHasTheFixedStructure) {
    const QStringList lines = Legal::fullTermsText().split(QLatin1Char('\n'));
    // Stops the test before the fixed indexes 0 to 4 are read from a text that is too short.
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Terms of Use \u2014 Sweepwell (System Data Cleaner)"));
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_EQ(lines[2], QStringLiteral("Last updated: 2026-09-06 \u00b7 Version 1.3"));
    EXPECT_EQ(Legal::currentTermsVersion, QStringLiteral("1.3"));
    EXPECT_TRUE(lines[3].isEmpty());
    EXPECT_FALSE(lines[4].isEmpty());

    const QStringList titles{QStringLiteral("What Sweepwell does"),
                             QStringLiteral("Your responsibility"),
                             QStringLiteral("No warranty"),
                             QStringLiteral("Limitation of liability"),
                             QStringLiteral("Assumption of risk"),
                             QStringLiteral("Indemnification"),
                             QStringLiteral("Your authority to use Sweepwell on this computer"),
                             QStringLiteral("Changes to these terms"),
                             QStringLiteral("Governing law"),
                             QStringLiteral("Contact")};
    // After the introduction: an empty line, a heading, one paragraph, per section.
    ASSERT_EQ(lines.size(), 5 + 3 * titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const qsizetype at = 5 + 3 * i;
        EXPECT_TRUE(lines[at].isEmpty());
        EXPECT_EQ(lines[at + 1], QString::number(i + 1) + QStringLiteral(". ") + titles[i]);
        EXPECT_FALSE(lines[at + 2].isEmpty());
    }
}

TEST(FullDiskAccess, LinuxHasNoGrantAndAlwaysPasses) {
    if (Platform::current().name() != QStringLiteral("Linux"))
        GTEST_SKIP() << "Linux flavour only";
    EXPECT_FALSE(FullDiskAccess::isApplicable());
    EXPECT_TRUE(FullDiskAccess::probe());
}
