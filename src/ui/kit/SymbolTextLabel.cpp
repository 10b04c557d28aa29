#include "ui/kit/SymbolTextLabel.h"

#include "ui/kit/Labels.h"
#include "ui/kit/Symbols.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

SymbolTextLabel::SymbolTextLabel(const QString &symbol, const QString &text, const QFont &font,
                                 const QColor &color, bool wraps, QWidget *parent)
    : QWidget(parent)
    , m_symbol(symbol)
    , m_color(color)
    , m_icon(new QLabel(this))
    , m_text(Labels::make(text, font, color, this)) {
    // Wrapping only where the width runs out: the label keeps asking for the
    // width of its text on one line.
    m_text->setWordWrap(wraps);
    m_icon->setFont(font);
    renderSymbol();

    m_layout = new QHBoxLayout(this);
    QHBoxLayout *layout = m_layout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(qMax(4, QFontMetrics(font).height() / 3));
    const int lineHeight = QFontMetrics(font).height();
    m_icon->setFixedHeight(lineHeight);
    layout->addWidget(m_icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, wraps ? 1 : 0);
    if (wraps)
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void SymbolTextLabel::centreWithin(int width) {
    setFixedWidth(width);
    m_text->setAlignment(Qt::AlignHCenter);
    const int textWidth = width - m_icon->sizeHint().width() - m_layout->spacing();
    m_text->setMaximumWidth(textWidth);
    // A wrapping label guesses a narrow width for itself; the text takes one
    // line where one line fits.
    m_text->setMinimumWidth(
        qMin(textWidth, QFontMetrics(m_text->font()).horizontalAdvance(m_text->text()) + 1));
    m_layout->setStretchFactor(m_text, 0);
    m_layout->insertStretch(0, 1);
    m_layout->addStretch(1);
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
    const qreal size = m_icon->font().pixelSize() > 0 ? m_icon->font().pixelSize() : 13;
    m_icon->setPixmap(Symbols::pixmap(m_symbol, m_color, size, devicePixelRatioF()));
}
