#include "platform/ProcessRunner.h"

#include <QProcess>
#include <QStringDecoder>

namespace {

QString decodeStrictUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace

ProcessOutput runShellCapturingStderr(const QString &executable, const QStringList &arguments) {
    QProcess process;
    process.setProgram(executable);
    process.setArguments(arguments);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    // The child shares the program's standard input, environment and working
    // directory, as a plainly spawned child would.
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        return {QString(),
                QStringLiteral("couldn't launch %1: %2").arg(executable, process.errorString()),
                -1};
    }
    // waitForFinished() keeps reading both pipes into QProcess's buffers
    // while it waits, so neither stream can fill up and block the child.
    process.waitForFinished(-1);
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray err = process.readAllStandardError();
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                    : 128 + process.exitCode();
    return {decodeStrictUtf8(out), decodeStrictUtf8(err), status};
}
