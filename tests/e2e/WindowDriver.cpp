/*
 * Turns a user's path through the program into steps a test can call, pairing actions that open
 * something with a wait for it. scanFromTheTerms comes first and gives the results screen, tick
 * selects items there, and reviewAndClean carries the selection through the sheet to the done
 * screen. The steps keep no state of their own and work on the window, screens and categories
 * passed in. Problems are recorded as gtest failures, and a pointer result is null when the step
 * did not get there.
 */
#include "WindowDriver.h"

#include "core/state/AppState.h"
#include "ui/done/DoneView.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/WrappingCheckBox.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryRowView.h"
#include "ui/results/ResultsView.h"
#include "ui/sheet/ConfirmationSheet.h"
#include "ui/terms/TermsGateView.h"
#include "ui/welcome/WelcomeView.h"

#include <QCheckBox>
#include <QToolButton>

#include <gtest/gtest.h>

namespace WindowDriver {

void click(QAbstractButton *button) {
    ASSERT_NE(button, nullptr);
    // Qt does not act on mouse clicks sent to a disabled widget, so without this check the click
    // would do nothing and the test would fail later, at some wait. A failed assert leaves this
    // function only; the caller goes on.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

ResultsView *scanFromTheTerms(MainWindow &window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        ADD_FAILURE() << "the window is not shown";
        return nullptr;
    }
    TermsGateView *terms = waitForScreen<TermsGateView>(window);
    if (!terms) {
        ADD_FAILURE() << "no terms screen";
        return nullptr;
    }
    EXPECT_FALSE(terms->acceptButton()->isEnabled());
    terms->agreementBox()->checkBox()->click();
    click(terms->acceptButton());
    WelcomeView *welcome = waitForScreen<WelcomeView>(window);
    if (!welcome) {
        ADD_FAILURE() << "no welcome screen";
        return nullptr;
    }
    click(welcome->scanButton());
    return waitForScreen<ResultsView>(window);
}

CategoryItemList *openedList(CategoryRowView *row) {
    const bool laidOut = QTest::qWaitFor(
        [&] {
            const CategoryItemList *list = row->itemList();
            return list && list->width() > 0 && list->model()->rowCount() > 0 &&
                   list->lineRect(0).height() > 0;
        },
        5000);
    return laidOut ? row->itemList() : nullptr;
}

void clickBox(CategoryItemList *list, int line) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->checkBoxRect(line).center());
}

void tick(ResultsView *results, CleanupCategory *category, const QStringList &paths) {
    CategoryRowView *row = results->row(category);
    ASSERT_NE(row, nullptr) << category->name().toStdString();
    click(row->chevronButton());
    CategoryItemList *list = openedList(row);
    ASSERT_NE(list, nullptr) << category->name().toStdString() << " shows no items";
    const QList<CleanupItem> items = category->items();
    for (const QString &path : paths) {
        bool ticked = false;
        for (int line = 0; line < items.size(); ++line) {
            if (items.at(line).path == path) {
                clickBox(list, line);
                ticked = true;
            }
        }
        EXPECT_TRUE(ticked) << path.toStdString() << " is not offered";
    }
}

CleanupCategory *categoryWithId(AppState &state, const QString &id) {
    for (CleanupCategory *category : state.categories()) {
        if (category->id() == id)
            return category;
    }
    ADD_FAILURE() << "no category " << id.toStdString();
    return nullptr;
}

DoneView *reviewAndClean(MainWindow &window, ResultsView *results, bool advanced) {
    click(results->reviewButton());
    if (!QTest::qWaitFor([&] { return results->sheet() != nullptr; }, 5000)) {
        ADD_FAILURE() << "no confirmation sheet";
        return nullptr;
    }
    ConfirmationSheet *sheet = results->sheet();
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    sheet->responsibilityBox()->checkBox()->click();
    if (advanced) {
        // The box is null when the sheet does not ask about advanced data, so it is tested before
        // use.
        if (!sheet->advancedBox()) {
            ADD_FAILURE() << "the sheet asks for no acknowledgement of advanced data";
            return nullptr;
        }
        sheet->advancedBox()->checkBox()->click();
    }
    click(sheet->confirmButton());
    return waitForScreen<DoneView>(window);
}

} // namespace WindowDriver
