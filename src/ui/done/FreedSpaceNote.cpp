/*
 * Words the measured change in free space and shows it, or hides the label when there is nothing
 * to say. The constructor starts with the growth between the two snapshots AppState holds for the
 * clean; measureAfterEmptyingTrash() later compares a fresh snapshot with the earlier of the two.
 * Both go through display(), which gets its text from lines().
 */
#include "ui/done/FreedSpaceNote.h"

#include "core/ledger/FreedSpace.h"
#include "core/state/AppState.h"
#include "core/threading/WhenDone.h"
#include "platform/Formatting.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"

FreedSpaceNote::FreedSpaceNote(AppState &state, qint64 freedBytes, QWidget *parent)
    : QLabel(parent)
    , m_state(state)
    , m_freedBytes(freedBytes) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignHCenter);
    setFont(AppFont::system(TextStyle::Subheadline));
    Labels::setColor(this, Theme::secondaryLabel());
    const DiskRecord &disks = m_state.disks();
    display(FreedSpace::growth(disks.beforeClean, disks.afterClean), false);
}

// With 500 freed, 300 of it in the Trash and a growth of 190, the first line says 200 were freed
// and free space grew by 190, the second that 300 were moved. After emptying, with a growth of
// 480, a single line gives 500 and 480.
QStringList FreedSpaceNote::lines(qint64 freedBytes, qint64 movedToTrashBytes,
                                  std::optional<qint64> growth, bool trashEmptied) {
    auto measured = [](qint64 freed, qint64 grown) -> QString {
        const QString change = grown >= 0 ? QStringLiteral(" (free space grew by ")
                                          : QStringLiteral(" (free space shrank by ");
        // The sign is carried by the wording, so the amount is made positive: a growth of −50
        // reads "shrank by" 50.
        return QStringLiteral("Freed ") + Formatting::byteCount(freed) + change +
               Formatting::byteCount(grown >= 0 ? grown : -grown) + QStringLiteral(")");
    };
    QStringList result;
    if (trashEmptied) {
        if (growth && freedBytes > 0)
            result.append(measured(freedBytes, *growth));
        return result;
    }
    // What went to the Trash still takes up space, so only the rest counts as freed here.
    const qint64 removedBytes = freedBytes - movedToTrashBytes;
    if (growth && removedBytes > 0)
        result.append(measured(removedBytes, *growth));
    if (movedToTrashBytes > 0) {
        result.append(QStringLiteral("Moved ") + Formatting::byteCount(movedToTrashBytes) +
                      QStringLiteral(" to the Trash; the space comes back when the Trash is "
                                     "emptied"));
    }
    return result;
}

void FreedSpaceNote::display(std::optional<qint64> growth, bool trashEmptied) {
    m_growth = growth;
    const QStringList shown = lines(
        m_freedBytes, FreedSpace::movedToTrashBytes(m_state.lastResults()), growth, trashEmptied);
    setText(shown.join(QLatin1Char('\n')));
    // A label without a parent is not shown, as it would open as a window of its own.
    if (shown.isEmpty())
        hide();
    else if (parentWidget())
        QLabel::show();
    Q_EMIT updated();
}

void FreedSpaceNote::measureAfterEmptyingTrash() {
    // Copied, so that the callback still has the starting figures however long the measurement
    // takes.
    const DiskSnapshot before = m_state.disks().beforeClean;
    // The note may be gone (the user left the screen) before a slow disk
    // answers; the result is then simply dropped.
    whenDone(DiskSnapshot::measureInBackground(before.folders()), this,
             [this, before](const DiskSnapshot &after) {
                 display(FreedSpace::growth(before, after), true);
             });
}
