#include "FuzzChecks.h"

#include "platform/diskusage/DuTool.h"
#include "platform/FileSystem.h"

#include <charconv>
#include <limits>

namespace {

// The reading of du's output written again on the raw bytes with the
// standard library, to hold parseDuKilobytes against: the first field split
// at tabs (else at spaces), spaces and tabs trimmed, an optional sign and
// ASCII digits, in units of 1024 bytes; 0 for anything else or out of range.
qint64 expectedBytes(const QByteArray &output) {
    QByteArray field;
    for (const char separator : {'\t', ' '}) {
        const QList<QByteArray> pieces = output.split(separator);
        for (const QByteArray &piece : pieces) {
            if (!piece.isEmpty()) {
                field = piece;
                break;
            }
        }
        if (!field.isEmpty())
            break;
    }
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && (field.at(begin) == ' ' || field.at(begin) == '\t'))
        ++begin;
    while (end > begin && (field.at(end - 1) == ' ' || field.at(end - 1) == '\t'))
        --end;
    field = field.mid(begin, end - begin);

    bool negative = false;
    if (field.startsWith('+') || field.startsWith('-')) {
        negative = field.startsWith('-');
        field.remove(0, 1);
    }
    if (field.isEmpty())
        return 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return 0;
    }
    // The magnitude, which for the most negative number is one beyond the
    // largest positive one.
    quint64 magnitude = 0;
    const auto [rest, error] =
        std::from_chars(field.constData(), field.constData() + field.size(), magnitude);
    if (error != std::errc() || rest != field.constData() + field.size())
        return 0;
    constexpr quint64 limit = std::numeric_limits<qint64>::max() / 1024;
    if (magnitude > limit)
        return 0;
    const qint64 kilobytes = static_cast<qint64>(magnitude);
    return (negative ? -kilobytes : kilobytes) * 1024;
}

} // namespace

QString FuzzChecks::duOutput(const QByteArray &input) {
    const qint64 bytes = parseDuKilobytes(QString::fromUtf8(input));
    if (bytes % 1024 != 0)
        return QStringLiteral("a size that is not a whole number of 1024-byte units: ") +
               QString::number(bytes);
    const qint64 expected = expectedBytes(input);
    if (bytes != expected)
        return QStringLiteral("read %1 bytes where the output says %2")
            .arg(QString::number(bytes), QString::number(expected));
    return {};
}
