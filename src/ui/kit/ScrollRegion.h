#pragma once

#include <QScrollArea>

// The scrolling region of a screen or sheet: no frame, the content as wide
// as the region (never a horizontal scroll bar), a vertical bar only when
// the content is taller, and the region's own background left undrawn so
// that the screen behind it shows through.
class ScrollRegion final : public QScrollArea {
    Q_OBJECT

public:
    explicit ScrollRegion(QWidget *parent = nullptr);
};
