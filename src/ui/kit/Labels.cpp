/*
 * Builds text labels, symbol labels and the centring row out of ordinary Qt widgets. The text
 * builders all end in the make() without an alignment, which sets format, font and colour; the
 * other overloads add alignment, wrapping and size policy to its result. No state is kept between
 * calls.
 */
#include "ui/kit/Labels.h"

#include "ui/kit/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>

QLabel *Labels::make(const QString &text, const QFont &font, const QColor &color, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    // Left to detect the format itself, QLabel would render a text such as "<b>x</b>" as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setColor(label, color);
    return label;
}

QLabel *Labels::make(const QString &text, const QFont &font, const QColor &color,
                     Qt::Alignment alignment, QWidget *parent) {
    QLabel *label = make(text, font, color, parent);
    label->setAlignment(alignment);
    return label;
}

QLabel *Labels::wrapping(const QString &text, const QFont &font, const QColor &color,
                         QWidget *parent) {
    return wrapping(text, font, color, Qt::AlignLeft | Qt::AlignVCenter, Width::Given, parent);
}

QLabel *Labels::wrapping(const QString &text, const QFont &font, const QColor &color,
                         Qt::Alignment alignment, Width width, QWidget *parent) {
    QLabel *label = make(text, font, color, alignment, parent);
    label->setWordWrap(true);
    if (width == Width::Given) {
        // Ignored drops the text's width hint, so a long paragraph cannot widen its column. A new
        // policy starts with height-for-width off, hence the next line.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
    }
    return label;
}

// Widgets differ in the role they draw text with, so three are set. The rest of the palette is
// kept.
void Labels::setColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QLabel *Labels::symbol(const QString &name, const QColor &color, qreal size) {
    auto *label = new QLabel;
    const int side = qCeil(size);
    label->setFixedSize(side, side);
    label->setPixmap(Symbols::pixmap(name, color, size, label->devicePixelRatioF()));
    label->setAccessibleName(name);
    return label;
}

// Offered 1000 with `maxWidth` 600, the content gets 600 and each side 200. The layout makes the
// row the parent of `content`.
QWidget *Labels::centred(QWidget *content, int maxWidth) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    content->setMaximumWidth(maxWidth);
    QSizePolicy policy = content->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    content->setSizePolicy(policy);
    // The content's large stretch makes it take the free width first, up to
    // its maximum; the spacers share what is left.
    layout->addStretch(1);
    layout->addWidget(content, 1000);
    layout->addStretch(1);
    return row;
}
