#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class CategoryRowView;

// The scrolling content of the results list. It draws, behind the category
// rows it holds (at any depth), each row's shadow (see Shadow), and
// repaints when a row moves, grows or shrinks so no stale shadow remains.
class CategoryListCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit CategoryListCanvas(QWidget *parent = nullptr);

    // The rows whose shadows are drawn; each must be a descendant.
    void setRows(const QList<CategoryRowView *> &rows);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QPointer<CategoryRowView>> m_rows;
};
