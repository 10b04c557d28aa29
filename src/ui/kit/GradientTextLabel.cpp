/*
 * Draws one line of text filled with a diagonal two-colour gradient. The text's measured size
 * serves as the size hint and also as the frame for the gradient, so both follow the widget's
 * font.
 */
#include "ui/kit/GradientTextLabel.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

GradientTextLabel::GradientTextLabel(const QString &text, const QFont &font, const QColor &from,
                                     const QColor &to, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_from(from)
    , m_to(to) {
    setFont(font);
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize GradientTextLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(m_text), metrics.height()};
}

QSize GradientTextLabel::minimumSizeHint() const {
    // Equal to the natural size, so a layout that honours minimum sizes does not cut the text.
    return sizeHint();
}

void GradientTextLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QSize textSize = sizeHint();
    // The gradient spans the text and not the widget, so extra space does not wash out its
    // colours: a text of 120 × 20 in a widget of 200 × 30 gets a frame starting at (40, 5).
    const QRectF frame(
        QPointF((width() - textSize.width()) / 2.0, (height() - textSize.height()) / 2.0),
        QSizeF(textSize));
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0.0, m_from);
    gradient.setColorAt(1.0, m_to);
    painter.setFont(font());
    // Text is filled with the pen's brush, which is how the gradient reaches the letters.
    painter.setPen(QPen(QBrush(gradient), 0));
    painter.drawText(frame, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
