/*
 * Builds the closing screen of a clean in one scrolling column and handles its buttons. The
 * constructor draws on the two figures it is given, the last results in AppState and the record of
 * the last clean, and leaves out the failures box or the Put Back button when there is nothing for
 * them. Emptying the Trash swaps its button for a confirmation and starts a new measurement of
 * free space. Both that and putting items back end by checking whether the Put Back button still
 * has something to restore. Scan Again and Done act on AppState alone, and the screen does not
 * close itself.
 */
#include "ui/done/DoneView.h"

#include "core/clean/Logger.h"
#include "core/clean/PutBack.h"

#include "core/state/AppState.h"
#include "platform/Formatting.h"
#include "platform/Platform.h"
#include "ui/done/FreedSpaceNote.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Card.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/ScrollRegion.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/SymbolTextLabel.h"
#include "ui/kit/TextEntryList.h"
#include "ui/kit/Theme.h"
#include "ui/kit/VisibleText.h"
#include "ui/putback/PutBackDialog.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Shared by the failures notice and the box below it, so that their edges line up.
constexpr int noticeWidth = 460;

} // namespace

DoneView::DoneView(AppState &state, qint64 freedBytes, int failures, QWidget *parent)
    : QWidget(parent)
    , m_state(state) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollRegion(this);
    outer->addWidget(scroll);

    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(32, 32, 32, 32);
    stack->setSpacing(20);
    // Together with the equal spacer at the end of the column, this keeps the content vertically
    // centred when there is height to spare.
    stack->addSpacerItem(new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *symbol = new QLabel(content);
    symbol->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), Theme::systemGreen(),
                                      56, devicePixelRatioF()));
    stack->addWidget(symbol, 0, Qt::AlignHCenter);

    stack->addWidget(Labels::make(QStringLiteral("All done"),
                                  AppFont::appDisplay(TextStyle::Title, QFont::Bold),
                                  Theme::label(), content),
                     0, Qt::AlignHCenter);

    m_summary =
        Labels::wrapping(QStringLiteral("Moved ") + Formatting::byteCount(freedBytes) +
                             QStringLiteral(" to the Trash (or removed it directly, where noted)."),
                         AppFont::system(TextStyle::Body), Theme::label(), content);
    m_summary->setAlignment(Qt::AlignHCenter);
    stack->addWidget(m_summary);
    m_freedSpace = new FreedSpaceNote(m_state, freedBytes, content);
    stack->addWidget(m_freedSpace);

    // Whether the box appears depends on the count passed in, while its entries come from the last
    // results. Without failures the notice and the list stay null and the entries empty, which the
    // accessors report as they are.
    if (failures >= 1) {
        auto *group = new QVBoxLayout;
        group->setSpacing(8);
        m_failuresNotice = new SymbolTextLabel(
            QStringLiteral("info.circle"),
            QString::number(failures) +
                QStringLiteral(" item(s) couldn't be removed. Nothing was harmed; they were "
                               "simply skipped."),
            AppFont::system(TextStyle::Subheadline), Theme::secondaryLabel(), true, content);
        m_failuresNotice->centreWithin(noticeWidth);
        group->addWidget(m_failuresNotice, 0, Qt::AlignHCenter);

        auto *list = new Card(Theme::withOpacity(Theme::secondaryLabel(), 0.08), 10, 8, content);
        list->contentLayout()->setSpacing(6);
        // With the box 460 wide and 10 taken off on both sides, the list inside it gets 440.
        list->setFixedWidth(noticeWidth);
        m_failureEntries = failureEntries(m_state.lastResults());
        // Each entry: the name in bold and, 1 below, the message; entries 6
        // apart.
        m_failureList =
            new TextEntryList({{AppFont::system(TextStyle::Caption, QFont::Bold), Theme::label()},
                               {AppFont::system(TextStyle::Caption2), Theme::secondaryLabel()}},
                              1, 6, list);
        m_failureList->setAccessibleName(QStringLiteral("Items that couldn't be removed"));
        m_failureList->setEntries(m_failureEntries);
        // The box is as wide as the notice; the list knows its width from the
        // start, so its height is measured at the width it is drawn at.
        m_failureList->setFixedWidth(noticeWidth - 2 * 10);
        list->contentLayout()->addWidget(m_failureList);
        group->addWidget(list, 0, Qt::AlignHCenter);
        stack->addLayout(group);
    }

    // The Trash part has a widget and layout of its own, so that showTrashGroup() can exchange its
    // contents in place without finding its position in the column again.
    m_trashGroup = new QWidget(content);
    m_trashLayout = new QVBoxLayout(m_trashGroup);
    m_trashLayout->setContentsMargins(0, 0, 0, 0);
    m_trashLayout->setSpacing(10);
    m_emptyTrash =
        new GradientProminentButton(QStringLiteral("Empty Trash Now to Free the Space"),
                                    AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
                                    QMargins(16, 10, 16, 10), m_trashGroup);
    connect(m_emptyTrash, &QPushButton::clicked, this, &DoneView::emptyTrash);
    m_trashLayout->addWidget(m_emptyTrash, 0, Qt::AlignHCenter);
    m_trashNote =
        Labels::make(QStringLiteral("Space isn't actually freed up until the Trash is emptied."),
                     AppFont::system(TextStyle::Caption), Theme::secondaryLabel(), m_trashGroup);
    m_trashLayout->addWidget(m_trashNote, 0, Qt::AlignHCenter);
    stack->addWidget(m_trashGroup);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    m_viewLog = new QPushButton(QStringLiteral("View Cleanup Log"), content);
    m_scanAgain = new QPushButton(QStringLiteral("Scan Again"), content);
    m_done = new QPushButton(QStringLiteral("Done"), content);
    buttons->addStretch(1);
    // Put Back is offered only if the last clean left a record and at least one of its items is
    // still in the Trash. Otherwise m_putBack stays null and m_recordPath empty.
    if (const auto record = PutBack::recordOfLastClean();
        record && !PutBack::stillInTrash(*record).isEmpty()) {
        // Only the path is kept. The record is read again whenever it is needed, and what is still
        // in the Trash is worked out afresh each time.
        m_recordPath = record->filePath;
        m_putBack = new QPushButton(QStringLiteral("Put Back"), content);
        m_putBack->setAutoDefault(false);
        connect(m_putBack, &QPushButton::clicked, this, &DoneView::putBack);
        buttons->addWidget(m_putBack);
    }
    for (QPushButton *button : {m_viewLog, m_scanAgain, m_done}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    connect(m_viewLog, &QPushButton::clicked, this, &DoneView::viewLog);
    connect(m_scanAgain, &QPushButton::clicked, this, [this] { m_state.startScan(); });
    // The change of phase makes RootView replace this screen. It deletes the screen later, not at
    // once, so this handler can return normally.
    connect(m_done, &QPushButton::clicked, this, [this] { m_state.setPhase(Phases::Welcome{}); });
    stack->addSpacing(8);
    stack->addLayout(buttons);

    stack->addSpacerItem(new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Expanding));
    scroll->setWidget(content);
}

