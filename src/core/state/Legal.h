#pragma once

#include <QString>

// The terms of use and the record that the user accepted them.
namespace Legal {

// The version the stored acceptance must equal.
inline constexpr QStringView currentTermsVersion = u"1.3";

// The full terms text, built once on first use.
const QString &fullTermsText();

// Whether the preferences hold an acceptance of exactly the current version.
// Read afresh on every call.
bool hasAcceptedCurrentTerms();

// Stores the current version and the moment of acceptance (as a date value).
void recordAcceptance();

} // namespace Legal
