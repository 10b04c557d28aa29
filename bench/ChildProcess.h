#pragma once

#include <QByteArray>
#include <QStringList>

#include <map>
#include <string>

// What a finished child process left: its wall time, its peak resident
// memory (ru_maxrss from wait4, which covers the child and the processes it
// waited for) and, when asked, its standard output.
struct ChildResult {
    double wallSeconds = 0;
    long peakKiB = 0;
    int exitStatus = -1;
    QByteArray output;
};

// Runs `argv` (argv[0] an absolute path) with the environment changed by
// `environment` (name to value), standard error discarded and standard
// output captured or discarded.
ChildResult runChild(const QStringList &argv, const std::map<std::string, std::string> &environment,
                     bool captureOutput);
