/*
 * Asks whether to undo a cleanup and then shows what became of its items, refilling one dialog
 * instead of opening a second. Both public constructors first run the private one, which builds
 * the title, subtitle, scroll region and buttons, and then fill these through showRecord() or
 * showOutcomes(). Those two hand their groups to showGroups(), which replaces the scrolled content
 * and its plain-text copy in m_lines. Pressing the put-back button restores from m_record and
 * moves the dialog to its outcome state, from which no path leads back to the question.
 */
#include "ui/putback/PutBackDialog.h"

#include "platform/Formatting.h"
#include "platform/Platform.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Card.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/ScrollRegion.h"
#include "ui/kit/Theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using CleanRecord::Entry;

Qt::WindowFlags dialogFlags() {
    if (Platform::current().hasNativeSheets())
        return Qt::Sheet;
    return Qt::Dialog;
}

// Joins category and name with a spaced dash: category "Logs" and name "a.log" give "Logs —
// a.log". Both states of the dialog use it, so an item reads the same before and after the
// put-back.
QString nameOf(const Entry &entry) {
    return entry.categoryName + QStringLiteral(" \u2014 ") + entry.displayName;
}

// A titled group of entries, each its name over a detail line.
QWidget *entryGroup(const QString &heading, const QColor &fill,
                    const QList<std::pair<QString, QString>> &lines, QWidget *parent) {
    auto *box = new Card(fill, 10, 8, parent);
    box->contentLayout()->setSpacing(6);
    box->contentLayout()->addWidget(Labels::wrapping(
        heading, AppFont::system(TextStyle::Subheadline, QFont::DemiBold), Theme::label(), box));
    for (const auto &[name, detail] : lines) {
        auto *entry = new QVBoxLayout;
        entry->setSpacing(1);
        entry->addWidget(Labels::wrapping(name, AppFont::system(TextStyle::Caption, QFont::Bold),
                                          Theme::label(), box));
        QLabel *detailLabel = Labels::wrapping(detail, AppFont::system(TextStyle::Caption2),
                                               Theme::secondaryLabel(), box);
        // Lets the user select and copy the detail, which can be a full path.
        detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        entry->addWidget(detailLabel);
        box->contentLayout()->addLayout(entry);
    }
    return box;
}

} // namespace

