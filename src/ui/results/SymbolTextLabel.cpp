/*
 * Sets a tinted symbol beside a text label in one row, the symbol sized from the text's font and
 * aligned to the top, so it stays by the first line when the text wraps. The symbol is drawn in
 * the constructor and again at each show.
 */
#include "ui/results/SymbolTextLabel.h"

#include "ui/results/TextLabels.h"
#include "ui/Symbols.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

SymbolTextLabel::SymbolTextLabel(const QString &symbol, const QString &text, const QFont &font,
                                 const QColor &color, bool wraps, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_icon(new QLabel(this))
    , m_text(wraps ? TextLabels::wrapping(text, font, color, this)
                   : TextLabels::make(text, font, color, this)) {
    // Must come before renderSymbol, which reads the pixel size back from this font.
    m_icon->setFont(font);
    renderSymbol();

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A third of the line height, but at least 4: a height of 18 gives 6, a height of 10 gives 4.
    layout->setSpacing(qMax(4, QFontMetrics(font).height() / 3));
    const int lineHeight = QFontMetrics(font).height();
    m_icon->setFixedHeight(lineHeight);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, wraps ? 1 : 0);
    if (wraps)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString SymbolTextLabel::text() const {
    return m_text->text();
}

void SymbolTextLabel::setText(const QString &text) {
    m_text->setText(text);
}

void SymbolTextLabel::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The screen, and with it the pixel ratio, is known once shown.
    renderSymbol();
}

void SymbolTextLabel::renderSymbol() {
    // pixelSize() is -1 for a font set in points, which then gets 13.
    const qreal size = m_icon->font().pixelSize() > 0 ? m_icon->font().pixelSize() : 13;
    m_icon->setPixmap(Symbols::pixmap(m_symbol, m_color, size, devicePixelRatioF()));
}
