#pragma once

#include "core/ledger/DiskLedger.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// One disk's ledger drawn as a horizontal bar whose length is the disk's
// capacity: what the scan found, by tier in the tier colours, the rest of
// the used space, and the free space. Hovering a part shows its name and
// size; the accessible description names every part with its size.
//
// Interface thread only.
class DiskLedgerBar final : public QWidget {
    Q_OBJECT

public:
    // One drawn part: its name, its size and its colour.
    struct Part {
        QString label;
        qint64 bytes = 0;
        QColor color;
    };

    explicit DiskLedgerBar(const DiskBar &bar, QWidget *parent = nullptr);

    const DiskBar &bar() const { return m_bar; }

    // The parts of `bar` in drawing order, left to right: found (Safe),
    // found (Caution), found (Advanced), rest of used space, free space.
    // Their sizes add up to the capacity.
    static QList<Part> parts(const DiskBar &bar);
    // "<label>: <size>", as the part's tooltip reads.
    static QString partText(const Part &part);
    // The whole ledger as one sentence, for assistive technologies.
    static QString accessibleText(const DiskBar &bar);
    // Splits `width` pixels among `sizes` in proportion. The widths add up to
    // `width` exactly; a part with any bytes gets at least `minimum` pixels
    // while the width allows, taken from the widest part.
    static QList<int> partWidths(const QList<qint64> &sizes, int width, int minimum = 2);

    // Where each part of parts(bar()) is drawn at the current size.
    QList<QRect> partRects() const;
    // The tooltip at a point of the bar; empty outside it.
    QString toolTipAt(const QPoint &pos) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    DiskBar m_bar;
};
