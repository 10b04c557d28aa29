#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// Runs the built `sweepwell` executable (or `program`) as a child process in
// the test's environment (its temporary home), with DISPLAY, WAYLAND_DISPLAY
// and QT_QPA_PLATFORM removed, so every run also shows that no display is
// needed.
struct CliRun {
    int status = -1;
    QByteArray out;
    QByteArray err;

    // Arguments are passed as the given bytes, unchanged (names that are not
    // valid UTF-8 included). `environment` adds or replaces variables.
    static CliRun run(const QList<QByteArray> &arguments,
                      const std::map<QString, QString> &environment = {},
                      const QString &program = {});
    // The same with text arguments.
    static CliRun run(const QStringList &arguments,
                      const std::map<QString, QString> &environment = {},
                      const QString &program = {});

    // Standard output parsed as one JSON object (empty when it is not one;
    // the test fails then).
    QJsonObject json() const;
};

// The executable under test.
QString sweepwellExecutable();
// The test program that runs the same command line over a fixture system
// (FixtureSystem.h).
QString fixtureSystemExecutable();

// Checks `document` against docs/sweepwell-cli.schema.json; the validator's
// messages when it does not match, empty when it does.
QString schemaErrors(const QByteArray &document);
