/*
 * Draws a list of wrapped texts whose height follows its width. setEntries keeps the paragraphs in
 * m_entries and gives the model one row for each entry, so the view has rows to lay out. For each
 * row the delegate asks rowHeight for the size, which measure fills in for all rows at once and
 * caches in m_heights. Painting wraps the same paragraphs again with wrapText and the same
 * rounding, so what is drawn fits what was measured. A change to fonts, spacing or rounding has to
 * be made on both paths.
 */
#include "ui/kit/TextEntryList.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QWheelEvent>

#include <cmath>
#include <utility>

// Draws an entry's paragraphs one below the other; sizes come from the list.
class TextEntryDelegate final : public QStyledItemDelegate {
public:
    // The delegate is a child of the list it refers to, so the list deletes it and the reference
    // needs no ownership of its own.
    explicit TextEntryDelegate(TextEntryList &list)
        : QStyledItemDelegate(&list)
        , m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override {
        // The widget's width serves as the row width because the list has no frame and no scroll
        // bars to take space from the viewport.
        const int width = m_list.width();
        return {width, m_list.rowHeight(index.row(), width)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        painter->save();
        const QStringList paragraphs = m_list.entry(index.row());
        qreal top = option.rect.top();
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            // Paragraphs beyond the last style reuse it: with two styles, paragraphs 0, 1 and 2
            // take styles 0, 1 and 1. The list needs at least one style, since at() accepts no
            // index of -1.
            const TextEntryList::ParagraphStyle &style =
                m_list.m_styles.at(qMin(i, m_list.m_styles.size() - 1));
            QTextLayout layout(paragraphs.at(i), style.font);
            const qreal height = TextEntryList::wrapText(layout, option.rect.width());
            painter->setPen(style.color);
            layout.draw(painter, QPointF(option.rect.left(), top));
            // Rounded up for each paragraph as in paragraphHeights; rounding only the sum would
            // let the drawing drift from paragraphRect.
            top += std::ceil(height) + m_list.m_paragraphSpacing;
        }
        painter->restore();
    }

private:
    TextEntryList &m_list;
};

TextEntryList::TextEntryList(QList<ParagraphStyle> styles, int paragraphSpacing, int entrySpacing,
                             QWidget *parent)
    : QListView(parent)
    , m_styles(std::move(styles))
    , m_paragraphSpacing(paragraphSpacing)
    , m_entrySpacing(entrySpacing)
    , m_model(new QStandardItemModel(this)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // Lays the rows out again on a resize, so that the delegate is asked for heights at the new
    // width.
    setResizeMode(QListView::Adjust);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // The vertical policy is Fixed so that a layout gives the list just the height heightForWidth
    // returns, which matters because it cannot scroll to hidden rows.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setItemDelegate(new TextEntryDelegate(*this));
    setModel(m_model);
}

TextEntryList::~TextEntryList() = default;

qreal TextEntryList::wrapText(QTextLayout &layout, int width) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // A line has no height until its width is set, so each one is sized first, then placed below
    // the sum of those before it. The loop ends when createLine has no text left and returns an
    // invalid line. A width of 0 or less is taken as 1.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

void TextEntryList::setEntries(const QList<QStringList> &entries) {
    m_entries = entries;
    // No real width equals -1, so the next measure call runs in full. Without this, new entries at
    // an unchanged width would keep the old heights.
    m_measuredWidth = -1;
    // The model holds only the accessible text; the entries are read from
    // here when drawn.
    m_model->clear();
    // clear() drops the columns too, and without a column index(row, 0) is invalid and setData
    // stores nothing.
    m_model->setColumnCount(1);
    m_model->setRowCount(static_cast<int>(entries.size()));
    for (qsizetype row = 0; row < entries.size(); ++row) {
        m_model->setData(m_model->index(static_cast<int>(row), 0),
                         entries.at(row).join(QLatin1Char('\n')), Qt::AccessibleTextRole);
    }
    updateGeometry();
}

int TextEntryList::entryCount() const {
    return static_cast<int>(m_entries.size());
}

