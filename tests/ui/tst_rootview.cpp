/*
 * Drives a RootView by setting phases on an AppState and checks which screen widget it shows,
 * under which key, and whether the change fades. The new screen is current as soon as setPhase
 * returns, even while a cross-fade runs, so a test that needs a settled view waits for isFading to
 * turn false. Results and Confirming share one key and one widget, and a new progress text updates
 * the widget in place. The last test covers the size limits of MainWindow and the link between its
 * root view and its own state.
 */
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/MainWindow.h"
#include "ui/progress/CleaningView.h"
#include "ui/progress/ScanningView.h"
#include "ui/RootView.h"
#include "ui/terms/TermsGateView.h"
#include "ui/welcome/WelcomeView.h"

#include "support/TempHome.h"

#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace Phases;

class RootViewTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the temporary home exists
    // before AppState picks its first phase from the stored acceptance, and the root goes before
    // the state it was built on.
    TempHome home;
    AppState state{std::vector<std::unique_ptr<CleanupCategory>>{}};
    RootView root{state};

    void SetUp() override {
        root.resize(860, 680);
        root.show();
    }
};

} // namespace

TEST_F(RootViewTest, ShowsTheScreenOfEachPhase) {
    struct Case {
        AppPhase phase;
        const char *screen;
        int key;
    };
    // The key goes with the screen, not with the phase: Results and Confirming both expect 3. The
    // closing TermsGate row checks the way back from the highest key to 0.
    const Case cases[] = {
        {TermsGate{}, "TermsGateView", 0},
        {Welcome{}, "WelcomeView", 1},
        {Scanning{QStringLiteral("Getting ready…")}, "ScanningView", 2},
        {Results{}, "ResultsView", 3},
        {Confirming{}, "ResultsView", 3},
        {Cleaning{QStringLiteral("Starting…")}, "CleaningView", 4},
        {Done{1000, 2}, "DoneView", 5},
        {TermsGate{}, "TermsGateView", 0},
    };
    for (const Case &c : cases) {
        state.setPhase(c.phase);
        SCOPED_TRACE(c.screen);
        ASSERT_NE(root.currentScreen(), nullptr);
        EXPECT_STREQ(root.currentScreen()->metaObject()->className(), c.screen);
        EXPECT_EQ(root.currentScreenKey(), c.key);
        EXPECT_EQ(RootView::screenKey(c.phase), c.key);
        EXPECT_TRUE(root.currentScreen()->isVisible());
    }
}

TEST_F(RootViewTest, ResultsAndConfirmingShareOneScreenWithoutAFade) {
    state.setPhase(Results{});
    // The change from the first screen has to finish fading here, otherwise the isFading checks
    // below would see that fade and not the effect of Confirming.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root.isFading(); }));
    QWidget *results = root.currentScreen();
    const int changes = root.screenChangeCount();
    QSignalSpy screenChanges(&root, &RootView::screenChanged);

    state.setPhase(Confirming{});
    EXPECT_EQ(root.currentScreen(), results);
    EXPECT_FALSE(root.isFading());
    state.setPhase(Results{});
    EXPECT_EQ(root.currentScreen(), results);
    EXPECT_FALSE(root.isFading());
    EXPECT_EQ(root.screenChangeCount(), changes);
    EXPECT_TRUE(screenChanges.isEmpty());
}

TEST_F(RootViewTest, ANewScreenCrossFadesAndANewProgressTextDoesNot) {
    state.setPhase(Scanning{QStringLiteral("Getting ready…")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root.isFading(); }));
    auto *scanning = qobject_cast<ScanningView *>(root.currentScreen());
    ASSERT_NE(scanning, nullptr);

    state.setPhase(Scanning{QStringLiteral("Checking Temporary Files…")});
    // The same pointer shows that the widget was kept and given the new text, not replaced by
    // another ScanningView.
    EXPECT_EQ(root.currentScreen(), scanning);
    EXPECT_FALSE(root.isFading());
    EXPECT_EQ(scanning->progressText(), QStringLiteral("Checking Temporary Files…"));

    const int changes = root.screenChangeCount();
    state.setPhase(Results{});
    EXPECT_EQ(root.screenChangeCount(), changes + 1);
    EXPECT_TRUE(root.isFading());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root.isFading(); }));

    state.setPhase(Cleaning{QStringLiteral("Starting…")});
    auto *cleaning = qobject_cast<CleaningView *>(root.currentScreen());
    ASSERT_NE(cleaning, nullptr);
    EXPECT_TRUE(root.isFading());
    state.setPhase(Cleaning{QStringLiteral("Temporary Files: a.tmp")});
    EXPECT_EQ(root.currentScreen(), cleaning);
    EXPECT_EQ(cleaning->progressText(), QStringLiteral("Temporary Files: a.tmp"));
}

TEST_F(RootViewTest, TheTermsGateStartsUntickedAndAcceptingShowsWelcome) {
    ASSERT_TRUE(std::holds_alternative<TermsGate>(state.phase()));
    auto *gate = qobject_cast<TermsGateView *>(root.currentScreen());
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->agreed());
    // The tick gives the next gate something to forget.
    gate->agreementBox()->setChecked(true);

    // Leaving and coming back builds a fresh gate, unticked again.
    state.setPhase(Welcome{});
    state.setPhase(TermsGate{});
    // The earlier pointer belongs to a gate that has been replaced, so it is fetched again before
    // use.
    gate = qobject_cast<TermsGateView *>(root.currentScreen());
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->agreementBox()->isChecked());

    // The box comes first because the accept button stays disabled until it is ticked.
    QTest::mouseClick(gate->agreementBox()->checkBox(), Qt::LeftButton);
    QTest::mouseClick(gate->acceptButton(), Qt::LeftButton);
    EXPECT_TRUE(Legal::hasAcceptedCurrentTerms());
    EXPECT_NE(qobject_cast<WelcomeView *>(root.currentScreen()), nullptr);
}

TEST(MainWindow, NeverShrinksBelowItsMinimumAndGrowsFreely) {
    TempHome home;
    MainWindow window;
    window.show();
    EXPECT_EQ(window.minimumSize(), QSize(860, 680));
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(window.size(), QSize(860, 680));
    EXPECT_TRUE(window.windowTitle().isEmpty());
    // A size below the minimum is raised to it on both axes, so 600 by 400 ends as 860 by 680.
    window.resize(600, 400);
    EXPECT_EQ(window.size(), QSize(860, 680));
    window.resize(2400, 1600);
    EXPECT_EQ(window.size(), QSize(2400, 1600));
    // The window's content is the root over the window's own state.
    EXPECT_EQ(window.rootView()->currentScreenKey(), RootView::screenKey(window.state().phase()));
    EXPECT_NE(qobject_cast<TermsGateView *>(window.rootView()->currentScreen()), nullptr);
}
