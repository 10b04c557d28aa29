/*
 * Creates labels and rows without a parent, so the caller has to place them in a layout or delete
 * them.
 */
#include "ui/Labels.h"

#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>

QLabel *Labels::make(const QString &text, const QFont &font, const QColor &color,
                     Qt::Alignment alignment, bool wrap) {
    auto *label = new QLabel(text);
    // Plain text, so that markup characters in a text appear as typed instead of being
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    setColor(label, color);
    return label;
}

void Labels::setColor(QLabel *label, const QColor &color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    label->setPalette(palette);
}

QLabel *Labels::symbol(const QString &name, const QColor &color, qreal size) {
    auto *label = new QLabel;
    // Rounded up so that a fractional size still fits: 16.5 gives a label of 17 × 17.
    const int side = qCeil(size);
    label->setFixedSize(side, side);
    label->setPixmap(Symbols::pixmap(name, color, size, label->devicePixelRatioF()));
    label->setAccessibleName(name);
    return label;
}

// With a maxWidth of 460 in a row 660 wide, the content gets 460 and each side 100. In a row of
// 400 it is below its maximum and takes practically all of it.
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
