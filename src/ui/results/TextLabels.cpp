#include "ui/results/TextLabels.h"

#include <QLabel>
#include <QPalette>

QLabel *TextLabels::make(const QString &text, const QFont &font, const QColor &color,
                         QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setColor(label, color);
    return label;
}

QLabel *TextLabels::wrapping(const QString &text, const QFont &font, const QColor &color,
                             QWidget *parent) {
    QLabel *label = make(text, font, color, parent);
    label->setWordWrap(true);
    // A wrapping text never asks for more width than it is given, and its
    // height follows from the width it gets.
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
    return label;
}

void TextLabels::setColor(QWidget *widget, const QColor &color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}
