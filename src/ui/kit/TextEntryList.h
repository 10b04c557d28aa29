#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QListView>
#include <QStringList>

class QStandardItemModel;
class QTextLayout;

// A list of short texts that grows with the data: the confirmation sheet's
// permanent removals, the done screen's failures. Each entry is one or more
// paragraphs, each in its own font and colour, wrapped onto as many lines as
// it needs, left to right.
//
// The entries are rows of a model drawn by one delegate rather than labels, so
// thousands of them cost one widget. The list never scrolls itself: it is as
// tall as its entries and lies in a scrolling region. Heights are measured
// once per width. Interface thread only.
class TextEntryList final : public QListView {
    Q_OBJECT

public:
    struct ParagraphStyle {
        QFont font;
        QColor color;
    };

    // Paragraph i of every entry is drawn in `styles[i]`, paragraphs are
    // `paragraphSpacing` apart and entries `entrySpacing`.
    TextEntryList(QList<ParagraphStyle> styles, int paragraphSpacing, int entrySpacing,
                  QWidget *parent = nullptr);
    ~TextEntryList() override;

    void setEntries(const QList<QStringList> &entries);
    int entryCount() const;
    // The paragraphs of entry `row`, as shown.
    QStringList entry(int row) const;

    // The rectangle of entry `row` without the spacing below it, and of its
    // paragraph `paragraph`, in the viewport's coordinates.
    QRect entryRect(int row) const;
    QRect paragraphRect(int row, int paragraph) const;

    // Lays `text` out in lines of at most `width`, breaking between words and
    // inside a word longer than a line (a long file name), always left to
    // right whatever the text holds. Returns the height of the lines.
    static qreal wrapText(QTextLayout &layout, int width);

    // The height of entry `row` at `width`, spacing below included.
    int rowHeight(int row, int width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class TextEntryDelegate;
    // The heights of every paragraph of entry `row` at `width`.
    QList<int> paragraphHeights(int row, int width) const;
    void measure(int width) const;

    QList<ParagraphStyle> m_styles;
    int m_paragraphSpacing;
    int m_entrySpacing;
    QList<QStringList> m_entries;
    QStandardItemModel *m_model;
    // Heights of the entries at m_measuredWidth, spacing below included.
    mutable QList<int> m_heights;
    mutable int m_measuredWidth = -1;
};
