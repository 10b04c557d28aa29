#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The look of a primary button: white label on a capsule filled with the
// accent gradient (top-leading Theme::accent to bottom-trailing
// Theme::accentDeep), or with the system grey at 40 % while `isEnabled` is
// false. While pressed the whole button is drawn at 85 % opacity and scaled
// to 0.98 around its centre; the change eases out over 0.12 s.
//
// It adds no padding and no size, and it does not disable anything: the
// button that uses it decides both. Screens use GradientProminentButton,
// which draws itself with this style; the painter is public for anything
// else that must look the same.
struct GradientProminentButtonStyle {
    static constexpr qreal pressedOpacity = 0.85;
    static constexpr qreal pressedScale = 0.98;
    static constexpr int pressAnimationMs = 120;

    bool isEnabled = true;

    // Draws the capsule filling `rect` and `text` centred on it.
    // `pressProgress` runs from 0 (released) to 1 (fully pressed).
    void paint(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
               qreal pressProgress) const;
};
