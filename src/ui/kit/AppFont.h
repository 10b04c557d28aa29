#pragma once

#include "ui/kit/TextStyle.h"

#include <QFont>

// The program's fonts. Sizes are in points of the screens' layout, which the
// program draws one point to one device-independent pixel; fonts therefore
// carry pixel sizes, so text keeps its proportion to the layout on every
// screen density.
//
//   label->setFont(AppFont::appDisplay(TextStyle::Title2, QFont::Bold));
//   note->setFont(AppFont::appBody(TextStyle::Subheadline));
//   caption->setFont(AppFont::system(TextStyle::Caption));
//
// appDisplay and appBody use the program's own families when
// FontRegistration::isRegistered() is true; otherwise the system font.
namespace AppFont {

// The one size table of both program fonts.
int programSize(TextStyle style);
// The platform's own size of a text style (that of a Mac).
int systemSize(TextStyle style);
// The weight the platform gives a text style by default (headline is bold).
QFont::Weight systemWeight(TextStyle style);

// Bricolage Grotesque at the table's size; without the program's fonts, the
// system font at the table's size (the platform's rounded design where it
// has one).
QFont appDisplay(TextStyle style, QFont::Weight weight = QFont::Normal);
QFont appDisplay(TextStyle style, QFont::Weight weight, bool fontsRegistered);

// Hanken Grotesk at the table's size; without the program's fonts, the
// system font of the text style itself (the platform's size for it).
QFont appBody(TextStyle style, QFont::Weight weight = QFont::Normal);
QFont appBody(TextStyle style, QFont::Weight weight, bool fontsRegistered);

// Bricolage Grotesque at `pixelSize`, or the system font at that size.
QFont displayAtSize(int pixelSize, QFont::Weight weight, bool fontsRegistered);

// The system font of a text style, at the platform's size for it.
QFont system(TextStyle style);
QFont system(TextStyle style, QFont::Weight weight);
// The system font at an explicit size (for symbols and big figures).
QFont systemAtSize(int pixelSize, QFont::Weight weight = QFont::Normal);
// The system's monospaced font of a text style.
QFont systemMonospaced(TextStyle style);

} // namespace AppFont
