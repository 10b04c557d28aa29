/*
 * Replaces the push button's own drawing with a capsule painted by GradientProminentButtonStyle
 * and animates its pressed look. The pressed and released signals start the animation, whose
 * values go into `m_pressProgress` and request a repaint, and paintEvent() hands that progress to
 * the style. Sizes are measured from the stored label font and padding.
 */
#include "ui/kit/GradientProminentButton.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariantAnimation>

GradientProminentButton::GradientProminentButton(const QString &text, const QFont &labelFont,
                                                 QMargins padding, QWidget *parent)
    : QPushButton(text, parent)
    , m_labelFont(labelFont)
    , m_padding(padding)
    , m_pressAnimation(new QVariantAnimation(this)) {
    setFont(labelFont);
    setFlat(true);
    // Reached with Tab; a click does not leave a focus ring behind.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pressAnimation->setDuration(GradientProminentButtonStyle::pressAnimationMs);
    m_pressAnimation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_pressAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) {
                m_pressProgress = value.toReal();
                update();
            });
    connect(this, &QPushButton::pressed, this, [this] { animatePress(true); });
    connect(this, &QPushButton::released, this, [this] { animatePress(false); });
}

void GradientProminentButton::setPreferredWidth(int width) {
    m_preferredWidth = width;
    // sizeHint() reads the new width, and the layout asks for it again only after this call.
    updateGeometry();
}

// Starts from the progress reached so far, not from an end point. A release at 0.4 therefore runs
// from 0.4 back to 0, without a jump to fully pressed first.
void GradientProminentButton::animatePress(bool pressed) {
    m_pressAnimation->stop();
    m_pressAnimation->setStartValue(m_pressProgress);
    m_pressAnimation->setEndValue(pressed ? 1.0 : 0.0);
    m_pressAnimation->start();
}

QSize GradientProminentButton::sizeHint() const {
    const QFontMetrics metrics(m_labelFont);
    const int width = metrics.horizontalAdvance(text()) + m_padding.left() + m_padding.right();
    const int height = metrics.height() + m_padding.top() + m_padding.bottom();
    // The preferred width can only widen the button: a label of 100 with 18 of padding on each
    // side needs 136, so a preferred 240 gives 240 and a preferred 90 gives 136.
    return {qMax(width, m_preferredWidth), height};
}

// Leaves out the preferred width, so a layout short of space may shrink the button as far as the
// label and its padding.
QSize GradientProminentButton::minimumSizeHint() const {
    const QFontMetrics metrics(m_labelFont);
    const int width = metrics.horizontalAdvance(text()) + m_padding.left() + m_padding.right();
    return {width, sizeHint().height()};
}

// The whole rectangle takes clicks, including the corners outside the drawn capsule.
bool GradientProminentButton::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}

void GradientProminentButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const GradientProminentButtonStyle style{isEnabled()};
    style.paint(painter, QRectF(rect()), text(), m_labelFont, m_pressProgress);
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        // A keyboard user needs to see where the focus is.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        // The inset keeps the ring inside the capsule. The style has restored the painter by now,
        // so the ring keeps its size while the capsule shrinks on a press.
        const QRectF inner = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        painter.drawRoundedRect(inner, inner.height() / 2.0, inner.height() / 2.0);
    }
}
