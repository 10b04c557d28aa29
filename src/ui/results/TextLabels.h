#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Plain-text labels in a given font and colour, as the results, sheet and
// done screens build them by the dozen.
namespace TextLabels {

QLabel *make(const QString &text, const QFont &font, const QColor &color,
             QWidget *parent = nullptr);
// The same, wrapping onto as many lines as it needs.
QLabel *wrapping(const QString &text, const QFont &font, const QColor &color,
                 QWidget *parent = nullptr);
// Sets the colour a widget draws its text in.
void setColor(QWidget *widget, const QColor &color);

} // namespace TextLabels
