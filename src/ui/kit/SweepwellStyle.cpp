/*
 * Draws check boxes and scroll bars its own way and passes other requests to Fusion. Qt asks for
 * sizes, part rectangles and painting in separate calls, so the scroll bar is spread over several
 * overrides that have to agree: pixelMetric() gives the thickness, subControlRect() places groove,
 * thumb and page areas, and drawComplexControl() paints the thumb inside the rectangle
 * subControlRect() gives. install() puts the style on the application unless the platform has
 * native sheets.
 */
#include "ui/kit/SweepwellStyle.h"

#include "platform/Platform.h"
#include "ui/kit/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

constexpr int scrollBarExtent = 12;
constexpr int thumbInset = 3;
constexpr int minimumThumb = 28;

void drawCheckBox(const QStyleOption *option, QPainter *painter) {
    // A partly checked box (State_NoChange) is filled like a checked one and differs only in
    // getting a dash for its tick.
    const bool on = option->state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option->state & QStyle::State_Enabled;
    const bool sunken = option->state & QStyle::State_Sunken;
    // One less than the space leaves half a unit free on each side: a 16 × 16 rectangle holds a
    // 15-wide box starting at 0.5.
    const qreal side = qMin(option->rect.width(), option->rect.height()) - 1.0;
    const QRectF box(option->rect.x() + (option->rect.width() - side) / 2.0,
                     option->rect.y() + (option->rect.height() - side) / 2.0, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal radius = side * 0.22;
    if (on) {
        QColor fill = sunken ? Theme::accentDeep() : Theme::accent();
        if (!enabled)
            fill = Theme::withOpacity(fill, 0.4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(fill);
        painter->drawRoundedRect(box, radius, radius);
        QPainterPath tick;
        tick.moveTo(box.left() + side * 0.24, box.top() + side * 0.52);
        tick.lineTo(box.left() + side * 0.43, box.top() + side * 0.70);
        tick.lineTo(box.left() + side * 0.77, box.top() + side * 0.30);
        painter->setPen(
            QPen(Qt::white, qMax(1.5, side * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        if (option->state & QStyle::State_NoChange)
            painter->drawLine(QPointF(box.left() + side * 0.27, box.center().y()),
                              QPointF(box.right() - side * 0.27, box.center().y()));
        else
            painter->drawPath(tick);
    } else {
        const bool hover = enabled && (option->state & QStyle::State_MouseOver);
        painter->setBrush(enabled ? (sunken ? QColor(232, 232, 232) : QColor(Qt::white))
                                  : QColor(245, 245, 245));
        painter->setPen(QPen(hover ? Theme::withOpacity(Theme::accent(), 0.8)
                                   : Theme::labelAt(enabled ? 0.3 : 0.15),
                             1.0));
        // A pen is centred on its path, so moving the path in by half the pen's width keeps the
        // outline within `box`. The filled box has no pen and needs no such shift.
        painter->drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    // Both flags are required, so a box focused by a mouse click shows no ring.
    if ((option->state & QStyle::State_HasFocus) &&
        (option->state & QStyle::State_KeyboardFocusChange)) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(Theme::withOpacity(Theme::accent(), 0.5), 2.0));
        // The 2-wide ring is centred 1.5 outside the box and so covers 0.5 to 2.5 beyond its edge.
        // The radius grows by the same 1.5 to keep the curves parallel.
        painter->drawRoundedRect(box.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
    painter->restore();
}

} // namespace

// QProxyStyle takes ownership of the Fusion style it is given.
SweepwellStyle::SweepwellStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void SweepwellStyle::install() {
    // Where the system has its own sheets it draws its own controls too.
    if (Platform::current().hasNativeSheets())
        return;
    // The application takes ownership of the style.
    QApplication::setStyle(new SweepwellStyle);
}

void SweepwellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                   QPainter *painter, const QWidget *widget) const {
    if (element == PE_IndicatorCheckBox) {
        drawCheckBox(option, painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int SweepwellStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const {
    if (metric == PM_ScrollBarExtent)
        return scrollBarExtent;
    if (metric == PM_ScrollBarSliderMin)
        return minimumThumb;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int SweepwellStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                              QStyleHintReturn *returnData) const {
    // A click beside the thumb moves it there, as on the Mac.
    if (hint == SH_ScrollBar_LeftClickAbsolutePosition)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QRect SweepwellStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                     SubControl subControl, const QWidget *widget) const {
    // The cast gives null when the option is not a slider's, and the base style then handles the
    // request.
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    // No arrows: the groove is the whole bar and the thumb moves along it.
    const QRect groove = bar->rect;
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const int length = horizontal ? groove.width() : groove.height();
    // Computed in 64 bits because the distance between two int limits may not fit in an int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    int thumb = length;
    if (range > 0) {
        // The thumb's share of the bar is the page's share of the whole content: length 200, range
        // 300 and page step 100 give 200 * 100 / 400 = 50.
        thumb = static_cast<int>(qint64(length) * bar->pageStep / (range + bar->pageStep));
        // A range of 1900 would give a thumb of 10, which is raised to 28. On a bar shorter than
        // 28 the lower bound drops to the bar's length, so the bounds stay in order.
        thumb = qBound(qMin(minimumThumb, length), thumb, length);
    }
    // The thumb can travel only `length - thumb`: in the example 150, so slider position 150 of
    // 300 puts it at 75.
    const int position = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                 length - thumb, bar->upsideDown);
    switch (subControl) {
    case SC_ScrollBarGroove:
        return groove;
    case SC_ScrollBarSlider:
        return horizontal ? QRect(groove.left() + position, groove.top(), thumb, groove.height())
                          : QRect(groove.left(), groove.top() + position, groove.width(), thumb);
    case SC_ScrollBarSubPage:
        return horizontal ? QRect(groove.left(), groove.top(), position, groove.height())
                          : QRect(groove.left(), groove.top(), groove.width(), position);
    // The area after the thumb takes the rest, here 200 - 75 - 50 = 75, so the two page areas and
    // the thumb fill the groove without gap or overlap.
    case SC_ScrollBarAddPage:
        return horizontal ? QRect(groove.left() + position + thumb, groove.top(),
                                  length - position - thumb, groove.height())
                          : QRect(groove.left(), groove.top() + position + thumb, groove.width(),
                                  length - position - thumb);
    // Other parts, such as the arrow buttons, get an empty rectangle and so take no room.
    default:
        return {};
    }
}

void SweepwellStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const {
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // With nothing to scroll, no thumb is painted.
    if (bar->maximum <= bar->minimum)
        return;
    // The inset is for painting only: a 12-thick bar shows a capsule 6 thick, while the thumb's
    // own rectangle keeps the full thickness.
    const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget)
                            .adjusted(thumbInset, thumbInset, -thumbInset, -thumbInset);
    const bool active = (bar->state & State_MouseOver) || (bar->state & State_Sunken);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::labelAt(active ? 0.5 : 0.32));
    const qreal radius = qMin(thumb.width(), thumb.height()) / 2.0;
    painter->drawRoundedRect(QRectF(thumb), radius, radius);
    painter->restore();
}
