#pragma once

#include <QPixmap>
#include <QWidget>

// A picture of the outgoing screen laid over the incoming one and drawn at a
// falling opacity. Drawn over the opaque new screen at opacity 1 − t, it
// gives exactly the cross-fade (1 − t) · old + t · new.
class CrossFadeOverlay final : public QWidget {
    Q_OBJECT

public:
    CrossFadeOverlay(QPixmap outgoing, QWidget *parent);

    void setOpacity(qreal opacity);
    qreal opacity() const { return m_opacity; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_outgoing;
    qreal m_opacity = 1.0;
};
