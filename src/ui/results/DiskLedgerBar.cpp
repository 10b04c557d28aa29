/*
 * Draws a disk's space as one thin bar of coloured parts and describes it in tool tips and
 * accessible text. All of these start from parts(), which fixes the order: the finds by tier, the
 * rest of the used space, the free space. partWidths shares out the pixels and partRects lays them
 * side by side. Painting and tool tips match a rectangle to its part by index, so the two lists
 * must keep the same length and order. Nothing is cached; the layout is worked out again at each
 * use from the current width.
 */
#include "ui/results/DiskLedgerBar.h"

#include "platform/Formatting.h"
#include "ui/kit/Theme.h"
#include "ui/kit/TierLook.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <numeric>

namespace {

constexpr int barHeight = 10;

} // namespace

DiskLedgerBar::DiskLedgerBar(const DiskBar &bar, QWidget *parent)
    : QWidget(parent)
    , m_bar(bar) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(barHeight);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Disk space of ") + m_bar.volume.name);
    setAccessibleDescription(accessibleText(m_bar));
}

QList<DiskLedgerBar::Part> DiskLedgerBar::parts(const DiskBar &bar) {
    QList<Part> result;
    for (RiskTier tier : RiskTiers::all) {
        // The tier's raw value is the index into foundByTier. accessibleText recognises these
        // parts by the label's first word, so the two must change together.
        result.append({QStringLiteral("Found (") + TierLook::label(tier) + QStringLiteral(")"),
                       bar.foundByTier.at(static_cast<std::size_t>(RiskTiers::rawValue(tier))),
                       TierLook::color(tier)});
    }
    result.append({QStringLiteral("Rest of used space"), bar.otherUsedBytes,
                   Theme::withOpacity(Theme::systemGray(), 0.55)});
    result.append({QStringLiteral("Free space"), bar.freeBytes, Theme::labelAt(0.12)});
    return result;
}

QString DiskLedgerBar::partText(const Part &part) {
    return part.label + QStringLiteral(": ") + Formatting::byteCount(part.bytes);
}

QString DiskLedgerBar::accessibleText(const DiskBar &bar) {
    QStringList texts;
    for (const Part &part : parts(bar)) {
        // Tiers without finds are left out of the spoken text, but the rest of the used space and
        // the free space are named even at zero bytes.
        if (part.bytes > 0 || !part.label.startsWith(QStringLiteral("Found")))
            texts.append(partText(part));
    }
    QString text = bar.volume.name + QStringLiteral(", ") +
                   Formatting::byteCount(bar.capacityBytes()) + QStringLiteral(" in all. ") +
                   texts.join(QStringLiteral("; ")) + QStringLiteral(".");
    if (bar.foundExceedsUsed()) {
        text += QStringLiteral(" The finds add up to ") + Formatting::byteCount(bar.foundBytes) +
                QStringLiteral(", more than the disk uses, because some of them share or "
                               "compress their space; they are shown as all of the used space.");
    }
    return text;
}

