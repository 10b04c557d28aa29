#pragma once

#include "platform/Outcome.h"

#include <QByteArray>
#include <QString>

#include <utility>

// Where a moved item now is in the Trash, as the file system's bytes.
struct TrashLocation {
    // The freedesktop.org trash folder that holds the item in "files/" and
    // its record in "info/"; empty for a Trash without such records (macOS).
    QByteArray trashFolder;
    // The item's path now: trashFolder + "/files/" + the chosen name, or the
    // resulting path of the system's move.
    QByteArray path;
};

// The result of Platform::moveToTrash: success with the item's place in the
// Trash, or failure with a message. Converts to a plain Outcome.
class TrashMove final {
public:
    static TrashMove moved(TrashLocation where) {
        return TrashMove(Outcome::success(), std::move(where));
    }
    // A failure (or a success whose place is unknown).
    TrashMove(Outcome outcome) // NOLINT(google-explicit-constructor): a move is an outcome
        : m_outcome(std::move(outcome)) {}

    bool ok() const { return m_outcome.ok(); }
    explicit operator bool() const { return m_outcome.ok(); }
    const QString &message() const { return m_outcome.message(); }
    // Empty after a failure.
    const TrashLocation &location() const { return m_location; }
    operator Outcome() const { return m_outcome; } // NOLINT(google-explicit-constructor)

private:
    TrashMove(Outcome outcome, TrashLocation where)
        : m_outcome(std::move(outcome))
        , m_location(std::move(where)) {}

    Outcome m_outcome;
    TrashLocation m_location;
};
