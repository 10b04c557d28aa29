#include "core/clean/Logger.h"

#include "platform/Formatting.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

QString Logger::logPath() {
    const QString folder = Platform::current().logDirectory();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/cleanup.log");
}

void Logger::log(const QString &message) {
    // One line per outcome: a line break in a message (file names may hold
    // one, tools' error texts often do) would split the entry or forge one.
    QString oneLine = message;
    oneLine.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    oneLine.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    const QByteArray line =
        (QLatin1Char('[') + Formatting::iso8601(QDateTime::currentDateTimeUtc()) +
         QStringLiteral("] ") + oneLine + QLatin1Char('\n'))
            .toUtf8();
    // Append mode opens with O_APPEND and creates a missing file, but never
    // truncates: an existing log that cannot be opened keeps every line, and
    // this one is dropped rather than written over it. Unbuffered, the line
    // goes to the file in one write.
    QFile file(logPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    file.write(line);
    file.close();
}
