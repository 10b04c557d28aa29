/*
 * Paints the capsule and its label in one pass, with the pressed look applied as a painter
 * transform and opacity set up before either is drawn. Saving and restoring the painter keeps
 * these changes from the caller.
 */
#include "ui/kit/GradientProminentButtonStyle.h"

#include "ui/kit/Theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

void GradientProminentButtonStyle::paint(QPainter &painter, const QRectF &rect, const QString &text,
                                         const QFont &font, qreal pressProgress) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Progress blends linearly between the two looks: at 0.5 the scale is 0.99 and the opacity
    // factor 0.925. That factor multiplies the painter's existing opacity, so a caller's own
    // fading is kept.
    const qreal scale = 1.0 - (1.0 - pressedScale) * pressProgress;
    painter.setOpacity(painter.opacity() * (1.0 - (1.0 - pressedOpacity) * pressProgress));
    const QPointF centre = rect.center();
    // Moving the centre to the origin before scaling, and back afterwards, shrinks the button
    // evenly on all sides; scaling alone would also shift it towards the painter's origin.
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);

    QPainterPath capsule;
    const qreal radius = rect.height() / 2.0;
    capsule.addRoundedRect(rect, radius, radius);
    if (isEnabled) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
        gradient.setColorAt(0.0, Theme::accent());
        gradient.setColorAt(1.0, Theme::accentDeep());
        painter.fillPath(capsule, gradient);
    } else {
        painter.fillPath(capsule, Theme::withOpacity(Theme::systemGray(), 0.4));
    }

    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}
