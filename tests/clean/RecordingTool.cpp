#include "RecordingTool.h"

#include <QFile>

RecordingTool::RecordingTool(FakeTools &fakes, const QString &name, const QString &script)
    : m_record(fakes.folder() + QLatin1Char('/') + name + QStringLiteral(".argv")) {
    // Each call writes its argument count, then each argument, every field
    // ended by a NUL byte (the one byte no argument can hold).
    m_path = fakes.add(name, QStringLiteral("{ printf '%s\\000' \"$#\"\n"
                                            "  for a in \"$@\"; do printf '%s' \"$a\"; "
                                            "printf '\\000'; done; } >> '") +
                                 m_record + QStringLiteral("'\n") + script);
}

QList<QList<QByteArray>> RecordingTool::calls() const {
    QFile file(m_record);
    QList<QList<QByteArray>> result;
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QList<QByteArray> fields = file.readAll().split('\0');
    // The record ends with a NUL, so the last field is empty.
    if (!fields.isEmpty())
        fields.removeLast();
    for (qsizetype i = 0; i < fields.size();) {
        const int count = fields.at(i++).toInt();
        result.append(fields.mid(i, count));
        i += count;
    }
    return result;
}
