// File names are shown as what they are: a name that holds a line break, an
// escape or a right-to-left override draws on one line, in its own order,
// with the hidden characters made visible.
#include "core/model/CleanupCategory.h"
#include "ui/kit/VisibleText.h"
#include "ui/results/CategoryItemModel.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: a label for the failure message, the raw file name, and the text expected
// on screen.
struct Case {
    const char *what;
    QString name;
    QString shown;
};

} // namespace

TEST(VisibleText, ControlAndDirectionCharactersBecomeVisible) {
    // Two forms are expected. A control below U+0020 becomes the picture at U+2400 plus its code,
    // so a line feed, 0x0A, becomes U+240A and an escape, 0x1B, becomes U+241B; delete has its own
    // picture, U+2421. The other hidden characters appear as their code between angle brackets.
    // Ordinary right-to-left letters must stay untouched, since the override is what reorders a
    // name, not the script.
    const QList<Case> cases{
        {"plain text stays", QStringLiteral("Cache.db"), QStringLiteral("Cache.db")},
        {"accents and emoji stay", QStringLiteral("caf\u00e9 \U0001F600"),
         QStringLiteral("caf\u00e9 \U0001F600")},
        {"right-to-left text stays", QStringLiteral("\u05E9\u05DC\u05D5\u05DD"),
         QStringLiteral("\u05E9\u05DC\u05D5\u05DD")},
        {"a line feed", QStringLiteral("two\nlines"), QStringLiteral("two\u240Alines")},
        {"a tab and a carriage return", QStringLiteral("a\tb\rc"),
         QStringLiteral("a\u2409b\u240Dc")},
        {"an escape sequence", QStringLiteral("\x1b[31mred"), QStringLiteral("\u241B[31mred")},
        {"delete", QStringLiteral("x\x7fy"), QStringLiteral("x\u2421y")},
        {"a C1 control (NEL)", QStringLiteral("a\u0085b"), QStringLiteral("a\u27E8U+0085\u27E9b")},
        {"a right-to-left override", QStringLiteral("fdp.\u202Eexe"),
         QStringLiteral("fdp.\u27E8U+202E\u27E9exe")},
        {"an isolate", QStringLiteral("a\u2067b\u2069"),
         QStringLiteral("a\u27E8U+2067\u27E9b\u27E8U+2069\u27E9")},
        {"a line separator", QStringLiteral("a\u2028b"), QStringLiteral("a\u27E8U+2028\u27E9b")},
        {"a zero-width space", QStringLiteral("a\u200Bb"), QStringLiteral("a\u27E8U+200B\u27E9b")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VisibleText::of(c.name), c.shown);
    }
}

TEST(VisibleText, ItemLinesShowTheVisibleName) {
    CleanupCategory category(CleanupCategory::Definition{
        .id = QStringLiteral("c"), .name = QStringLiteral("C"), .icon = QStringLiteral("folder")});
    // The name holds both kinds at once, an override and a line feed, while the path stays plain,
    // so the expected text can come from the name alone.
    category.setItems({{QStringLiteral("/h/x"), QStringLiteral("fdp.\u202Eexe\nsecond"),
                        QStringLiteral("/h/x"), 4096, CleanupActions::Trash{}, true}});
    const CategoryItemModel model(category);
    // Row 0 has to exist before its text is asked for.
    ASSERT_EQ(model.rowCount(), 1);
    const QString shown = model.data(model.index(0), Qt::DisplayRole).toString();
    EXPECT_EQ(shown, QStringLiteral("fdp.\u27E8U+202E\u27E9exe\u240Asecond"));
    // These two checks state the rule itself, apart from the chosen replacements: neither raw
    // character may reach the display text.
    EXPECT_FALSE(shown.contains(QChar(0x202E)));
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
}
