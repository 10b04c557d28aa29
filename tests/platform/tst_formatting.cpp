/*
 * Pins the exact text of sizes and dates. The size and medium-date tests set US English as the
 * default locale first, because their expected strings depend on it.
 */
#include "platform/Formatting.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

TEST(Formatting, ByteCountUsesDecimalUnitsLikeTheFileSizeStyle) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Units step by 1000, and rounding can carry into the next one: 999999 reads "1 MB", not "1000
    // KB".
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {0, "Zero KB"},   {1, "1 byte"},           {999, "999 bytes"},    {1000, "1 KB"},
        {8192, "8 KB"},   {1500000, "1.5 MB"},     {12345678, "12.3 MB"}, {1000000, "1 MB"},
        {999999, "1 MB"}, {1234567890, "1.23 GB"}, {2000000000, "2 GB"},  {3500000000000, "3.5 TB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Formatting::byteCount(c.bytes).toStdString(), c.text) << c.bytes;
}

TEST(Formatting, Iso8601IsUtcWithWholeSecondsAndZ) {
    // The zone is one hour ahead of UTC, so 15:05 becomes 14:05; the 870 milliseconds are dropped,
    // not rounded up.
    const QDateTime moment(QDate(2025, 3, 1), QTime(15, 5, 9, 870), QTimeZone(3600));
    EXPECT_EQ(Formatting::iso8601(moment), QStringLiteral("2025-03-01T14:05:09Z"));
}

TEST(Formatting, MediumDateInUsEnglish) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime moment(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::systemTimeZone());
    EXPECT_EQ(Formatting::mediumDate(moment), QStringLiteral("Mar 1, 2025"));
}
