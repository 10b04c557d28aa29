/*
 * Checks what the scanning and cleaning screens show: their fixed wording, logo and busy
 * indicator, and how each treats a progress text too long for its space. The scanning screen wraps
 * such a text in full, while the cleaning screen cuts it to two lines. The wording for the
 * computer depends on the current platform, so the tests choose one before they build a scanning
 * view.
 */
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/progress/CleaningView.h"
#include "ui/progress/ScanningView.h"

#include "MacPlatformScope.h"
#include "platform/Platform.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Long enough to overflow two lines of 480 points, which the cut-off test relies on.
const QString longText =
    QStringLiteral("App & User Caches: com.example.an-application-with-a-remarkably-long-name/"
                   "Caches/a folder whose name goes on and on and on so that it cannot possibly "
                   "fit onto two lines of four hundred and eighty points in the body font");

// Collects labels at any depth below the widget, so the tests do not depend on how the screen
// nests its layouts.
QStringList labelTexts(const QWidget &widget) {
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

} // namespace

TEST(ScanningView, ShowsLogoNoteAndEveryLineOfALongText) {
    TempHome home;
    MacPlatformScope mac;
    ScanningView view(QStringLiteral("Getting ready…"));
    view.resize(860, 680);
    view.show();
    EXPECT_EQ(view.findChildren<AppLogoImage *>().size(), 1);
    // An assertion, because the next line takes the first element and must not run on an empty
    // list.
    ASSERT_EQ(view.findChildren<BusyIndicator *>().size(), 1);
    EXPECT_TRUE(view.findChildren<BusyIndicator *>().constFirst()->isSpinning());
    const QStringList texts = labelTexts(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Scanning your Mac…")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Getting ready…")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("This is read-only — nothing is being changed or deleted.")));

    view.setProgressText(longText);
    EXPECT_EQ(view.progressText(), longText);
    // Finds the progress label by its text, which also proves that some label holds the whole text
    // uncut.
    QLabel *progress = nullptr;
    for (QLabel *label : view.findChildren<QLabel *>()) {
        if (label->text() == longText)
            progress = label;
    }
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->wordWrap());
}

TEST(ScanningView, NamesTheComputerPlainlyOnLinux) {
    // Drops any platform set earlier and goes back to the running system's own.
    Platform::setCurrent(nullptr);
    ScanningView view(QStringLiteral("Getting ready…"));
    const QStringList texts = labelTexts(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Scanning your computer…")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Scanning your Mac…")));
}

TEST(CleaningView, ShowsAtMostTwoCentredLinesCutOffAtTheEnd) {
    CleaningView view(QStringLiteral("Starting…"));
    view.resize(860, 680);
    view.show();
    EXPECT_TRUE(view.findChildren<AppLogoImage *>().isEmpty());
    EXPECT_EQ(view.findChildren<BusyIndicator *>().size(), 1);
    const QStringList texts = labelTexts(view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Cleaning up…")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Scanning your Mac…")));
    EXPECT_EQ(view.progressLabel()->visibleLines(), QStringList{QStringLiteral("Starting…")});

    view.setProgressText(longText);
    ElidedLabel *progress = view.progressLabel();
    // The layout gives the label the height of its two lines.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return progress->height() == progress->heightForWidth(progress->width()); }));
    // The width is capped although the view is 860 wide, which is what forces the long text to be
    // cut.
    EXPECT_LE(progress->width(), 480);
    const QStringList lines = progress->visibleLines();
    ASSERT_EQ(lines.size(), 2);
    // U+2026 is the ellipsis, so the cut is marked at the end of the second line.
    EXPECT_TRUE(lines.at(1).endsWith(QChar(0x2026)));
    // The first line must be an unchanged beginning of the text, which rules out cutting at the
    // front or in the middle.
    EXPECT_TRUE(longText.startsWith(lines.at(0)));
    for (const QString &line : lines)
        EXPECT_LE(progress->fontMetrics().horizontalAdvance(line), progress->width());
    EXPECT_EQ(progress->height(), 2 * progress->fontMetrics().lineSpacing());

    // A short text is shown whole on one line.
    view.setProgressText(QStringLiteral("Temporary Files: cache.db"));
    // Setting a shorter text must also drop the second line and the ellipsis left from the long
    // one.
    EXPECT_EQ(progress->visibleLines(), QStringList{QStringLiteral("Temporary Files: cache.db")});
}
