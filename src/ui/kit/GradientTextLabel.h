#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

// One line of text filled with a linear gradient from `from` at the
// top-leading corner to `to` at the bottom-trailing corner of the text's
// frame (the program's name on the welcome screen).
class GradientTextLabel final : public QWidget {
    Q_OBJECT

public:
    GradientTextLabel(const QString &text, const QFont &font, const QColor &from, const QColor &to,
                      QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_from;
    QColor m_to;
};
