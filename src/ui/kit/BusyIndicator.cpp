/*
 * Draws a wheel of fading spokes whose leading spoke moves on twelve times a second. A looping
 * animation supplies the step, a change of step asks for a repaint, and painting derives each
 * spoke's opacity from its distance behind the leader. Show and hide events start and stop the
 * animation, so a hidden indicator causes no timer work.
 */
#include "ui/kit/BusyIndicator.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {
constexpr int spokes = 12;
}

BusyIndicator::BusyIndicator(const QColor &tint, int size, QWidget *parent)
    : QWidget(parent)
    , m_tint(tint)
    , m_spin(new QVariantAnimation(this)) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(QStringLiteral("In progress"));
    m_spin->setStartValue(0);
    m_spin->setEndValue(spokes);
    m_spin->setDuration(1000);
    m_spin->setLoopCount(-1);
    connect(m_spin, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // The animation reports many values per step and ends on 12, which the remainder maps to
        // 0, the position where the next loop begins. Comparing with the last step limits repaints
        // to about one every 83 ms.
        const int step = value.toInt() % spokes;
        if (step != m_step) {
            m_step = step;
            update();
        }
    });
}

bool BusyIndicator::isSpinning() const {
    return m_spin->state() == QAbstractAnimation::Running;
}

void BusyIndicator::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    m_spin->start();
}

void BusyIndicator::hideEvent(QHideEvent *event) {
    m_spin->stop();
    QWidget::hideEvent(event);
}

void BusyIndicator::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    const qreal thickness = side * 0.09;
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is the darkest; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        QColor color = m_tint;
        color.setAlphaF(color.alphaF() * static_cast<float>(1.0 - 0.07 * age));
        painter.setPen(QPen(color, thickness, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 / spokes * i);
        // At size 32 the line runs from 8 to 14.4 above the centre; the round cap adds 1.44, so
        // the spoke stays within the radius of 16.
        painter.drawLine(QPointF(0, -side * 0.25), QPointF(0, -side * 0.45));
        painter.restore();
    }
}
