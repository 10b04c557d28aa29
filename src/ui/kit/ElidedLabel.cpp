/*
 * Breaks a text into a limited number of centred lines and elides the last one. One function does
 * the line breaking for a given width, and both the height calculation and the painting rely on
 * it, so the space asked for matches the lines drawn. A change of text or font asks the layout to
 * measure again.
 */
#include "ui/kit/ElidedLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>

ElidedLabel::ElidedLabel(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_maxLines(maxLines) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setText(text);
}

void ElidedLabel::setText(const QString &text) {
    m_text = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    update();
}

// Returns the lines for `width`, or none for an empty text or a width of 0 or less. `m_maxLines`
// must be at least 1, because the cut-off is tested against `m_maxLines - 1`.
QStringList ElidedLabel::linesFor(int width) const {
    QStringList lines;
    if (width <= 0 || m_text.isEmpty())
        return lines;
    const QFontMetrics metrics(font());
    QTextLayout layout(m_text, font());
    QTextOption option(Qt::AlignHCenter);
    // Prefers breaks between words, but splits a long word or path that would not fit on a line by
    // itself.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        if (lines.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, cut off.
            const QString rest = m_text.mid(line.textStart());
            // simplified() turns line breaks in the remaining text into spaces, so it is measured
            // and drawn as a single line. If the rest fits, elidedText() returns it without an
            // ellipsis.
            lines << metrics.elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        lines << m_text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList ElidedLabel::visibleLines() const {
    return linesFor(width());
}

int ElidedLabel::heightForWidth(int width) const {
    // Counts at least one line, so an empty label still keeps the height of one.
    const qsizetype lines = qMax<qsizetype>(1, linesFor(width).size());
    return QFontMetrics(font()).lineSpacing() * static_cast<int>(lines);
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const int natural = metrics.horizontalAdvance(m_text);
    // A maximum width set by the owner caps the hint, and the height is then worked out for the
    // capped width: a text 300 wide with a maximum of 120 asks for 120 and the height of its
    // wrapped lines.
    const int width = maximumWidth() < QWIDGETSIZE_MAX ? qMin(natural, maximumWidth()) : natural;
    return {width, heightForWidth(width)};
}

QSize ElidedLabel::minimumSizeHint() const {
    // A minimum width of 0 lets a layout squeeze the label below its text, which then wraps or is
    // elided.
    return {0, QFontMetrics(font()).lineSpacing()};
}

void ElidedLabel::changeEvent(QEvent *event) {
    // The line height and the breaks both depend on the font, so the old size hints no longer
    // hold.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void ElidedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(font());
    const QStringList lines = visibleLines();
    // Centres the block of lines vertically: two lines of 16 in a height of 50 start at 9.
    int y = (height() - metrics.lineSpacing() * static_cast<int>(lines.size())) / 2;
    for (const QString &line : lines) {
        painter.drawText(QRect(0, y, width(), metrics.lineSpacing()),
                         Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += metrics.lineSpacing();
    }
}
