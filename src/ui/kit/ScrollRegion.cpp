/*
 * Configures a QScrollArea; resizable content follows the viewport's width, so hiding the
 * horizontal bar cuts nothing that can shrink.
 */
#include "ui/kit/ScrollRegion.h"

ScrollRegion::ScrollRegion(QWidget *parent)
    : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
}
