#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Platform symbol names ("checkmark.circle.fill", "chevron.down", the
// categories' icons …) mapped to the program's bundled SVG icons (Tabler
// Icons, MIT, resources/icons). Every screen asks for a symbol by its name:
//
//   button->setIcon(Symbols::icon(QStringLiteral("chevron.down"), Theme::secondaryLabel()));
//   label->setPixmap(Symbols::pixmap(QStringLiteral("checkmark.circle.fill"), Theme::accent(),
//                                    15, label->devicePixelRatioF()));
//
// A symbol is drawn in one colour (the colour's opacity included), at any
// size. A symbol drawn "in a font of size S" is an S × S square here. An
// unknown name draws nothing (and is caught by the tests, which walk every
// name the program uses).
//
// Interface thread only.
namespace Symbols {

// Every name of the table.
QStringList names();
bool contains(const QString &name);
// The SVG file behind a name, under ResourceBundle::root(); empty for an
// unknown name.
QString filePath(const QString &name);

// An icon that draws the symbol in `color` at whatever size it is asked for.
// Disabled, it is drawn at 40 % of the colour's opacity.
QIcon icon(const QString &name, const QColor &color);
// The symbol in `color` on a transparent square of `size` (device-independent
// pixels) at the given pixel ratio. Null for an unknown name.
QPixmap pixmap(const QString &name, const QColor &color, qreal size, qreal devicePixelRatio = 1.0);

} // namespace Symbols
