/*
 * Writes shell scripts into a temporary folder to replace system tools, and reads back the
 * arguments they were called with. A script appends to a log beside it before its own body runs,
 * so a call is recorded even when the body exits with an error. The log's name is derived from the
 * tool's name, which is how the reading side finds it again.
 */
#include "support/FakeTool.h"

#include <QFile>

FakeTools::FakeTools() = default;

QString FakeTools::add(const QString &name, const QString &script) {
    const QString path = m_dir.filePath(name);
    const QString log = path + QStringLiteral(".args");
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // Single quotes keep a log path with blanks in it one word for the shell.
    const QString quotedLog = QStringLiteral("'") + log + QStringLiteral("'");
    const QString text = QStringLiteral("#!/bin/sh\n"
                                        "for a in \"$@\"; do printf '%s\\n' \"$a\" >> ") +
                         quotedLog +
                         QStringLiteral("; done\n"
                                        "printf -- '--\\n' >> ") +
                         quotedLog + QStringLiteral("\n") + script + QStringLiteral("\n");
    file.write(text.toUtf8());
    file.close();
    // The file is created without execute permission, so it could not be started as a tool without
    // this step.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    return path;
}

QString FakeTools::addPrinting(const QString &name, const QString &out, int status,
                               const QString &err) {
    // The canned texts are stored in files so any byte reaches the caller
    // unchanged, whatever quoting the shell would need.
    const QString outFile = m_dir.filePath(name + QStringLiteral(".out"));
    const QString errFile = m_dir.filePath(name + QStringLiteral(".err"));
    for (const auto &[fileName, text] : {std::pair{outFile, out}, std::pair{errFile, err}}) {
        QFile f(fileName);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.toUtf8());
    }
    // The body copies both files to their streams and ends with the status, so status 72 with
    // empty texts gives a silent failure.
    return add(name,
               QStringLiteral("cat '%1'\ncat '%2' >&2\nexit %3").arg(outFile, errFile).arg(status));
}

// A tool that was never run has no log and gives an empty list. A run without arguments still logs
// "--" and so counts as one empty entry.
QList<QStringList> FakeTools::calls(const QString &name) const {
    QFile file(m_dir.filePath(name + QStringLiteral(".args")));
    QList<QStringList> result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QStringList current;
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The text "a\n--\n" splits into "a", "--" and an empty piece after the last line end. The
    // condition skips that final piece but keeps empty lines further up, which are real empty
    // arguments.
    for (qsizetype i = 0; i + 1 < lines.size() || (i < lines.size() && !lines[i].isEmpty()); ++i) {
        if (lines[i] == "--") {
            result.append(current);
            current.clear();
        } else {
            current.append(QString::fromUtf8(lines[i]));
        }
    }
    return result;
}

QString FakeTools::missing(const QString &name) const {
    return m_dir.filePath(QStringLiteral("missing-") + name);
}

SystemTools FakeTools::listingNothing() {
    SystemTools tools;
    tools.tmutil = addPrinting(QStringLiteral("tmutil"), QString());
    tools.xcrun = addPrinting(QStringLiteral("xcrun"), QString(), 72);
    tools.mdfind = addPrinting(QStringLiteral("mdfind"), QString());
    tools.osascript = missing(QStringLiteral("osascript"));
    tools.pkexec = missing(QStringLiteral("pkexec"));
    tools.xdgOpen = missing(QStringLiteral("xdg-open"));
    tools.macOpen = missing(QStringLiteral("open"));
    return tools;
}
