#include "core/clean/Logger.h"

#include "platform/Formatting.h"
#include "platform/Platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

bool isBidiControl(char16_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool needsCode(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || isBidiControl(c);
}

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString Logger::escaped(const QString &message) {
    QString text;
    text.reserve(message.size());
    for (const QChar c : message) {
        const char16_t u = c.unicode();
        if (u == '\\')
            text += QLatin1String("\\\\");
        else if (u == '\n')
            text += QLatin1String("\\n");
        else if (u == '\r')
            text += QLatin1String("\\r");
        else if (u == '\t')
            text += QLatin1String("\\t");
        else if (needsCode(u))
            text += QStringLiteral("\\u") +
                    QString::number(int(u), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QString Logger::unescaped(const QString &text) {
    QString message;
    message.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            message += text.at(i);
            continue;
        }
        const QChar next = text.at(++i);
        if (next == QLatin1Char('n'))
            message += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            message += QLatin1Char('\r');
        else if (next == QLatin1Char('t'))
            message += QLatin1Char('\t');
        else if (next == QLatin1Char('u') && i + 4 < text.size()) {
            int value = 0;
            for (qsizetype k = 1; k <= 4; ++k)
                value = value * 16 + std::max(0, hexValue(text.at(i + k)));
            message += QChar(char16_t(value));
            i += 4;
        } else
            message += next;
    }
    return message;
}

QString Logger::logPath() {
    const QString folder = Platform::current().logDirectory();
    QDir().mkpath(folder);
    return folder + QStringLiteral("/cleanup.log");
}

void Logger::log(const QString &message) {
    // One line per outcome: a line break in a message (file names may hold
    // one, tools' error texts often do) would split the entry or forge one,
    // and an escape sequence would rewrite what a terminal shows.
    const QString oneLine = escaped(message);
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
