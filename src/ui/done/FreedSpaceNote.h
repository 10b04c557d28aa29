#pragma once

#include <QLabel>
#include <QStringList>

#include <optional>

class AppState;

// The done screen's measured account of a clean, under its estimate: how
// much the disks' free space really grew ("Freed 1.2 GB (free space grew by
// 1.1 GB)"), or, for what went to the Trash, that the space comes back only
// when the Trash is emptied. After the Trash is emptied it measures the
// same disks again, off the interface thread, and shows the growth since
// before the clean. Hidden while it has nothing to say.
//
// Interface thread only; `state` must outlive the note.
class FreedSpaceNote final : public QLabel {
    Q_OBJECT

public:
    FreedSpaceNote(AppState &state, qint64 freedBytes, QWidget *parent = nullptr);

    // The lines shown for a clean whose items came to `freedBytes`, of which
    // `movedToTrashBytes` went to the Trash, and whose disks' free space
    // grew by `growth` (none when not measured); `trashEmptied` once the
    // Trash has been emptied and `growth` is measured since.
    static QStringList lines(qint64 freedBytes, qint64 movedToTrashBytes,
                             std::optional<qint64> growth, bool trashEmptied);

    // The measured growth shown now: since before the clean, up to the end
    // of the clean or, once measured, up to the emptying of the Trash.
    std::optional<qint64> growth() const { return m_growth; }

    // Measures the clean's disks again, in the background, after the Trash
    // has been emptied; updated() follows when the figures are in.
    void measureAfterEmptyingTrash();

Q_SIGNALS:
    void updated();

private:
    void display(std::optional<qint64> growth, bool trashEmptied);

    AppState &m_state;
    qint64 m_freedBytes = 0;
    std::optional<qint64> m_growth;
};
