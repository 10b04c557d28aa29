#pragma once

// Drives the real window as a user would: waits for screens, clicks buttons,
// ticks item lines.
#include "ui/MainWindow.h"
#include "ui/RootView.h"

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QTest>

class AppState;
class CategoryItemList;
class CategoryRowView;
class CleanupCategory;
class DoneView;
class ResultsView;

namespace WindowDriver {

// The window's current screen once it is a `Screen`; nothing when it does
// not become one within a minute.
template <typename Screen>
Screen *waitForScreen(MainWindow &window) {
    Screen *screen = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            screen = qobject_cast<Screen *>(window.rootView()->currentScreen());
            return screen != nullptr;
        },
        60000);
    return shown ? screen : nullptr;
}

// Clicks the button, which must be there and enabled.
void click(QAbstractButton *button);

// Shows the window, accepts the terms (accept stays disabled until the box
// is ticked) and scans from the welcome screen: the results screen, or
// nothing after a reported failure.
ResultsView *scanFromTheTerms(MainWindow &window);

// Waits until the row's item list is laid out, then gives it; nothing when
// it never is.
CategoryItemList *openedList(CategoryRowView *row);

// Clicks the check box of the list's line `line`, as a user would.
void clickBox(CategoryItemList *list, int line);

// Opens the category's row and ticks the lines of the items at `paths`.
void tick(ResultsView *results, CleanupCategory *category, const QStringList &paths);

// Clicks "Review & Clean Selected…", checks that the sheet's confirm button
// waits for the acknowledgement, acknowledges responsibility (and, with
// `advanced`, the advanced data), confirms, and gives the done screen;
// nothing (after a test failure) when a step does not come.
DoneView *reviewAndClean(MainWindow &window, ResultsView *results, bool advanced = false);

// The state's category `id`; a test failure and nothing when there is none.
CleanupCategory *categoryWithId(AppState &state, const QString &id);

} // namespace WindowDriver
