#pragma once

#include "core/model/CleanupAction.h"
#include "core/model/CleanupResult.h"

#include <QString>
#include <QStringList>

// The system-tool removals of the Linux catalogue.
namespace ToolCommandRunner {

// The program and arguments `command` runs: constants, plus the snap's name
// and revision or the Flatpak runtime's ref (re-checked here) as words of
// their own, after "--". Empty when the command carries a name, revision or
// ref that the tool's rules reject.
struct Invocation {
    QString program;
    QStringList arguments;
    bool asAdministrator = false;
};
Invocation invocationOf(const CleanupActions::ToolCommand &command);

// Runs the item's command (through the administrator runner where the tool
// needs it), logs "Ran: <words>" or "FAILED <words>: <message>", and returns
// the result. Blocks while the tool and any password prompt run.
CleanupResult perform(const CleanupItem &item, const QString &categoryName,
                      const CleanupActions::ToolCommand &command);

} // namespace ToolCommandRunner
