#pragma once

#include <QProxyStyle>

// The look of the platform controls where the program does not draw with the
// Mac's own style: Fusion, with check boxes filled in Theme::accent with a
// white tick when on (as the tint colours them on the Mac), and slim scroll
// bars without arrows whose thumb is a dark capsule that stands out on the
// light window.
class SweepwellStyle final : public QProxyStyle {
    Q_OBJECT

public:
    SweepwellStyle();

    // Makes this the application's style, except on the Mac, which keeps its
    // own.
    static void install();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                         SubControl subControl, const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
