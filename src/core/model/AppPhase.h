/*
 * Represents the current screen as a single variant value, where the alternative names the screen
 * and its members carry what that screen shows. A default-constructed AppPhase holds TermsGate
 * because it is the first alternative, so reordering the list changes that start value.
 */
#pragma once

#include <QMetaType>
#include <QString>

#include <variant>

// One alternative per screen of the program. Equal when the same alternative
// carries equal payloads.
namespace Phases {

struct TermsGate {
    friend bool operator==(const TermsGate &, const TermsGate &) = default;
};
struct Welcome {
    friend bool operator==(const Welcome &, const Welcome &) = default;
};
// A new progress text makes an unequal phase though the screen is the same; compare the variant's
// index() to ask about the screen alone.
struct Scanning {
    QString progressText;
    friend bool operator==(const Scanning &, const Scanning &) = default;
};
struct Results {
    friend bool operator==(const Results &, const Results &) = default;
};
struct Confirming {
    friend bool operator==(const Confirming &, const Confirming &) = default;
};
struct Cleaning {
    QString progressText;
    friend bool operator==(const Cleaning &, const Cleaning &) = default;
};
struct Done {
    qint64 freedBytes = 0;
    int failures = 0;
    friend bool operator==(const Done &, const Done &) = default;
};

} // namespace Phases

using AppPhase = std::variant<Phases::TermsGate, Phases::Welcome, Phases::Scanning, Phases::Results,
                              Phases::Confirming, Phases::Cleaning, Phases::Done>;

// Lets the variant travel in a QVariant; the macro has to stand outside the namespace.
Q_DECLARE_METATYPE(AppPhase)
