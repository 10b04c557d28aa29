#pragma once

#include <QString>
#include <QWidget>

// A plain labelled screen that stands in for a screen still being built
// (results, done). RootView::makeScreen() is the only place that uses it.
class PlaceholderView final : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderView(const QString &title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }

private:
    QString m_title;
};
