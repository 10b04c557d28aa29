#pragma once

#include <QByteArray>
#include <QString>

// The command line's two output streams. Texts are written as UTF-8; every
// write goes out at once (standard error is unbuffered, standard output is
// flushed), so the order of lines on a terminal is the order of events.
namespace Console {

void out(const QString &text);
void err(const QString &text);
void outBytes(const QByteArray &bytes);

// Whether standard output / standard error is a terminal.
bool stdoutIsTerminal();
bool stderrIsTerminal();

// A path or name for one line of a table: every control character (line
// feed, tab, escape, …) and the backslash shown as a C escape ("\n", "\t",
// "\x1b", "\\"), so a name can neither break the table nor drive the
// terminal. Everything else is shown unchanged.
QString printable(const QString &text);

// A progress line on standard error, rewritten in place; shown only when
// standard error is a terminal. clear() removes it.
class Progress final {
public:
    Progress();
    ~Progress();
    Progress(const Progress &) = delete;
    Progress &operator=(const Progress &) = delete;

    // Callable from any thread.
    void show(const QString &text) const;
    void clear() const;

private:
    const bool m_enabled;
};

} // namespace Console
