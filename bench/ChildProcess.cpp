/*
 * Runs a command under /usr/bin/time and gathers its output, exit status, wall time, processor
 * time and peak memory. The figures come back through a temporary file named with -o, apart from
 * the child's own streams. The order matters: spawn, close the write end of the pipe, read to the
 * end, wait for the child, and only then read the report.
 */
#include "ChildProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

ChildResult runChild(const QStringList &argv, const std::map<std::string, std::string> &environment,
                     bool captureOutput) {
    QTemporaryFile report;
    report.open();
    std::vector<std::string> arguments{"/usr/bin/time", "-f", "%U %S %M", "-o",
                                       QFile::encodeName(report.fileName()).toStdString()};
    for (const QString &argument : argv)
        arguments.push_back(QFile::encodeName(argument).toStdString());
    std::vector<char *> argumentPointers;
    // Taken only once `arguments` is complete: a growing vector moves its strings, which would
    // leave earlier pointers dangling.
    for (std::string &argument : arguments)
        argumentPointers.push_back(argument.data());
    argumentPointers.push_back(nullptr);

    std::vector<std::string> variables;
    for (char **variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        // Inherited variables that the caller overrides are left out here, so each such name
        // appears once, with the new value.
        if (!environment.count(entry.substr(0, entry.find('='))))
            variables.push_back(entry);
    }
    for (const auto &[name, value] : environment)
        variables.push_back(name + "=" + value);
    std::vector<char *> variablePointers;
    for (std::string &variable : variables)
        variablePointers.push_back(variable.data());
    variablePointers.push_back(nullptr);

    int out[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both ends close on exec; the dup2 copy on standard output does not, so the child holds just
    // that one.
    if (captureOutput && ::pipe2(out, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    ChildResult result;
    QElapsedTimer clock;
    clock.start();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, arguments.front().c_str(), &actions, nullptr,
                                    argumentPointers.data(), variablePointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the read loop below would never see the end of the
    // output.
    if (out[1] >= 0)
        ::close(out[1]);
    if (spawned != 0) {
        if (out[0] >= 0)
            ::close(out[0]);
        return result;
    }
    if (out[0] >= 0) {
        char buffer[65536];
        for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
            result.output.append(buffer, got);
        ::close(out[0]);
    }
    // Waited for after the output is drained, as a child facing a full pipe would block and never
    // exit.
    int status = 0;
    ::waitpid(child, &status, 0);
    result.wallSeconds = clock.nsecsElapsed() / 1e9;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The last line: "user system peak-KiB" (earlier lines tell of a
    // non-zero exit or a signal).
    const QList<QByteArray> lines = report.readAll().trimmed().split('\n');
    const QList<QByteArray> figures = lines.last().split(' ');
    // With any other number of fields the figures stay 0.
    if (figures.size() == 3) {
        result.cpuSeconds = figures[0].toDouble() + figures[1].toDouble();
        result.peakKiB = figures[2].toLong();
    }
    return result;
}
