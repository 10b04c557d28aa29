/*
 * Starts a command-line program as a child process and hands back its exit status and both output
 * streams for a test to judge. Text arguments are encoded to bytes and passed on to the byte form
 * of run(), which builds a bash script of escaped words and lets bash replace itself with the
 * program. json() then parses the captured output, while schemaErrors() sends a document to an
 * external validator. Problems are recorded as non-fatal test failures, so callers still get a
 * value back.
 */
#include "CliRun.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// One bash word holding exactly `bytes` ($'\xHH' for every byte).
QString bashWord(const QByteArray &bytes) {
    // The bytes 'a' and 0xe9 become $'\x61\xe9'. With every byte escaped, quotes, spaces and line
    // breaks have no meaning to bash.
    QString word = QStringLiteral("$'");
    for (const char c : bytes)
        word += QStringLiteral("\\x%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0'));
    return word + QLatin1Char('\'');
}

} // namespace

QString sweepwellExecutable() {
    return QStringLiteral(SWEEPWELL_EXECUTABLE);
}

QString fixtureSystemExecutable() {
    return QStringLiteral(SWEEPWELL_FIXTURE_SYSTEM_EXECUTABLE);
}

CliRun CliRun::run(const QList<QByteArray> &arguments,
                   const std::map<QString, QString> &environment, const QString &program) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    // Applied after the removals, so a caller can still set one of the three display variables on
    // purpose.
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    // QProcess passes arguments as text; bash's $'…' words carry any byte.
    QString script =
        QStringLiteral("exec ") +
        bashWord(QFile::encodeName(program.isEmpty() ? sweepwellExecutable() : program));
    for (const QByteArray &argument : arguments)
        script += QLatin1Char(' ') + bashWord(argument);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("/bin/bash"), {QStringLiteral("-c"), script});
    EXPECT_TRUE(process.waitForFinished(240000));
    CliRun result;
    // A child ended by a signal gets -1, which cannot be mistaken for a real exit status of 0 to
    // 255.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

CliRun CliRun::run(const QStringList &arguments, const std::map<QString, QString> &environment,
                   const QString &program) {
    QList<QByteArray> bytes;
    for (const QString &argument : arguments)
        bytes.append(QFile::encodeName(argument));
    return run(bytes, environment, program);
}

QJsonObject CliRun::json() const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(out, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << "\n"
                                                     << out.left(2000).toStdString();
    EXPECT_TRUE(document.isObject());
    return document.object();
}

QString schemaErrors(const QByteArray &document) {
    // Through standard input: nothing is written inside the test's home.
    QProcess validator;
    validator.start(QStringLiteral(SWEEPWELL_PYTHON),
                    {QStringLiteral(SWEEPWELL_VALIDATOR), QStringLiteral(SWEEPWELL_SCHEMA),
                     QStringLiteral("-")});
    validator.write(document);
    // Closing the channel gives the validator its end of input.
    validator.closeWriteChannel();
    EXPECT_TRUE(validator.waitForFinished(60000));
    const QString messages =
        QString::fromUtf8(validator.readAllStandardOutput() + validator.readAllStandardError());
    // An empty string means the document matched, so a failure without messages needs a text of
    // its own.
    if (validator.exitStatus() != QProcess::NormalExit || validator.exitCode() != 0)
        return messages.isEmpty() ? QStringLiteral("validator failed to run") : messages;
    return {};
}