// A failed item "a.txt" of a category "Logs" without a message gives the pair "Logs — a.txt" and
// "unknown error". A message that is present but empty stays empty, since only a missing one is
// replaced. The two strings match the two text styles given to the list in the constructor.
QList<QStringList> DoneView::failureEntries(const QList<CleanupResult> &results) {
    QList<QStringList> entries;
    for (const CleanupResult &result : results) {
        if (result.success)
            continue;
        entries.append(
            {result.categoryName + QStringLiteral(" \u2014 ") +
                 VisibleText::of(result.item.displayName),
             VisibleText::of(result.errorMessage.value_or(QStringLiteral("unknown error")))});
    }
    return entries;
}

QString DoneView::summaryText() const {
    return m_summary->text();
}

// The notice exists only when the screen was built with at least one failure.
QString DoneView::failuresText() const {
    return m_failuresNotice ? m_failuresNotice->text() : QString();
}

void DoneView::emptyTrash() {
    // Its outcome is deliberately not examined: whatever happened, the
    // Trash is what the platform made of it, and the screen moves on.
    (void)Platform::current().emptyTrash();
    // Has to come after the emptying, because it compares the free space of now with that before
    // the clean. It returns at once, and the note changes when the figures arrive.
    m_freedSpace->measureAfterEmptyingTrash();
    m_trashEmptied = true;
    showTrashGroup();
    // Asks the Trash itself instead of assuming it is empty: if the emptying left items of this
    // clean behind, Put Back stays.
    dropPutBackUnlessRestorable();
}

