/*
 * Exercises the terms gate from the user's side: ticking the box, accepting, quitting, and reading
 * and copying the terms. Clicks go through TermsGateView, and their effect is read from three
 * places: the phase of AppState, the acceptance stored by Legal, and a counter in place of the
 * real quit. Accepting has to store the acceptance and move to Welcome, while quitting leaves both
 * alone. Building a second AppState on the same home stands in for the next start of the program.
 */
#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "platform/Platform.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/terms/TermsGateView.h"

#include "support/TempHome.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class TermsGateViewTest : public ::testing::Test {
protected:
    // The order matters: the home has to be in place before AppState looks up the stored
    // acceptance, and the view is destroyed before the state and the counter it uses.
    TempHome home;
    AppState state{std::vector<std::unique_ptr<CleanupCategory>>{}};
    int quits = 0;
    // The callback counts, so a click on Quit can be checked without ending the test process.
    TermsGateView view{state, [this] { ++quits; }};

    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // starting at the gate with nothing stored.
        ASSERT_FALSE(Legal::hasAcceptedCurrentTerms());
        ASSERT_TRUE(std::holds_alternative<Phases::TermsGate>(state.phase()));
        view.resize(860, 680);
        view.show();
    }
};

} // namespace

TEST_F(TermsGateViewTest, AcceptIsDisabledUntilTheBoxIsTicked) {
    EXPECT_FALSE(view.agreed());
    EXPECT_FALSE(view.agreementBox()->isChecked());
    EXPECT_FALSE(view.acceptButton()->isEnabled());

    // A click on the disabled button does nothing and records nothing.
    QTest::mouseClick(view.acceptButton(), Qt::LeftButton);
    EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
    EXPECT_TRUE(std::holds_alternative<Phases::TermsGate>(state.phase()));

    QTest::mouseClick(view.agreementBox()->checkBox(), Qt::LeftButton);
    EXPECT_TRUE(view.agreed());
    EXPECT_TRUE(view.acceptButton()->isEnabled());

    // Clicking the wrapped label unticks it again.
    QTest::mouseClick(view.agreementBox()->label(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_FALSE(view.agreed());
    EXPECT_FALSE(view.acceptButton()->isEnabled());
    // The button has been enabled once by now, so this also checks that removing the tick really
    // blocks accepting again.
    QTest::mouseClick(view.acceptButton(), Qt::LeftButton);
    EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
}

TEST_F(TermsGateViewTest, AcceptingRecordsTheAcceptanceAndMovesToWelcome) {
    QTest::mouseClick(view.agreementBox()->label(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_TRUE(view.acceptButton()->isEnabled());
    QTest::mouseClick(view.acceptButton(), Qt::LeftButton);
    EXPECT_TRUE(Legal::hasAcceptedCurrentTerms());
    // The stored preference is the version of the terms and not a plain yes, so it can be compared
    // with the current version.
    EXPECT_EQ(Platform::current().preference(QStringLiteral("AcceptedTermsVersion")).toString(),
              Legal::currentTermsVersion.toString());
    EXPECT_TRUE(std::holds_alternative<Phases::Welcome>(state.phase()));
    EXPECT_EQ(quits, 0);

    // The next start goes straight to the welcome screen.
    const AppState next{std::vector<std::unique_ptr<CleanupCategory>>{}};
    // The new state shares nothing with the first one but the stored preference, so Welcome here
    // proves that the acceptance was written and read back.
    EXPECT_TRUE(std::holds_alternative<Phases::Welcome>(next.phase()));
}

TEST_F(TermsGateViewTest, QuitEndsWithoutRecording) {
    // The box is ticked first to show that a tick alone stores nothing; storing is left to the
    // accept button.
    QTest::mouseClick(view.agreementBox()->checkBox(), Qt::LeftButton);
    QTest::mouseClick(view.quitButton(), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
    // An invalid value means that the preference was not written at all, not even as an empty
    // entry.
    EXPECT_FALSE(Platform::current().preference(QStringLiteral("AcceptedTermsVersion")).isValid());
    EXPECT_TRUE(std::holds_alternative<Phases::TermsGate>(state.phase()));

    const AppState next{std::vector<std::unique_ptr<CleanupCategory>>{}};
    EXPECT_TRUE(std::holds_alternative<Phases::TermsGate>(next.phase()));
}

TEST_F(TermsGateViewTest, ShowsTheFullTermsSelectableAndOnlyTheTermsScroll) {
    QTextEdit *terms = view.termsText();
    EXPECT_EQ(terms->toPlainText(), Legal::fullTermsText());
    EXPECT_TRUE(terms->isReadOnly());
    EXPECT_TRUE(terms->textInteractionFlags() & Qt::TextSelectableByMouse);
    terms->selectAll();
    terms->copy();
    // Copying a full selection checks that the terms reach the clipboard unchanged, beyond the
    // flag that allows selecting them.
    EXPECT_EQ(QApplication::clipboard()->text(), Legal::fullTermsText());

    // In a short window the header and footer keep their places; the terms
    // region gives up the height.
    const QPoint acceptAt = view.acceptButton()->mapTo(&view, QPoint(0, 0));
    // Height and button position are taken before the resize as the values to compare with.
    const int tallTerms = terms->height();
    view.resize(860, 480);
    // Pending layout work is delivered here, so that the geometry read below belongs to the new
    // size.
    QApplication::processEvents();
    EXPECT_LT(terms->height(), tallTerms);
    // The window loses 680 - 480 = 200 in height. The footer keeps its distance from the bottom,
    // so the button moves up by exactly that much.
    EXPECT_EQ(view.acceptButton()->mapTo(&view, QPoint(0, 0)).y(), acceptAt.y() - 200);
    // A maximum above 0 means that the text is taller than its region and can be scrolled.
    EXPECT_TRUE(terms->verticalScrollBar()->maximum() > 0);
}

TEST_F(TermsGateViewTest, ShowsItsTextsExactly) {
    QStringList texts;
    // findChildren searches all levels, so labels inside nested widgets are collected too and the
    // checks do not depend on the layout.
    for (const QLabel *label : view.findChildren<QLabel *>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Before you use Sweepwell")));
    EXPECT_TRUE(texts.contains(QStringLiteral(
        "You are solely responsible for reviewing everything it finds and everything you select "
        "before anything runs. Back up anything important first. Sweepwell is provided “as is,” "
        "with no warranty, and its developer is not liable for any data loss or damage arising "
        "from your use of it.")));
    EXPECT_EQ(view.agreementBox()->label()->text(),
              QStringLiteral("I have read and agree to the Terms of Use above, including that I am "
                             "solely responsible for reviewing and selecting what Sweepwell scans "
                             "and deletes, and that Sweepwell is provided with no warranty."));
    EXPECT_EQ(view.quitButton()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(view.acceptButton()->text(), QStringLiteral("I Agree & Continue"));
}
