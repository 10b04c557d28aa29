#pragma once

#include "support/FakeTool.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A fake tool that records the arguments of every call byte for byte, so an
// argument holding line breaks or any other byte can be compared exactly.
// After recording it runs `script` (by /bin/sh), which decides its output and
// exit status.
class RecordingTool final {
public:
    RecordingTool(FakeTools &fakes, const QString &name, const QString &script = QString());

    const QString &path() const { return m_path; }
    // Every call's arguments, in call order.
    QList<QList<QByteArray>> calls() const;

private:
    QString m_path;
    QString m_record;
};
