/*
 * Builds each colour afresh on every call and keeps no state. The label colours and the separator
 * are black at differing opacity, made by labelAt through withOpacity, and the application palette
 * is put together from these same functions, so a colour changed here reaches the platform
 * controls as well.
 */
#include "ui/kit/Theme.h"

QColor Theme::accent() {
    return QColor::fromRgbF(0.16f, 0.47f, 0.94f);
}

QColor Theme::accentDeep() {
    return QColor::fromRgbF(0.08f, 0.28f, 0.72f);
}

QColor Theme::systemGreen() {
    return QColor(40, 205, 65);
}

QColor Theme::systemOrange() {
    return QColor(255, 149, 0);
}

QColor Theme::systemRed() {
    return QColor(255, 59, 48);
}

QColor Theme::systemGray() {
    return QColor(142, 142, 147);
}

QColor Theme::label() {
    return labelAt(0.85);
}

QColor Theme::secondaryLabel() {
    return labelAt(0.5);
}

QColor Theme::labelAt(qreal opacity) {
    return withOpacity(Qt::black, opacity);
}

QColor Theme::withOpacity(QColor color, qreal opacity) {
    // Replaces the alpha and doesn't multiply it: a colour at 0.5 passed with 0.2 comes out at
    // 0.2, not 0.1. The parameter is a copy, so the caller's colour stays as it was.
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

QColor Theme::windowBackground() {
    return QColor(236, 236, 236);
}

QColor Theme::materialFill() {
    return withOpacity(Qt::white, 0.62);
}

QColor Theme::separator() {
    return labelAt(0.1);
}

QPalette Theme::applicationPalette() {
    // Qt derives the roles not set below, such as the bevel shades, from these two colours.
    QPalette palette(Qt::black, windowBackground());
    palette.setColor(QPalette::Window, windowBackground());
    palette.setColor(QPalette::WindowText, label());
    palette.setColor(QPalette::Text, label());
    palette.setColor(QPalette::ButtonText, label());
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Button, QColor(252, 252, 252));
    palette.setColor(QPalette::Highlight, accent());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent());
    palette.setColor(QPalette::PlaceholderText, secondaryLabel());
    palette.setColor(QPalette::ToolTipBase, Qt::white);
    palette.setColor(QPalette::ToolTipText, label());
    // setColor without a group writes to all groups, so the disabled colours must come after the
    // calls above or they would be overwritten.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, labelAt(0.25));
    }
    return palette;
}