QStringList TextEntryList::entry(int row) const {
    // A row out of range gives an empty list here, while paragraphHeights uses at() and needs a
    // valid row.
    return m_entries.value(row);
}

QList<int> TextEntryList::paragraphHeights(int row, int width) const {
    QList<int> heights;
    const QStringList &paragraphs = m_entries.at(row);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const ParagraphStyle &style = m_styles.at(qMin(i, m_styles.size() - 1));
        QTextLayout layout(paragraphs.at(i), style.font);
        heights.append(static_cast<int>(std::ceil(TextEntryList::wrapText(layout, width))));
    }
    return heights;
}

void TextEntryList::measure(int width) const {
    // The cache holds one width at a time, so asking in turn at two widths measures every entry
    // again on each call.
    if (width == m_measuredWidth)
        return;
    m_measuredWidth = width;
    m_heights.clear();
    m_heights.reserve(m_entries.size());
    for (int row = 0; row < entryCount(); ++row) {
        const QList<int> paragraphs = paragraphHeights(row, width);
        int height = 0;
        for (int paragraph : paragraphs)
            height += paragraph;
        // Gaps lie only between paragraphs, and the last entry has no spacing below. With heights
        // 16 and 13, paragraph spacing 2 and entry spacing 8, a row is 16 + 13 + 2 + 8 = 39 high,
        // or 31 if it is the last.
        height += m_paragraphSpacing * static_cast<int>(qMax<qsizetype>(0, paragraphs.size() - 1));
        if (row + 1 < entryCount())
            height += m_entrySpacing;
        m_heights.append(height);
    }
}

int TextEntryList::rowHeight(int row, int width) const {
    measure(width);
    return m_heights.value(row);
}

int TextEntryList::heightForWidth(int width) const {
    // A layout asks at the width of its whole column even when the list is
    // held narrower (a fixed width, a centred box): measure at the width the
    // list will really have, or wrapped lines are cut off.
    width = qBound(minimumWidth(), width, maximumWidth());
    // With a maximum width of 480, a request at 700 is measured at 480.
    measure(width);
    int height = 0;
    for (int entry : std::as_const(m_heights))
        height += entry;
    return height;
}

// QWIDGETSIZE_MAX is Qt's default maximum and means that no limit was set; the current width then
// counts, but at least 100, so that a list not yet laid out isn't measured as a sliver.
QSize TextEntryList::sizeHint() const {
    // A list of fixed width is measured at that width even before it has it.
    const int width = maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : qMax(this->width(), 100);
    return {width, heightForWidth(width)};
}

QSize TextEntryList::minimumSizeHint() const {
    // Lets a layout squeeze the list below its hinted width; the text then wraps onto more lines.
    return {0, 0};
}

QRect TextEntryList::entryRect(int row) const {
    QRect rect = visualRect(m_model->index(row, 0));
    // Takes off what measure added, under the same condition: a row of 39 with entry spacing 8
    // gives 31.
    if (row + 1 < entryCount())
        rect.setHeight(rect.height() - m_entrySpacing);
    return rect;
}

QRect TextEntryList::paragraphRect(int row, int paragraph) const {
    const QRect entry = entryRect(row);
    // Measured afresh, because m_heights keeps only the sum for each entry. With heights 16 and 13
    // and spacing 2, paragraph 1 starts 18 below the entry's top; an index past the end gets
    // height 0.
    const QList<int> heights = paragraphHeights(row, entry.width());
    int top = entry.top();
    for (int i = 0; i < paragraph; ++i)
        top += heights.value(i) + m_paragraphSpacing;
    return {entry.left(), top, entry.width(), heights.value(paragraph)};
}

void TextEntryList::resizeEvent(QResizeEvent *event) {
    QListView::resizeEvent(event);
    // The size hint depends on the current width, so the parent layout has to ask again after each
    // resize.
    updateGeometry();
}

void TextEntryList::wheelEvent(QWheelEvent *event) {
    // The list does not scroll; the region it lies in does.
    event->ignore();
}
