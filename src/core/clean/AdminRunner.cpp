/*
 * Both entry points let the current platform translate the request into a program with arguments;
 * resultOf() then runs it and maps the outcome to an AdminResult.
 */
#include "core/clean/AdminRunner.h"

#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

namespace {

AdminResult resultOf(const Platform::AdminInvocation &invocation) {
    // An empty program means the platform offers no runner, so nothing is started.
    if (invocation.program.isEmpty())
        return AdminResult::failure(
            {QStringLiteral("administrator rights cannot be asked for on this system")});
    const ProcessOutput output = runShellCapturingStderr(invocation.program, invocation.arguments);
    if (output.status == 0)
        return AdminResult::success(output.standardOutput);
    // Trimming comes before the test, so a tool that prints just a line feed and exits with 3
    // reports "command exited with status 3".
    const QString message = output.standardError.trimmed();
    if (!message.isEmpty())
        return AdminResult::failure({message});
    return AdminResult::failure(
        {QStringLiteral("command exited with status ") + QString::number(output.status)});
}

} // namespace

AdminResult runAsAdmin(const QString &command, const QString &argument) {
    return resultOf(Platform::current().adminInvocation(command, argument));
}

AdminResult runToolAsAdmin(const QString &program, const QStringList &arguments) {
    return resultOf(Platform::current().adminToolInvocation(program, arguments));
}
