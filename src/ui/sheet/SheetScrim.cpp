/*
 * Dims its parent, hangs one sheet from the top centre and keeps mouse presses from passing
 * through. present adopts the sheet, and place sets both geometries, again at each resize of the
 * parent.
 */
#include "ui/sheet/SheetScrim.h"

#include "ui/kit/Shadow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr Shadow::Look shadow{0.25, 16, 4};

} // namespace

SheetScrim::SheetScrim(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    // The parent is used at once, so it must not be null.
    parent->installEventFilter(this);
    setGeometry(parent->rect());
}

void SheetScrim::present(QWidget *sheet) {
    m_sheet = sheet;
    sheet->setParent(this);
    place();
    raise();
    show();
    sheet->show();
    sheet->setFocus(Qt::OtherFocusReason);
}

bool SheetScrim::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void SheetScrim::place() {
    setGeometry(parentWidget()->rect());
    // Null before present, and again once the sheet is deleted.
    if (!m_sheet)
        return;
    // A sheet 520 wide in a scrim 1000 wide starts at x = 240.
    const QSize size = m_sheet->size().boundedTo(this->size());
    m_sheet->setGeometry((width() - size.width()) / 2, 0, size.width(), size.height());
    update();
}

void SheetScrim::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, dimOpacity));
    if (m_sheet && m_sheet->isVisible())
        Shadow::paint(painter, QRectF(m_sheet->geometry()), 0, shadow);
}

void SheetScrim::mousePressEvent(QMouseEvent *event) {
    // The content behind the sheet is out of reach while it is open.
    event->accept();
}
