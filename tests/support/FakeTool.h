#pragma once

#include "platform/SystemTools.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Small executable scripts that stand in for system tools. Each tool records
// the arguments of every call, one argument per line with calls separated by
// a line holding only "--", in <name>.args next to it.
class FakeTools final {
public:
    FakeTools();

    // Writes an executable shell script `name` whose body is `script` (run by
    // /bin/sh) and returns its path. The script's arguments are logged before
    // the body runs.
    QString add(const QString &name, const QString &script);
    // A tool that prints `out` on standard output, `err` on standard error
    // and exits with `status`.
    QString addPrinting(const QString &name, const QString &out, int status = 0,
                        const QString &err = QString());
    // The argument lists of every call of `name`, in call order.
    QList<QStringList> calls(const QString &name) const;
    // A path inside the fakes' folder where no file exists.
    QString missing(const QString &name) const;
    QString folder() const { return m_dir.path(); }

    // Tools for a whole scan and clean in which no tool finds anything:
    // tmutil and mdfind print nothing, xcrun fails as it does without Xcode,
    // and every tool that changes something or opens a window is missing.
    // du is the real one.
    SystemTools listingNothing();

private:
    QTemporaryDir m_dir;
};