// Can run only once, as it needs the button and leaves m_emptyTrash null. Hiding the button at
// once also rules out a second click before it is deleted.
void DoneView::showTrashGroup() {
    // The button is inside its own click handler: hide it now, delete it
    // once the click is over.
    m_emptyTrash->hide();
    m_emptyTrash->deleteLater();
    m_emptyTrash = nullptr;
    // The note is not the sender of the click, so unlike the button it can be deleted right away.
    delete m_trashNote;
    m_trashNote = nullptr;
    m_trashEmptiedLabel = new SymbolTextLabel(
        QStringLiteral("checkmark.circle.fill"), QStringLiteral("Trash emptied"),
        AppFont::system(TextStyle::Body), Theme::systemGreen(), false, m_trashGroup);
    m_trashLayout->addWidget(m_trashEmptiedLabel, 0, Qt::AlignHCenter);
}

// Tries three ways in turn and stops at the first that reports success: the file browser with the
// log, the desktop's handler with its folder, and a message with the path. For a log at
// /x/y/clean.log the second way opens /x/y.
void DoneView::viewLog() {
    const QString path = Logger::logPath();
    // Without a log there is nothing to show; no message either.
    if (!QFileInfo::exists(path))
        return;
    const Platform &platform = Platform::current();
    if (platform.revealInFileBrowser(path))
        return;
    // No file browser took it: open the log's folder with whatever the
    // desktop opens folders with, and failing that, say where the log is.
    if (platform.openAddress(QUrl::fromLocalFile(QFileInfo(path).absolutePath()).toString()))
        return;
    showLogPath(path);
}

void DoneView::showLogPath(const QString &path) {
    // Removes a message still open from an earlier click, so that at most one exists. The pointer
    // is a QPointer that turns null when the message deletes itself on closing, and deleting null
    // does nothing.
    delete m_logPathMessage;
    m_logPathMessage = new QMessageBox(QMessageBox::Information, QStringLiteral("Cleanup Log"),
                                       QStringLiteral("The cleanup log couldn't be shown in a "
                                                      "file browser. It is here:"),
                                       QMessageBox::Ok, this);
    m_logPathMessage->setInformativeText(path);
    // Lets the path be selected and copied by hand as well as with the button below.
    m_logPathMessage->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);
    QPushButton *copy =
        m_logPathMessage->addButton(QStringLiteral("Copy Path"), QMessageBox::ActionRole);
    // The path is captured by value, because the click comes after this method has returned.
    connect(copy, &QPushButton::clicked, this,
            [path] { QGuiApplication::clipboard()->setText(path); });
    m_logPathMessage->setAttribute(Qt::WA_DeleteOnClose);
    // open() shows the message modally but returns at once, so the click handler does not wait for
    // the answer.
    m_logPathMessage->open();
}

void DoneView::putBack() {
    // Every item of this clean still in the Trash goes back; the outcomes
    // are shown over the screen.
    const QList<PutBack::ItemOutcome> outcomes = PutBack::restore(CleanRecord::read(m_recordPath));
    // The dialog receives the finished outcomes; by the time it opens, the restoring is over. It
    // deletes itself on closing, so no pointer to it is kept.
    auto *dialog = new PutBackDialog(outcomes, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // Items that could not be restored may still be in the Trash; the button then stays for
    // another try.
    dropPutBackUnlessRestorable();
}

// Does nothing when Put Back was not offered or is already gone, so it may be called after any
// step that could have changed the Trash.
void DoneView::dropPutBackUnlessRestorable() {
    if (!m_putBack || !PutBack::stillInTrash(CleanRecord::read(m_recordPath)).isEmpty())
        return;
    // Possibly inside its own click handler: hide now, delete later.
    m_putBack->hide();
    m_putBack->deleteLater();
    // Set to null at once, although the button lives a little longer, so that putBackButton() and
    // the check above see it as gone.
    m_putBack = nullptr;
}
