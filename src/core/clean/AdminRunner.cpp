#include "core/clean/AdminRunner.h"

#include "platform/Platform.h"
#include "platform/ProcessRunner.h"

AdminResult runAsAdmin(const QString &command, const QString &argument) {
    const Platform::AdminInvocation invocation =
        Platform::current().adminInvocation(command, argument);
    const ProcessOutput output = runShellCapturingStderr(invocation.program, invocation.arguments);
    if (output.status == 0)
        return AdminResult::success(output.standardOutput);
    const QString message = output.standardError.trimmed();
    if (!message.isEmpty())
        return AdminResult::failure({message});
    return AdminResult::failure(
        {QStringLiteral("command exited with status ") + QString::number(output.status)});
}
