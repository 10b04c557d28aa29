/*
 * Renders a symbol whenever a QIcon asks for it. Both paint() and scaledPixmap() get a square from
 * Symbols::pixmap(), in the colour colorFor() returns for the mode, and centre it in the area
 * given. Only the name and colour are stored, so clone() needs nothing else.
 */
#include "ui/kit/SymbolIconEngine.h"

#include "ui/kit/Symbols.h"

#include <QPainter>

SymbolIconEngine::SymbolIconEngine(QString name, QColor color)
    : m_name(std::move(name))
    , m_color(color) {}

QColor SymbolIconEngine::colorFor(QIcon::Mode mode) const {
    QColor color = m_color;
    if (mode == QIcon::Disabled)
        color.setAlphaF(color.alphaF() * 0.4f);
    return color;
}

void SymbolIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const qreal side = qMin(rect.width(), rect.height());
    const QPixmap symbol = Symbols::pixmap(m_name, colorFor(mode), side, ratio);
    const QPointF corner(rect.x() + (rect.width() - side) / 2.0,
                         rect.y() + (rect.height() - side) / 2.0);
    painter->drawPixmap(corner, symbol);
}

QPixmap SymbolIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

QPixmap SymbolIconEngine::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State,
                                       qreal scale) {
    const qreal side = qMin(size.width(), size.height());
    QPixmap square = Symbols::pixmap(m_name, colorFor(mode), side, scale);
    // A null square, as for an unknown name, is passed on before a painter is opened for it.
    if (square.isNull() || QSizeF(side, side) == QSizeF(size))
        return square;
    // Allocated in pixels, then drawn in points: 24 × 16 at scale 2 is 48 × 32 pixels, with the
    // 16-point square at x = 4.
    QPixmap result(size * scale);
    result.setDevicePixelRatio(scale);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(QPointF((size.width() - side) / 2.0, (size.height() - side) / 2.0), square);
    return result;
}

QIconEngine *SymbolIconEngine::clone() const {
    return new SymbolIconEngine(m_name, m_color);
}

QString SymbolIconEngine::key() const {
    return QStringLiteral("SymbolIconEngine");
}
