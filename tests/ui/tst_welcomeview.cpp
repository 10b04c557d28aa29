/*
 * Checks the welcome screen: its texts, its scan button and the banner that asks for Full Disk
 * Access. Each test settles the platform first, then builds an AppState without categories and a
 * WelcomeView on top of it. The banner is followed from the platform's answer, through the flag
 * stored in the state, to the widget. Changing the platform's answer moves nothing by itself;
 * showing the view or pressing the recheck button carries it into the state. The state is declared
 * before the view, so it is destroyed after it.
 */
#include "core/state/AppState.h"
#include "platform/Platform.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/welcome/FullDiskAccessBanner.h"
#include "ui/welcome/WelcomeView.h"

#include "MacPlatformScope.h"
#include "support/TempHome.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

AppState emptyState() {
    return AppState(std::vector<std::unique_ptr<CleanupCategory>>{});
}

// Searches the whole widget tree, and hidden labels count too, so a match shows that a text
// exists, not that it can be seen.
QStringList labelTexts(const QWidget &widget) {
    QStringList texts;
    for (const QLabel *label : widget.findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

// Members are built in order and destroyed in reverse, so the temporary home is in place before
// the Mac platform is installed and goes away after it.
class WelcomeOnAMac : public ::testing::Test {
protected:
    TempHome home;
    MacPlatformScope mac;
};

} // namespace

TEST_F(WelcomeOnAMac, ProbesEachTimeItIsShown) {
    mac.setAccessGranted(true);
    AppState state(std::vector<std::unique_ptr<CleanupCategory>>{});
    ASSERT_TRUE(state.fullDiskAccessGranted());

    // Access revoked after start-up: showing the screen notices it.
    mac.setAccessGranted(false);
    WelcomeView view(state);
    // Building the view must not probe: the platform already answers "no" here, yet the state
    // still holds the old grant and no banner exists until show().
    EXPECT_TRUE(state.fullDiskAccessGranted());
    EXPECT_EQ(view.banner(), nullptr);
    view.show();
    EXPECT_FALSE(state.fullDiskAccessGranted());
    ASSERT_NE(view.banner(), nullptr);
    EXPECT_TRUE(view.banner()->isVisible());

    // Granted while another screen was shown: the next showing removes the banner.
    view.hide();
    mac.setAccessGranted(true);
    // The hide() before this matters, because show() on a widget that is already visible would not
    // count as a new showing.
    view.show();
    EXPECT_TRUE(state.fullDiskAccessGranted());
    EXPECT_EQ(view.banner(), nullptr);
}

TEST_F(WelcomeOnAMac, RecheckFollowsTheGrantAndOpenSettingsChangesNothing) {
    AppState state(std::vector<std::unique_ptr<CleanupCategory>>{});
    WelcomeView view(state);
    view.show();
    ASSERT_NE(view.banner(), nullptr);

    // Not granted yet: the banner stays as it was.
    QPushButton *recheck = view.banner()->recheckButton();
    EXPECT_EQ(recheck->text(), QStringLiteral("I've granted it — recheck"));
    QTest::mouseClick(recheck, Qt::LeftButton);
    ASSERT_NE(view.banner(), nullptr);

    // Granted in the settings while the program runs: nothing changes until
    // a probe, then the banner goes at once.
    mac.setAccessGranted(true);
    QPushButton *openSettings = view.banner()->openSettingsButton();
    EXPECT_EQ(openSettings->text(), QStringLiteral("Open Privacy Settings"));
    QTest::mouseClick(openSettings, Qt::LeftButton);
    // The opening is waited for rather than expected straight after the click. value(0) below
    // gives an empty list if nothing was recorded, so a timeout ends in failed expectations and
    // not in an out-of-range access.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mac.openCalls().size() == 1; }));
    EXPECT_EQ(mac.openCalls().value(0),
              QStringList{QStringLiteral(
                  "x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles")});
    EXPECT_FALSE(state.fullDiskAccessGranted());
    ASSERT_NE(view.banner(), nullptr);

    // The button is fetched from the current banner again, because the earlier pointer would
    // dangle if the banner had been rebuilt in between.
    QTest::mouseClick(view.banner()->recheckButton(), Qt::LeftButton);
    EXPECT_TRUE(state.fullDiskAccessGranted());
    EXPECT_EQ(view.banner(), nullptr);

    // Revoked again: a later probe brings the banner back.
    mac.setAccessGranted(false);
    // The flag is written straight into the state, without a show or a click, so the banner has to
    // follow the state's own change.
    state.setFullDiskAccessGranted(false);
    EXPECT_NE(view.banner(), nullptr);
}

TEST_F(WelcomeOnAMac, TheBannerSitsBetweenThePromisesAndTheScanButton) {
    AppState state(std::vector<std::unique_ptr<CleanupCategory>>{});
    WelcomeView view(state);
    view.resize(860, 1000);
    view.show();
    ASSERT_NE(view.banner(), nullptr);
    QLabel *promise = nullptr;
    // Found by the start of its text; the pointer stays null if no label matches, which the
    // assertion after the loop catches before it is used.
    for (QLabel *label : view.findChildren<QLabel *>()) {
        if (label->text().startsWith(QStringLiteral("Every category is explained")))
            promise = label;
    }
    ASSERT_NE(promise, nullptr);
    // The widgets may have different parents, so each edge is mapped into the view's coordinates
    // before comparing. Positions are read after show(), once the layout has placed the widgets.
    const int promisesBottom = promise->mapTo(&view, QPoint(0, promise->height())).y();
    const int bannerTop = view.banner()->mapTo(&view, QPoint(0, 0)).y();
    const int bannerBottom = view.banner()->mapTo(&view, QPoint(0, view.banner()->height())).y();
    const int scanTop = view.scanButton()->mapTo(&view, QPoint(0, 0)).y();
    EXPECT_LT(promisesBottom, bannerTop);
    EXPECT_LT(bannerBottom, scanTop);

    // Taken from the banner alone, so a label elsewhere on the screen cannot satisfy the checks.
    // QStringList::contains compares whole strings, so one changed character in a text fails.
    const QStringList texts = labelTexts(*view.banner());
    for (const QString &text :
         {QStringLiteral("Full Disk Access isn't granted yet"),
          QStringLiteral("Without it, some folders (like Mail and Time Machine info) will be "
                         "under-counted or skipped. The app still works, but for the most "
                         "complete and accurate scan:"),
          QStringLiteral("1. Click “Open Privacy Settings” below"),
          QStringLiteral("2. Click the ➕ button and add this app (or turn its toggle on if it's "
                         "already listed)"),
          QStringLiteral("3. Come back here and click Scan My Mac again")}) {
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
}

TEST(WelcomeOnLinux, NeverShowsTheBannerBecauseThereIsNoSuchGrant) {
    TempHome home;
    // A null platform brings back the running system's own, so this test expects to run on Linux.
    Platform::setCurrent(nullptr);
    AppState state = emptyState();
    WelcomeView view(state);
    view.show();
    EXPECT_EQ(view.banner(), nullptr);
    // Even a stored "not granted" does not bring it up where the grant does
    // not exist.
    state.setFullDiskAccessGranted(false);
    EXPECT_EQ(view.banner(), nullptr);
}

TEST(WelcomeView, ShowsItsTextsAndScanStartsAScan) {
    TempHome home;
    MacPlatformScope mac;
    mac.setAccessGranted(true);
    AppState state = emptyState();
    WelcomeView view(state);
    view.show();
    const QStringList texts = labelTexts(view);
    for (const QString &text :
         {QStringLiteral("System Data Cleaner"),
          QStringLiteral("If you've looked at About This Mac → Storage and seen a huge “System "
                         "Data” bar, this app finds out exactly what's in it, explains it in "
                         "plain English, and only removes what you approve."),
          QStringLiteral("Nothing is ever deleted without you personally selecting it and "
                         "confirming."),
          QStringLiteral("Everything defaults to moving to the Trash first, so it's recoverable."),
          QStringLiteral("Every category is explained: what it is, why it's safe (or not), and "
                         "what happens if you clear it."),
          QStringLiteral("Read-only. Nothing changes on your Mac until you say so.")}) {
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
    EXPECT_EQ(view.scanButton()->text(), QStringLiteral("Scan My Mac"));
    EXPECT_TRUE(view.scanButton()->isEnabled());
    EXPECT_EQ(view.scanButton()->width(), 260);

    QTest::mouseClick(view.scanButton(), Qt::LeftButton);
    // The phase must change within the click itself, before the event loop runs again. The pointer
    // looks into the state's phase, so it is read before the wait below lets the scan replace that
    // phase with Results.
    const auto *scanning = std::get_if<Phases::Scanning>(&state.phase());
    ASSERT_NE(scanning, nullptr);
    EXPECT_EQ(scanning->progressText, QStringLiteral("Getting ready…"));
    // The state must outlive its scan.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::holds_alternative<Phases::Results>(state.phase()); }));
}

TEST(WelcomeOnLinux, NamesTheComputerPlainly) {
    TempHome home;
    Platform::setCurrent(nullptr);
    AppState state = emptyState();
    WelcomeView view(state);
    view.show();
    const QStringList texts = labelTexts(view);
    EXPECT_TRUE(texts.contains(
        QStringLiteral("If your disk keeps filling up with data you never saved yourself, this "
                       "app finds out exactly what's taking the space, explains it in plain "
                       "English, and only removes what you approve.")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Read-only. Nothing changes on your computer until you say so.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Disk Space Cleaner")));
    EXPECT_EQ(view.scanButton()->text(), QStringLiteral("Scan My Computer"));
    for (const QString &text : texts) {
        // Here contains() looks inside each text and is case-sensitive, so even a word such as
        // "Machine" would fail. Labels are covered by this loop; the button's text is checked
        // above.
        EXPECT_FALSE(text.contains(QStringLiteral("Mac"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("System Data"))) << text.toStdString();
    }
}
