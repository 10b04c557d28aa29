#pragma once

#include <QString>
#include <QStringList>

// Registers the program's own font files, Bricolage Grotesque (display) and
// Hanken Grotesk (body), for this process only.
//
// Each family ships as static files, one per weight (regular, medium,
// semibold, bold), so that every weight the screens ask for is drawn from a
// real face instead of being synthesised. Registration succeeds only when
// every one of those files loads; otherwise both font functions of AppFont
// fall back to the system font for the whole run (see AppFont.h).
//
// Usage: call FontRegistration::isRegistered() once at start-up, before the
// first screen is built; AppFont asks it on every font it makes.
namespace FontRegistration {

inline const QString displayFamily = QStringLiteral("Bricolage Grotesque");
inline const QString bodyFamily = QStringLiteral("Hanken Grotesk");

// The font files, relative to a resource root, in registration order.
QStringList requiredFiles();

// Whether the program's fonts are available. Registers them from
// ResourceBundle::root() on the first call (safe against concurrent first
// calls) and returns that same answer for the rest of the run.
bool isRegistered();

// Registers every file of requiredFiles() under `root`, always all of them,
// and tells whether each one loaded. Not cached; isRegistered() and tests use
// it.
bool registerFrom(const QString &root);

} // namespace FontRegistration
