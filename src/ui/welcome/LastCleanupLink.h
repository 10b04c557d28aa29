#pragma once

#include <QDateTime>
#include <QPushButton>
#include <QString>

class PutBackDialog;

// The welcome screen's offer to undo the last cleanup that can still be put
// back: "Last cleanup: 1.2 GB on 15 Dec — Put Back…", a link-styled button
// that opens the put-back confirmation. Hidden while no cleanup has an item
// left in the Trash. Interface thread only.
class LastCleanupLink final : public QPushButton {
    Q_OBJECT

public:
    explicit LastCleanupLink(QWidget *parent = nullptr);

    // Reads the records again and shows or hides the link.
    void refresh();
    // The text for a cleanup of `bytes` on `moment` (local date).
    static QString textFor(qint64 bytes, const QDateTime &moment);
    // The confirmation, while it is open.
    PutBackDialog *dialog() const { return m_dialog; }

private:
    void openDialog();

    int m_recordId = 0;
    PutBackDialog *m_dialog = nullptr;
};
