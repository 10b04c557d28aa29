// Putting back through the screens: the welcome screen's offer of the last
// cleanup with the confirmation it opens, and the done screen's Put Back.
#include "core/clean/Cleaner.h"
#include "core/clean/CleanRecordWriter.h"
#include "core/state/AppState.h"
#include "platform/Platform.h"
#include "ui/done/DoneView.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/putback/PutBackDialog.h"
#include "ui/welcome/LastCleanupLink.h"

#include "MacPlatformScope.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

// Sizes use decimal units: 1200000000 bytes read as 1.2 GB, where units of 1024 would give 1.1.
// Noon UTC is still 15 December in zones from UTC-12 to just short of UTC+12, so a conversion to
// local time rarely moves the day.
TEST(LastCleanupLink, TextNamesTheSizeAndTheDay) {
    const QDateTime noon(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(LastCleanupLink::textFor(1200000000, noon),
              QStringLiteral("Last cleanup: 1.2 GB on 15 Dec \u2014 Put Back\u2026"));
}

// Follows one cleanup from start to end: the link is hidden with no record, appears after a
// refresh, opens the dialog, and hides again once the files are back. Two files really go to the
// Trash, while a snapshot is only noted as removed, so the dialog has both kinds of entry to deal
// with.
TEST(LastCleanupLink, OffersTheLastCleanupUntilItIsPutBack) {
    TempHome home;
    TreeBuilder tree(home.path());
    tree.dir(QStringLiteral(".local/share"));
    const QString root = tree.dir(QStringLiteral(".cache"));
    const QString first = tree.file(QStringLiteral(".cache/first cache"), 10);
    const QString second = tree.file(QStringLiteral(".cache/second cache"), 10);

    LastCleanupLink link;
    EXPECT_TRUE(link.isHidden()) << "no cleanup yet";

    {
        CleanRecordWriter writer(Platform::current().logDirectory());
        // Recording lasts as long as this scope, so both the removals and the noted snapshot have
        // to happen inside the block.
        const CleanRecordWriter::Scope recording(&writer);
        for (const QString &path : {first, second}) {
            // The item claims 600000000 bytes although the file holds 10. Two of them plus the
            // snapshot's 5 give the 1.2 GB expected below, without writing files of that size.
            const CleanupItem item{path,      QFileInfo(path).fileName(), path,
                                   600000000, CleanupActions::Trash{},    true};
            ASSERT_TRUE(Cleaner::perform(item, QStringLiteral("Caches"), {root}).success);
        }
        CleanRecordWriter::noteRemoved({QStringLiteral("snap"), QStringLiteral("2026-12-15-120000"),
                                        std::nullopt, 5, CleanupActions::TmutilSnapshot{}, true},
                                       QStringLiteral("Time Machine snapshots"));
    }
    link.refresh();
    ASSERT_FALSE(link.isHidden());
    // The day is that of the test run, so only its shape is checked: one or two digits and a
    // three-letter month.
    static const QRegularExpression shape(
        QStringLiteral("^Last cleanup: 1.2 GB on \\d{1,2} [A-Z][a-z]{2} \u2014 Put Back\u2026$"));
    EXPECT_TRUE(shape.match(link.text()).hasMatch()) << link.text().toStdString();

    link.click();
    PutBackDialog *dialog = link.dialog();
    // Everything below uses the dialog, so a missing one has to end the test here.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->listedLines(),
              (QStringList{QStringLiteral("Caches \u2014 first cache\t") + first,
                           QStringLiteral("Caches \u2014 second cache\t") + second,
                           QStringLiteral("Time Machine snapshots \u2014 2026-12-15-120000\t"
                                          "Removed permanently")}));
    EXPECT_FALSE(QFileInfo::exists(first)) << "asking changes nothing";
    ASSERT_NE(dialog->putBackButton(), nullptr);
    dialog->putBackButton()->click();

    EXPECT_TRUE(QFileInfo::exists(first));
    EXPECT_TRUE(QFileInfo::exists(second));
    // All three entries get an outcome, but the summary counts only the two files, since the
    // snapshot was removed permanently.
    EXPECT_EQ(dialog->outcomes().size(), 3);
    EXPECT_EQ(PutBackDialog::outcomeSummary(dialog->outcomes()),
              QStringLiteral("2 item(s) put back where they were."));
    EXPECT_EQ(dialog->putBackButton(), nullptr);
    EXPECT_TRUE(link.isHidden()) << "nothing is left to put back";
    dialog->closeButton()->click();
    // The link lets go of the dialog only some time after the click, so the wait keeps the event
    // loop running for up to five seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.dialog() == nullptr; }, 5000));
}

// Put Back is offered only when there is something to return: not before a clean has recorded
// anything, and no longer once the trashed file is gone.
TEST(DoneViewPutBack, OfferedWhileTheCleanHasItemsInTheTrash) {
    TempHome home;
    // The Mac flavour: its emptying goes to a tool that is not there, so the
    // test empties the Trash folder itself, as the system would.
    MacPlatformScope mac;
    TreeBuilder tree(home.path());
    tree.dir(QStringLiteral(".local/share"));
    const QString root = tree.dir(QStringLiteral("Library/Caches"));
    const QString item = tree.file(QStringLiteral("Library/Caches/cached"), 10);
    AppState state(std::vector<std::unique_ptr<CleanupCategory>>{});
    {
        // This view is built before the first record exists, and its block ends before the clean
        // starts.
        DoneView nothingMoved(state, 0, 0);
        EXPECT_EQ(nothingMoved.putBackButton(), nullptr) << "no clean has recorded anything";
    }
    QByteArray inTrash;
    {
        CleanRecordWriter writer(Platform::current().logDirectory());
        const CleanRecordWriter::Scope recording(&writer);
        ASSERT_TRUE(Cleaner::perform(
                        {item, QStringLiteral("cached"), item, 10, CleanupActions::Trash{}, true},
                        QStringLiteral("Caches"), {root})
                        .success);
        // The record tells where the file landed in the Trash. With no entries, value(0) gives a
        // default one instead of failing, and the check for an empty path after the block catches
        // that.
        inTrash = CleanRecord::read(writer.filePath()).entries.value(0).location.path;
    }
    ASSERT_FALSE(inTrash.isEmpty());

    DoneView done(state, 10, 0);
    ASSERT_NE(done.putBackButton(), nullptr);
    // Raw bytes go straight to unlink, so the path needs no conversion to text and back.
    ASSERT_EQ(::unlink(inTrash.constData()), 0);
    ASSERT_NE(done.emptyTrashButton(), nullptr);
    done.emptyTrashButton()->click();
    // The button disappears after the click has returned, so the test polls for it instead of
    // checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.putBackButton() == nullptr; }, 5000))
        << "an emptied Trash leaves nothing to put back";
    // The original place must stay empty, which shows that emptying the Trash did not put the file
    // back.
    EXPECT_FALSE(QFileInfo::exists(item));
}
