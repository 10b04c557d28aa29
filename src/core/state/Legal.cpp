/*
 * Builds the terms text from a constant table and keeps the user's acceptance in the platform's
 * preferences. recordAcceptance() writes a version and a moment, and hasAcceptedCurrentTerms()
 * later compares that version with the current one. Both sides use currentTermsVersion, which is
 * also printed in the text, so changing that constant makes every earlier acceptance stop
 * counting.
 */
#include "core/state/Legal.h"

#include "platform/Platform.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The acceptance is written and read under this same key. Under a changed key the stored
// acceptance would no longer be found, and the user would be asked again.
const QString versionKey = QStringLiteral("AcceptedTermsVersion");
const QString dateKey = QStringLiteral("AcceptedTermsDate");

// Both strings are UTF-8 and point at string literals, so the table owns nothing. The curly quotes
// in the texts are written as byte escapes, and a literal is split after such an escape where the
// next letter could be read as another hex digit, as with the "a" of "as is".
struct Section {
    const char *title;
    const char *text;
};

// The sections, in order. Their titles are fixed; the paragraphs are the
// licence text of this free utility.
constexpr Section sections[] = {
    {"What Sweepwell does",
     "Sweepwell looks through a fixed list of places on this computer where caches, logs, "
     "temporary files, developer data, backups and similar data collect. It shows what it found, "
     "explains each kind of data and its risk, and removes only the items you select and confirm. "
     "Most items are moved to the Trash; some kinds of data are removed permanently, and the "
     "confirmation step names every one of them before anything happens. Every removal is written "
     "to a cleanup log on this computer. Sweepwell sends nothing anywhere."},
    {"Your responsibility",
     "You decide what is removed. Before you confirm a clean, read the description of each "
     "selected kind of data and make sure you do not need it, and keep a current backup of "
     "anything that matters to you. Data that is removed permanently cannot be restored by "
     "Sweepwell, and data moved to the Trash is gone for good once the Trash is emptied."},
    {"No warranty",
     "Sweepwell is provided free of charge, \xe2\x80\x9c"
     "as is\xe2\x80\x9d and \xe2\x80\x9c"
     "as available\xe2\x80\x9d, without warranty of any kind, express or implied, including but "
     "not limited to the warranties of merchantability, fitness for a particular purpose, "
     "accuracy and non-infringement. Sizes and descriptions are estimates made at the time of the "
     "scan and may not match what the operating system reports."},
    {"Limitation of liability",
     "To the fullest extent permitted by law, the authors and contributors of Sweepwell are not "
     "liable for any loss of data, loss of use, lost profits or any direct, indirect, incidental, "
     "special or consequential damage that arises from using or being unable to use Sweepwell, "
     "even if they were told that such damage was possible."},
    {"Assumption of risk",
     "Removing files always carries some risk: an application may keep something important in a "
     "place that usually holds only disposable data, or a backup or snapshot may turn out to be "
     "the only copy of something. By using Sweepwell you accept these risks."},
    {"Indemnification",
     "You agree to hold the authors and contributors of Sweepwell harmless from any claim that "
     "arises from how you use Sweepwell, including its use on a computer or with data that is not "
     "yours."},
    {"Your authority to use Sweepwell on this computer",
     "Use Sweepwell only on a computer that you own or that you are allowed to maintain, and only "
     "on data that you may remove. Some removals ask for an administrator password; enter it only "
     "if you have the right to make such changes to this computer."},
    {"Changes to these terms",
     "These terms may change in a later release. When they change in a meaningful way, Sweepwell "
     "shows them to you again at start-up and asks you to accept the new version before you can "
     "go on."},
    {"Governing law",
     "These terms are governed by the law of the place where you use Sweepwell, without regard to "
     "its conflict-of-law rules. If a court finds part of these terms unenforceable, the rest "
     "remains in effect."},
    {"Contact",
     "Questions, problems and suggestions are welcome on the issue tracker of the Sweepwell "
     "project, where Sweepwell is published."},
};

QString buildTermsText() {
    // The version in this heading follows currentTermsVersion, but the date beside it is plain
    // text and has to be edited by hand.
    QStringList lines{
        QStringLiteral("Terms of Use \u2014 Sweepwell (System Data Cleaner)"),
        QString(),
        QStringLiteral("Last updated: 2026-09-06 \u00b7 Version ") + Legal::currentTermsVersion,
        QString(),
        QStringLiteral("Please read these terms before you use Sweepwell. By pressing the accept "
                       "button below, you agree to every term that follows."),
    };
    // Numbers come from the position in the table, not from the titles, so a section inserted in
    // the middle renumbers those after it.
    int number = 1;
    for (const Section &section : sections) {
        // Each section adds three entries: an empty one, the numbered title and the paragraph. The
        // first gives "", "1. What Sweepwell does" and its text, so a blank line stands above
        // every title.
        lines << QString()
              << QString::number(number++) + QStringLiteral(". ") + QString::fromUtf8(section.title)
              << QString::fromUtf8(section.text);
    }
    // The separator goes only between entries, so the text ends without a line break.
    return lines.join(QLatin1Char('\n'));
}

} // namespace

const QString &Legal::fullTermsText() {
    // Initialised on the first call, even if several threads arrive together, and kept until the
    // program exits, so callers may hold on to the returned reference.
    static const QString text = buildTermsText();
    return text;
}

bool Legal::hasAcceptedCurrentTerms() {
    const QVariant stored = Platform::current().preference(versionKey);
    // The type is checked first because toString() also converts other types: a stored number 1.3
    // would become "1.3" and pass. A missing preference gives no string and counts as not
    // accepted, and so does any other version, older or newer.
    return stored.typeId() == QMetaType::QString && stored.toString() == currentTermsVersion;
}

void Legal::recordAcceptance() {
    Platform &platform = Platform::current();
    // The view is turned into a QString because the check accepts only a value of that type.
    platform.setPreference(versionKey, currentTermsVersion.toString());
    // The moment is kept as a record only; the acceptance check does not read it.
    platform.setPreference(dateKey, QDateTime::currentDateTime());
}
