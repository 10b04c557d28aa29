/*
 * Shows one cleanup item as a widget that paints its own name, size and divider and holds at most
 * one child, a check box. Whether m_box exists decides nearly everything: the spacing, a shortened
 * or a wrapped name, whether height depends on width, and whether clicks are taken. Painting, box
 * placement and size hints all go through contentHeight() and nameWidth(), so they stay in step.
 * User input leaves as boxClicked or lineClicked, and the owner answers through setSelected(); a
 * click on the line does not tick the box by itself.
 */
#include "ui/results/CategoryItemLine.h"

#include "ui/AppFont.h"
#include "ui/results/SizeLabel.h"
#include "ui/Theme.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {

// An actionable line spaces its parts by 12; a non-actionable one by the
// platform's default spacing.
constexpr int actionableSpacing = 12;
constexpr int defaultSpacing = 8;
constexpr int dividerHeight = 1;

// Lays `text` out in lines of at most `width`, breaking between words and,
// for a word longer than a line (a long file name), inside it. Returns the
// height of the lines.
qreal wrapText(QTextLayout &layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // createLine() returns an invalid line once the text is used up, which ends the loop. Each
    // line is placed at the height summed so far, so the sum is also the total.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // nameWidth() returns 0 when the widget is too narrow, so the line is given at least one
        // unit to break against.
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

CategoryItemLine::CategoryItemLine(const CleanupItem &item, bool selected, bool showsDivider,
                                   QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_size(sizeLabel(item))
    , m_showsDivider(showsDivider) {
    // Set before the box is created: the box inherits this font, and its size hint below depends
    // on it.
    setFont(AppFont::system(TextStyle::Subheadline));
    if (m_item.isActionable) {
        m_box = new QCheckBox(this);
        m_box->setAccessibleName(m_item.displayName);
        m_box->setChecked(selected);
        // No layout manages the box, so it must be given its size here. nameLeft() reads that
        // width, and a wrong one would shift the name.
        m_box->resize(m_box->sizeHint());
        // clicked reports user action, unlike toggled, which would also fire for setChecked().
        // That is what lets setSelected() change the box silently. The lambda receives the state
        // the box has already taken.
        connect(m_box, &QCheckBox::clicked, this,
                [this](bool checked) { Q_EMIT boxClicked(m_item.id, checked); });
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only a wrapping name makes the height follow the width, so only then is the layout told to
    // ask heightForWidth().
    policy.setHeightForWidth(!m_item.isActionable);
    setSizePolicy(policy);
}

void CategoryItemLine::setSelected(bool selected) {
    // Does nothing for a non-actionable item, which has no box, so a caller may apply a selection
    // to every line alike.
    if (m_box && m_box->isChecked() != selected)
        m_box->setChecked(selected);
}

int CategoryItemLine::spacing() const {
    return m_box ? actionableSpacing : defaultSpacing;
}

int CategoryItemLine::nameLeft() const {
    return m_box ? horizontalPadding + m_box->width() + actionableSpacing : horizontalPadding;
}

int CategoryItemLine::sizeWidth() const {
    return QFontMetrics(font()).horizontalAdvance(m_size);
}

// Name, flexible space and size: between the name and the size lie the
// spacing on both sides of the (possibly empty) flexible space.
int CategoryItemLine::nameWidth(int width) const {
    // At a width of 300 with a box 20 wide and a size 60 wide, the name gets 300 - 44 - 24 - 60 -
    // 12 = 160; the result never falls below 0.
    return qMax(0, width - nameLeft() - 2 * spacing() - sizeWidth() - horizontalPadding);
}

QRect CategoryItemLine::nameRect() const {
    const int lineHeight = contentHeight(width());
    return {nameLeft(), verticalPadding, nameWidth(width()), lineHeight};
}

QString CategoryItemLine::shownName() const {
    if (!m_box)
        return m_item.displayName;
    return QFontMetrics(font()).elidedText(m_item.displayName, Qt::ElideMiddle, nameWidth(width()));
}

int CategoryItemLine::contentHeight(int width) const {
    const QFontMetrics metrics(font());
    int height = metrics.height();
    // With a box the name stays on one line, so the width plays no part: the taller of text and
    // box decides.
    if (m_box)
        return qMax(height, m_box->sizeHint().height());
    QTextLayout layout(m_item.displayName, font());
    // The wrapped height is rounded up so that the last line is not clipped, and is never less
    // than one line, even for an empty name.
    return qMax(height, static_cast<int>(std::ceil(wrapText(layout, nameWidth(width)))));
}

bool CategoryItemLine::hasHeightForWidth() const {
    return !m_box;
}

int CategoryItemLine::heightForWidth(int width) const {
    // With a content height of 18 this is 6 + 18 + 6 = 30, or 31 with the divider.
    return verticalPadding + contentHeight(width) + verticalPadding +
           (m_showsDivider ? dividerHeight : 0);
}

QSize CategoryItemLine::sizeHint() const {
    const QFontMetrics metrics(font());
    // The inverse of nameWidth(): at this width the name gets exactly its own unshortened length.
    const int natural = nameLeft() + metrics.horizontalAdvance(m_item.displayName) + 2 * spacing() +
                        sizeWidth() + horizontalPadding;
    return {natural, heightForWidth(natural)};
}

QSize CategoryItemLine::minimumSizeHint() const {
    // The name gives way (shortened or wrapped); the box and the size do not.
    const int minimum = nameLeft() + 2 * spacing() + sizeWidth() + horizontalPadding;
    return {minimum, heightForWidth(minimum)};
}

void CategoryItemLine::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    if (m_box) {
        // Centres the box by the same content height that paintEvent() uses, so box and text stay
        // level after each resize.
        const int lineHeight = contentHeight(width());
        m_box->move(horizontalPadding, verticalPadding + (lineHeight - m_box->height()) / 2);
    }
}

void CategoryItemLine::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(font());
    const int lineHeight = contentHeight(width());
    const QRect line(0, verticalPadding, width(), lineHeight);

    painter.setPen(Theme::label());
    const QRect name(nameLeft(), line.top(), nameWidth(width()), lineHeight);
    if (m_box) {
        painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, shownName());
    } else {
        QTextLayout layout(m_item.displayName, font());
        // Laid out again at the width used for measuring, then centred, which matters when the
        // text is lower than the line.
        const qreal textHeight = wrapText(layout, name.width());
        layout.draw(&painter, QPointF(name.left(), name.top() + (lineHeight - textHeight) / 2.0));
    }

    painter.setPen(Theme::secondaryLabel());
    const QRect size(width() - horizontalPadding - sizeWidth(), line.top(), sizeWidth(),
                     lineHeight);
    painter.drawText(size, Qt::AlignRight | Qt::AlignVCenter, m_size);

    if (m_showsDivider)
        painter.fillRect(QRect(dividerIndent, height() - dividerHeight,
                               qMax(0, width() - dividerIndent), dividerHeight),
                         Theme::separator());
}

void CategoryItemLine::mousePressEvent(QMouseEvent *event) {
    // A press on the box goes to the QCheckBox itself, so this handles only the rest of the line.
    // Ignored events pass on to the parent widget.
    if (!m_box || event->button() != Qt::LeftButton) {
        // A non-actionable line takes no clicks.
        event->ignore();
        return;
    }
    m_pressed = true;
    event->accept();
}

void CategoryItemLine::mouseReleaseEvent(QMouseEvent *event) {
    if (!m_box || event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    event->accept();
    // The widget that got the press also gets the release, even outside its bounds, so dragging
    // off the line before letting go cancels the click. The pressed flag is already cleared when
    // the signal goes out.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT lineClicked(m_item.id);
}
