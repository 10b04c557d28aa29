#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// Small builders the screens share for their texts and for the frames that
// hold them.
namespace Labels {

// A plain-text label in `font` and `color`. `wrap` lets it wrap onto as many
// lines as it needs; `alignment` places its lines.
QLabel *make(const QString &text, const QFont &font, const QColor &color,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool wrap = false);
// Changes a label's text colour.
void setColor(QLabel *label, const QColor &color);
// A label that shows a symbol of Symbols in `color` as a `size` × `size`
// square.
QLabel *symbol(const QString &name, const QColor &color, qreal size);

// `content` in a row that gives it the full width it is offered up to
// `maxWidth`, centred, with the free space shared out on both sides.
QWidget *centred(QWidget *content, int maxWidth);

} // namespace Labels