PutBackDialog::PutBackDialog(QWidget *parent)
    : QDialog(parent, dialogFlags()) {
    setWindowModality(Qt::WindowModal);
    setWindowTitle(QStringLiteral("Put Back"));
    setFixedSize(dialogWidth, dialogHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(12);
    m_title = Labels::make(QString(), AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                           Theme::label(), this);
    layout->addWidget(m_title);
    m_subtitle = Labels::wrapping(QString(), AppFont::system(TextStyle::Subheadline),
                                  Theme::secondaryLabel(), this);
    layout->addWidget(m_subtitle);

    // Added with the only stretch factor in the column, so within the fixed dialog height it takes
    // what the texts and buttons leave, and long lists scroll instead of growing the window.
    m_scroll = new ScrollRegion(this);
    layout->addWidget(m_scroll, 1);

    auto *buttons = new QHBoxLayout;
    m_close = new QPushButton(QStringLiteral("Cancel"), this);
    // QDialog makes its push buttons auto-default, which lets Enter press one. With this off on
    // both buttons, Enter alone neither cancels nor starts a put-back.
    m_close->setAutoDefault(false);
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    buttons->addStretch(1);
    m_putBack = new GradientProminentButton(QStringLiteral("Put Back"),
                                            AppFont::appDisplay(TextStyle::Body, QFont::Bold),
                                            QMargins(14, 8, 14, 8), this);
    m_putBack->setAutoDefault(false);
    connect(m_putBack, &QPushButton::clicked, this, &PutBackDialog::putBack);
    buttons->addWidget(m_putBack);
    layout->addLayout(buttons);
}

PutBackDialog::PutBackDialog(const CleanRecord::Record &record, QWidget *parent)
    : PutBackDialog(parent) {
    // Kept because the restore happens later, in putBack(), when the caller's record may be gone.
    m_record = record;
    showRecord(record);
}

PutBackDialog::PutBackDialog(const QList<PutBack::ItemOutcome> &outcomes, QWidget *parent)
    : PutBackDialog(parent) {
    showOutcomes(outcomes);
}

QString PutBackDialog::titleText() const {
    return m_title->text();
}

QString PutBackDialog::outcomeSummary(const QList<PutBack::ItemOutcome> &outcomes) {
    int back = 0;
    int stayed = 0;
    // An outcome that is not fine counts as stayed only if it carries a status; one without a
    // status is in neither number. Three fine outcomes, one failed with a status and one without
    // give "3 item(s) put back" and "1 item(s) could not be put back", though five lines are
    // listed.
    for (const PutBack::ItemOutcome &outcome : outcomes) {
        if (outcome.fine())
            ++back;
        else if (outcome.status)
            ++stayed;
    }
    QString text = QString::number(back) + QStringLiteral(" item(s) put back where they were.");
    if (stayed > 0)
        text += QLatin1Char(' ') + QString::number(stayed) +
                QStringLiteral(" item(s) could not be put back; nothing was replaced.");
    return text;
}

void PutBackDialog::showGroups(const QList<EntryGroup> &groups) {
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    // Cleared first, so after a put-back the lines hold the outcomes only and not the question's
    // entries as well.
    m_lines.clear();
    for (const EntryGroup &group : groups) {
        for (const auto &[name, detail] : group.lines)
            m_lines.append(name + QLatin1Char('\t') + detail);
        stack->addWidget(entryGroup(group.heading, group.fill, group.lines, content));
    }
    // Takes the spare height, so a few short boxes stay at the top at their natural size.
    stack->addStretch(1);
    // The scroll area takes ownership of the new content and deletes the widget it held before, so
    // no pointer into the old list may be kept across this call.
    m_scroll->setWidget(content);
}

void PutBackDialog::showRecord(const CleanRecord::Record &record) {
    const QList<Entry> inTrash = PutBack::stillInTrash(record);
    const QList<Entry> removed = PutBack::removedPermanently(record);
    m_title->setText(QStringLiteral("Put back the last cleanup?"));
    m_subtitle->setText(
        QStringLiteral("These items go back to where they were. Nothing already there is "
                       "replaced: an item whose place is taken stays in the Trash."));

    QList<EntryGroup> groups;
    // Appended even when nothing is left in the Trash; the heading then counts 0 items and the
    // button is disabled below. The lines are added through groups.last(), so this group must be
    // filled before the next one is appended.
    groups.append({QString::number(inTrash.size()) + QStringLiteral(" item(s) go back \u2014 ") +
                       Formatting::byteCount(PutBack::totalBytes(inTrash)),
                   Theme::withOpacity(Theme::accent(), 0.08),
                   {}});
    // The stored path is in the file system's byte encoding; decodeName() turns it into text for
    // display.
    for (const Entry &entry : inTrash)
        groups.last().lines.append({nameOf(entry), QFile::decodeName(entry.originalPath)});
    if (!removed.isEmpty()) {
        groups.append(
            {QString::number(removed.size()) +
                 QStringLiteral(" item(s) were removed permanently and can't be put back"),
             Theme::withOpacity(Theme::secondaryLabel(), 0.08),
             {}});
        for (const Entry &entry : removed)
            groups.last().lines.append({nameOf(entry), QStringLiteral("Removed permanently")});
    }
    showGroups(groups);
    m_putBack->setEnabled(!inTrash.isEmpty());
}

void PutBackDialog::showOutcomes(const QList<PutBack::ItemOutcome> &outcomes) {
    m_outcomes = outcomes;
    m_title->setText(QStringLiteral("Put back"));
    m_subtitle->setText(outcomeSummary(outcomes));

    EntryGroup group{QStringLiteral("Every item of the cleanup"),
                     Theme::withOpacity(Theme::secondaryLabel(), 0.08),
                     {}};
    for (const PutBack::ItemOutcome &outcome : outcomes)
        group.lines.append({nameOf(outcome.entry), outcome.text()});
    showGroups({group});

    // In the put-back case this runs inside the button's own clicked signal, so the button is
    // hidden at once but deleted only when control returns to the event loop; deleting it here
    // would destroy the sender while it is still emitting. The null pointer tells callers of
    // putBackButton() that it is gone and keeps a second call from touching it.
    if (m_putBack) {
        m_putBack->hide();
        m_putBack->deleteLater();
        m_putBack = nullptr;
    }
    m_close->setText(QStringLiteral("Close"));
}

void PutBackDialog::putBack() {
    // The outcomes are stored and shown before the signal goes out, so a receiver of putBackDone()
    // can already read outcomes().
    showOutcomes(PutBack::restore(m_record));
    emit putBackDone();
}
