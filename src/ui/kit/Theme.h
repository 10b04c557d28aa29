#pragma once

#include <QColor>
#include <QPalette>

// The program's colours. Every screen takes its colours from here, never from
// literal values, so the look stays the same across screens.
//
// `accent` and `accentDeep` are the brand colours (the tint of every control
// and the ends of the primary-button gradient). The rest are the standard
// system colours of a light Mac appearance, which the program draws on every
// platform so that a screenshot on Linux looks like the program on a Mac.
namespace Theme {

// sRGB 0.16, 0.47, 0.94 (41, 120, 240).
QColor accent();
// sRGB 0.08, 0.28, 0.72 (20, 71, 184).
QColor accentDeep();

// Standard system colours.
QColor systemGreen();
QColor systemOrange();
QColor systemRed();
QColor systemGray();

// The primary and secondary label colours (text and symbols).
QColor label();
QColor secondaryLabel();
// `label()` at the given opacity (0 to 1), for hairlines and faint fills.
QColor labelAt(qreal opacity);
// `color` with its opacity replaced by `opacity` (0 to 1).
QColor withOpacity(QColor color, qreal opacity);

// The window's background, and the light fill that stands in for the
// platform's translucent "regular material" behind cards, headers and footers.
QColor windowBackground();
QColor materialFill();
// Thin dividers between regions.
QColor separator();

// The light palette the program's windows use: window background, label
// colours, and Theme::accent as the tint of every platform control
// (selection, focus, check boxes, links).
QPalette applicationPalette();

} // namespace Theme
