#pragma once

#include <QColor>
#include <QIconEngine>
#include <QString>

// Draws one symbol of Symbols in one colour at whatever size a QIcon is
// painted. Built by Symbols::icon().
class SymbolIconEngine final : public QIconEngine {
public:
    SymbolIconEngine(QString name, QColor color);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine *clone() const override;
    QString key() const override;

private:
    QColor colorFor(QIcon::Mode mode) const;

    QString m_name;
    QColor m_color;
};
