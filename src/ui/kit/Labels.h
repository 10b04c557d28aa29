#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// The plain-text labels every screen builds by the dozen, and the row that
// centres a block of content.
namespace Labels {

// How a wrapping label takes its width.
enum class Width {
    // Never asks for more width than it is given; its height follows from
    // the width it gets.
    Given,
    // Asks for the width its text would like, as a paragraph that sets its
    // own measure.
    Text,
};

// A one-line plain-text label in `font` and `color`, its text placed by
// `alignment`.
QLabel *make(const QString &text, const QFont &font, const QColor &color,
             QWidget *parent = nullptr);
QLabel *make(const QString &text, const QFont &font, const QColor &color, Qt::Alignment alignment,
             QWidget *parent = nullptr);
// The same, wrapping onto as many lines as it needs.
QLabel *wrapping(const QString &text, const QFont &font, const QColor &color,
                 QWidget *parent = nullptr);
QLabel *wrapping(const QString &text, const QFont &font, const QColor &color,
                 Qt::Alignment alignment, Width width, QWidget *parent = nullptr);
// Sets the colour a widget draws its text in.
void setColor(QWidget *widget, const QColor &color);
// A label that shows a symbol of Symbols in `color` as a `size` × `size`
// square.
QLabel *symbol(const QString &name, const QColor &color, qreal size);

// `content` in a row that gives it the full width it is offered up to
// `maxWidth`, centred, with the free space shared out on both sides.
QWidget *centred(QWidget *content, int maxWidth);

} // namespace Labels
