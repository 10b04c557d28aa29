#pragma once

#include "core/ledger/DiskLedger.h"

#include <QList>
#include <QWidget>

class AppState;
class DiskLedgerBar;
class QLabel;
class QVBoxLayout;

// The disk ledger under the results screen's header: a bar for the disk
// that holds the home folder, and one for every other disk on which the
// scan found something, each with its name, capacity and a legend of its
// parts. Built from AppState::disks().atScanEnd and the categories' finds;
// hidden when no disk answered in time.
//
// Interface thread only; `state` must outlive the view.
class DiskLedgerView final : public QWidget {
    Q_OBJECT

public:
    explicit DiskLedgerView(AppState &state, QWidget *parent = nullptr);

    // The bars shown, home disk first.
    const QList<DiskBar> &bars() const { return m_bars; }
    QList<DiskLedgerBar *> barWidgets() const { return m_barWidgets; }
    // The legend under each bar: every part with something in it, and its size.
    static QString legendText(const DiskBar &bar);
    // The line above each bar: the disk's name and capacity.
    static QString titleText(const DiskBar &bar);

private:
    void build();

    AppState &m_state;
    QVBoxLayout *m_layout = nullptr;
    QList<DiskBar> m_bars;
    QList<DiskLedgerBar *> m_barWidgets;
};
