/*
 * Finds the newest cleanup that can be undone and keeps only its id between refreshes. A click
 * looks the record up again by that id and opens the dialog, whose putBackDone signal leads back
 * to refresh().
 */
#include "ui/welcome/LastCleanupLink.h"

#include "core/clean/PutBack.h"
#include "platform/Formatting.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Theme.h"
#include "ui/putback/PutBackDialog.h"

#include <QLocale>

LastCleanupLink::LastCleanupLink(QWidget *parent)
    : QPushButton(parent) {
    setFlat(true);
    setAutoDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(AppFont::system(TextStyle::Caption));
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, Theme::accent());
    setPalette(palette);
    setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 6px; }"));
    connect(this, &QPushButton::clicked, this, &LastCleanupLink::openDialog);
    refresh();
}

// The date follows local time and carries no year: 23:30 UTC on 15 December reads "16 Dec" at
// UTC+1.
QString LastCleanupLink::textFor(qint64 bytes, const QDateTime &moment) {
    return QStringLiteral("Last cleanup: ") + Formatting::byteCount(bytes) +
           QStringLiteral(" on ") +
           QLocale().toString(moment.toLocalTime().date(), QStringLiteral("d MMM")) +
           QStringLiteral(" \u2014 Put Back\u2026");
}

void LastCleanupLink::refresh() {
    const std::optional<CleanRecord::Record> record = PutBack::lastRecord();
    setVisible(record.has_value());
    if (!record) {
        m_recordId = 0;
        return;
    }
    m_recordId = record->id;
    // The size covers just what stillInTrash() returns, not the whole record.
    setText(textFor(PutBack::totalBytes(PutBack::stillInTrash(*record)), PutBack::timeOf(*record)));
}

void LastCleanupLink::openDialog() {
    const std::optional<CleanRecord::Record> record = PutBack::byId(m_recordId);
    // The record may have gone since the last refresh, so the link updates itself instead of
    // opening a dialog.
    if (!record) {
        refresh();
        return;
    }
    m_dialog = new PutBackDialog(*record, window());
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &PutBackDialog::putBackDone, this, &LastCleanupLink::refresh);
    // The dialog deletes itself on closing, so the pointer must be cleared here or dialog() would
    // return a dangling one.
    connect(m_dialog, &QObject::destroyed, this, [this] { m_dialog = nullptr; });
    m_dialog->open();
}
