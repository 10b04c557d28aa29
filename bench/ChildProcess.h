#pragma once

#include <QByteArray>
#include <QStringList>

#include <map>
#include <string>

// What a finished child process left: its wall time, the processor time it
// and the processes it waited for used, its peak resident memory and, when
// asked, its standard output.
struct ChildResult {
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKiB = 0;
    int exitStatus = -1;
    QByteArray output;
};

// Runs `argv` (argv[0] an absolute path) with the environment changed by
// `environment` (name to value), standard error discarded and standard
// output captured or discarded.
//
// The child is started through GNU time, which forks it from a small
// process: a child spawned straight from this (large) process would inherit
// this process's resident size into its own peak figure, as the kernel
// carries the peak across exec.
ChildResult runChild(const QStringList &argv, const std::map<std::string, std::string> &environment,
                     bool captureOutput);
