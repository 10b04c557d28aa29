/*
 * Writes text and raw bytes to the two standard streams, escapes names for display and keeps a
 * progress line. Text goes through UTF-8 conversion, while outBytes() passes bytes on unchanged
 * for callers that already hold encoded data.
 */
#include "cli/Console.h"

#include <cstdio>

#include <unistd.h>

void Console::out(const QString &text) {
    outBytes(text.toUtf8());
}

// The length is passed explicitly, so a zero byte inside the data does not end the output.
void Console::outBytes(const QByteArray &bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void Console::err(const QString &text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

bool Console::stdoutIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

bool Console::stderrIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

// Escaping the backslash too keeps a real line feed ("\n") distinct from a typed backslash and n
// ("\\n"). Other control characters get two hex digits: code 7 becomes "\x07".
QString Console::printable(const QString &text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\\')
            shown += QStringLiteral("\\\\");
        else if (code == u'\n')
            shown += QStringLiteral("\\n");
        else if (code == u'\r')
            shown += QStringLiteral("\\r");
        else if (code == u'\t')
            shown += QStringLiteral("\\t");
        else if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(code), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

Console::Progress::Progress()
    : m_enabled(stderrIsTerminal()) {}

Console::Progress::~Progress() {
    clear();
}

void Console::Progress::show(const QString &text) const {
    // The carriage return goes to the start of the line and ESC [K erases to its end, so a shorter
    // text leaves no remains of a longer one.
    if (m_enabled)
        err(QStringLiteral("\r\x1b[K") + printable(text));
}

void Console::Progress::clear() const {
    if (m_enabled)
        err(QStringLiteral("\r\x1b[K"));
}
