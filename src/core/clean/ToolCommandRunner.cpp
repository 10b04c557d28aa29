/*
 * Turns a catalogue command into a program with a fixed argument list, runs it and reports the
 * outcome as one CleanupResult. perform() first asks invocationOf() for the call; an empty program
 * there means refusal, and nothing is started. Otherwise the call goes through the administrator
 * runner or runs directly. Both ways end in one error string, which alone decides between success
 * and failure and which log line is written.
 */
#include "core/clean/ToolCommandRunner.h"

#include "core/clean/AdminRunner.h"
#include "core/clean/Logger.h"
#include "core/scan/LinuxToolOutput.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

using CleanupActions::ToolCommand;

ToolCommandRunner::Invocation ToolCommandRunner::invocationOf(const ToolCommand &command) {
    const SystemTools &tools = Platform::current().tools();
    switch (command.command) {
    case ToolCommand::Command::VacuumJournal:
        // Archived files only: the vacuum never touches the active journal.
        return {tools.journalctl, {QStringLiteral("--vacuum-time=1s")}, true};
    case ToolCommand::Command::CleanAptCache:
        return {tools.aptGet, {QStringLiteral("clean")}, true};
    case ToolCommand::Command::CleanDnfCache:
        return {tools.dnf, {QStringLiteral("clean"), QStringLiteral("packages")}, true};
    case ToolCommand::Command::RemoveSnapRevision:
        // Both values end up as words of a command run as administrator, so they are checked again
        // here. The empty Invocation makes perform() stop before starting anything.
        if (!LinuxToolOutput::isValidSnapName(command.name) ||
            !LinuxToolOutput::isValidSnapRevision(command.revision))
            return {};
        // The "--" ends the options, so the name cannot be read as one. Revision 12 of a snap foo
        // gives: remove --revision=12 -- foo.
        return {tools.snap,
                {QStringLiteral("remove"), QStringLiteral("--revision=") + command.revision,
                 QStringLiteral("--"), command.name},
                true};
    case ToolCommand::Command::RemoveUserFlatpakRuntime:
    case ToolCommand::Command::RemoveSystemFlatpakRuntime: {
        // A well-formed ref is not enough: one that does not start with "runtime/", such as an
        // application's, is refused too.
        if (!command.name.startsWith(QLatin1String("runtime/")) ||
            !LinuxToolOutput::isValidFlatpakRef(command.name))
            return {};
        // One flag picks both the installation and the rights. They must agree: "--user" run as
        // administrator would look at the administrator's own installation.
        const bool system = command.command == ToolCommand::Command::RemoveSystemFlatpakRuntime;
        // Exactly this ref: not the related refs flatpak would add, which the
        // scan measured as items of their own.
        return {tools.flatpak,
                {QStringLiteral("uninstall"),
                 system ? QStringLiteral("--system") : QStringLiteral("--user"),
                 QStringLiteral("--noninteractive"), QStringLiteral("--no-related"),
                 QStringLiteral("--"), command.name},
                system};
    }
    case ToolCommand::Command::CleanPacmanCache:
        // The packages of versions no longer installed: with --noconfirm
        // pacman takes its default answers, which keep the installed ones.
        return {tools.pacman, {QStringLiteral("-Sc"), QStringLiteral("--noconfirm")}, true};
    case ToolCommand::Command::PruneDockerBuildCache:
        // The third field is left out here and in the other Docker cases, so asAdministrator keeps
        // its default of false.
        return {tools.docker,
                {QStringLiteral("builder"), QStringLiteral("prune"), QStringLiteral("--force")}};
    case ToolCommand::Command::PruneDockerImages:
        return {tools.docker,
                {QStringLiteral("image"), QStringLiteral("prune"), QStringLiteral("--all"),
                 QStringLiteral("--force")}};
    case ToolCommand::Command::PruneDockerContainers:
        return {tools.docker,
                {QStringLiteral("container"), QStringLiteral("prune"), QStringLiteral("--force")}};
    }
    // Reached only by a value that matches no case; perform() then refuses it like an invalid
    // argument.
    return {};
}

CleanupResult ToolCommandRunner::perform(const CleanupItem &item, const QString &categoryName,
                                         const ToolCommand &command) {
    const Invocation invocation = invocationOf(command);
    if (invocation.program.isEmpty()) {
        Logger::log(QStringLiteral("BLOCKED (invalid tool argument): ") + item.id);
        return {categoryName, item, false, QStringLiteral("blocked by internal safety check")};
    }
    // Only for the log: the tool receives the argument list itself, never this joined text.
    const QString words = lastPathComponent(invocation.program) + QLatin1Char(' ') +
                          invocation.arguments.join(QLatin1Char(' '));
    QString error;
    if (invocation.asAdministrator) {
        const AdminResult result = runToolAsAdmin(invocation.program, invocation.arguments);
        if (!result.ok())
            error = result.error().message;
    } else {
        const ProcessOutput output =
            runShellCapturingStderr(invocation.program, invocation.arguments);
        if (output.status != 0) {
            error = output.standardError.trimmed();
            // A tool can fail without writing to standard error. Without this fallback the error
            // would stay empty and the failed run would count as a success below.
            if (error.isEmpty())
                error =
                    QStringLiteral("command exited with status ") + QString::number(output.status);
        }
    }
    if (error.isEmpty()) {
        Logger::log((invocation.asAdministrator ? QStringLiteral("Ran (admin): ")
                                                : QStringLiteral("Ran: ")) +
                    words);
        return {categoryName, item, true, std::nullopt};
    }
    Logger::log(QStringLiteral("FAILED ") + words + QStringLiteral(": ") + error);
    return {categoryName, item, false, error};
}
