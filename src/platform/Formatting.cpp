#include "platform/Formatting.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <cmath>

namespace {

struct Unit {
    const char *name;
    int decimals;
};

// Kilobytes whole, megabytes to one decimal, larger units to two: the
// precision the Mac's file-size style uses.
constexpr std::array<Unit, 6> units{
    {{"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}, {"EB", 2}}};

QString formatNumber(double value, int decimals) {
    QString text = QLocale().toString(value, 'f', decimals);
    if (decimals > 0) {
        const QString point = QLocale().decimalPoint();
        // Trailing zeros are dropped: "1.50" reads "1.5" and "2.00" reads "2".
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QString Formatting::byteCount(qint64 bytes) {
    if (bytes == 0)
        return QStringLiteral("Zero KB");
    const bool negative = bytes < 0;
    const double magnitude = std::fabs(static_cast<double>(bytes));
    const QString sign = negative ? QStringLiteral("-") : QString();
    if (magnitude < 1000) {
        const qint64 whole = negative ? -bytes : bytes;
        return sign + QLocale().toString(whole) +
               (whole == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    }

    double value = magnitude / 1000.0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const double factor = std::pow(10.0, units[i].decimals);
        const double rounded = std::round(value * factor) / factor;
        // A value that rounds up to 1000 of a unit is shown in the next one.
        if (rounded < 1000.0 || i + 1 == units.size())
            return sign + formatNumber(rounded, units[i].decimals) + QLatin1Char(' ') +
                   QLatin1String(units[i].name);
        value /= 1000.0;
    }
    return {};
}

QString Formatting::iso8601(const QDateTime &moment) {
    QDateTime utc = moment.toUTC();
    utc.setTime(QTime(utc.time().hour(), utc.time().minute(), utc.time().second()));
    return utc.toString(Qt::ISODate);
}

QString Formatting::mediumDate(const QDateTime &moment) {
    // Qt has no medium style: derive it from the locale's long date format by
    // dropping the weekday and abbreviating the month name.
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.]?\\s*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(moment.toLocalTime().date(), format.trimmed());
}