// Returns one width per size, adding up to `width` unless there is nothing to share, when all are
// 0. For example, sizes 1, 1, 1 over 10 pixels are 3.33 each: every part gets 3, and the pixel
// left over goes to the first of the equal fractions, giving 4, 3, 3.
QList<int> DiskLedgerBar::partWidths(const QList<qint64> &sizes, int width, int minimum) {
    QList<int> widths(sizes.size(), 0);
    // Negative sizes count as zero, here and in the loops below.
    const qint64 total =
        std::accumulate(sizes.begin(), sizes.end(), qint64(0),
                        [](qint64 sum, qint64 size) { return sum + std::max<qint64>(size, 0); });
    if (total <= 0 || width <= 0)
        return widths;

    // Largest remainders: every part gets the whole pixels of its share, and
    // the pixels left over go to the largest fractions.
    QList<long double> fractions(sizes.size(), -1);
    int given = 0;
    for (qsizetype index = 0; index < sizes.size(); ++index) {
        if (sizes.at(index) <= 0)
            continue;
        // Converted before multiplying, so the product of bytes and pixels cannot overflow a
        // 64-bit integer.
        const long double exact =
            static_cast<long double>(sizes.at(index)) * width / static_cast<long double>(total);
        widths[index] = static_cast<int>(exact);
        // Parts without bytes keep the -1 they started with, below any real fraction, so they are
        // not given a leftover pixel.
        fractions[index] = exact - widths.at(index);
        given += widths.at(index);
    }
    for (; given < width; ++given) {
        // The winner is then set to -1, so the next pixel goes to another part.
        const auto largest = std::max_element(fractions.begin(), fractions.end());
        ++widths[largest - fractions.begin()];
        *largest = -1;
    }

    // A part too small to see still shows, at the widest part's expense.
    for (qsizetype index = 0; index < sizes.size(); ++index) {
        // Sizes 1 and 999 over 100 pixels come out as 0 and 100 so far; with a minimum of 2 they
        // become 2 and 98. Empty parts stay at 0.
        if (sizes.at(index) <= 0 || widths.at(index) >= minimum)
            continue;
        const auto widest = std::max_element(widths.begin(), widths.end());
        const int needed = minimum - widths.at(index);
        // The bar is too narrow to give every part its minimum: taking more would push the widest
        // below it. The remaining parts keep the widths they have, and the sum is still right.
        if (*widest - needed < minimum)
            break;
        *widest -= needed;
        widths[index] = minimum;
    }
    return widths;
}

// Parts of zero width get a rectangle too, which keeps the indexes in line with parts().
QList<QRect> DiskLedgerBar::partRects() const {
    const QList<Part> drawn = parts(m_bar);
    QList<qint64> sizes;
    for (const Part &part : drawn)
        sizes.append(part.bytes);
    const QList<int> widths = partWidths(sizes, width());
    QList<QRect> rects;
    int x = 0;
    for (int partWidth : widths) {
        rects.append(QRect(x, 0, partWidth, height()));
        x += partWidth;
    }
    return rects;
}

QString DiskLedgerBar::toolTipAt(const QPoint &pos) const {
    const QList<Part> drawn = parts(m_bar);
    const QList<QRect> rects = partRects();
    for (qsizetype index = 0; index < rects.size(); ++index) {
        // An empty rectangle contains no point, so a part that is not drawn is not named.
        if (rects.at(index).contains(pos))
            return partText(drawn.at(index));
    }
    return {};
}

QSize DiskLedgerBar::sizeHint() const {
    return {320, barHeight};
}

QSize DiskLedgerBar::minimumSizeHint() const {
    return {40, barHeight};
}

bool DiskLedgerBar::event(QEvent *event) {
    // Handled here because the text depends on the part under the mouse. The position inside the
    // widget picks the part; the global one places the tip.
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // Marks the event as handled, also when there was no text to show.
        return true;
    }
    return QWidget::event(event);
}

void DiskLedgerBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The parts are plain rectangles; clipping them to this shape rounds the bar's two ends. At
    // the fixed height of 10 the radius is 5, a half circle.
    QPainterPath track;
    const qreal radius = height() / 2.0;
    track.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(track);
    const QList<Part> drawn = parts(m_bar);
    const QList<QRect> rects = partRects();
    for (qsizetype index = 0; index < rects.size(); ++index)
        painter.fillRect(rects.at(index), drawn.at(index).color);
    // A hairline round the whole bar, so its far end shows on a disk that
    // is nearly empty.
    painter.setClipping(false);
    painter.setPen(QPen(Theme::separator(), 1));
    painter.setBrush(Qt::NoBrush);
    // Moved in by half the pen's width, so the one-pixel line lies wholly inside the widget; the
    // radius shrinks by the same half pixel to stay parallel to the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5,
                            radius - 0.5);
}
