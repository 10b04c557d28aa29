/*
 * Prints the cleanup log as the bytes it holds, whole or cut to its last lines. The options are
 * checked before the file is touched, so a wrong count is reported even when there is no log. A
 * missing log is a success with a note on standard error, which leaves standard output empty for
 * scripts.
 */
#include "cli/Commands.h"
#include "cli/Console.h"
#include "cli/ExitStatus.h"
#include "core/clean/Logger.h"

#include <QFile>

int Commands::log(const Invocation &invocation) {
    QCommandLineParser parser;
    const QCommandLineOption tail(QStringLiteral("tail"),
                                  QStringLiteral("Show only the last <n> lines."),
                                  QStringLiteral("n"));
    parser.addOption(tail);
    if (const auto status =
            parse(parser, invocation,
                  QStringLiteral("Shows the cleanup log: one line per removal outcome, oldest "
                                 "first, as \u201c[UTC time] message\u201d.")))
        return *status;

    // -1 stands for no --tail. It must differ from 0, which is a valid count and prints nothing.
    qsizetype lines = -1;
    if (parser.isSet(tail)) {
        bool ok = false;
        lines = parser.value(tail).toLongLong(&ok);
        if (!ok || lines < 0) {
            Console::err(invocation.arguments.value(0) +
                         QStringLiteral(": --tail takes a whole number of lines, not \u201c") +
                         Console::printable(parser.value(tail)) + QStringLiteral("\u201d\n"));
            return ExitStatus::usage;
        }
    }

    const QString path = Logger::logPath();
    QFile file(path);
    if (!file.exists()) {
        Console::err(QStringLiteral("No cleanup has been logged yet (") + path +
                     QStringLiteral(").\n"));
        return ExitStatus::success;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        Console::err(invocation.arguments.value(0) + QStringLiteral(": cannot read ") + path +
                     QStringLiteral(": ") + file.errorString() + QLatin1Char('\n'));
        return ExitStatus::itemsFailed;
    }
    QByteArray content = file.readAll();
    if (lines >= 0) {
        // "a\nb\n" splits into "a", "b" and an empty piece; dropping the last leaves two lines.
        QList<QByteArray> all = content.split('\n');
        if (content.endsWith('\n'))
            all.removeLast(); // the final line feed ends the last line
        content.clear();
        // With two lines, --tail 1 starts at index 1, and --tail 5 would start at -3 but is held
        // at 0. Every line gets a line feed, even a last one that had none in the file.
        for (qsizetype i = std::max<qsizetype>(0, all.size() - lines); i < all.size(); ++i)
            content += all.at(i) + '\n';
    }
    Console::outBytes(content);
    return ExitStatus::success;
}
