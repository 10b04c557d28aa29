#include "ui/results/RevealArea.h"

#include <QEvent>
#include <QVariantAnimation>

#include <cmath>

RevealArea::RevealArea(QWidget *parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    hide();
}

void RevealArea::setContent(QWidget *content) {
    if (m_content == content)
        return;
    delete m_content;
    m_content = content;
    if (m_content) {
        m_content->setParent(this);
        m_content->show();
    }
    placeContent();
    updateGeometry();
}

void RevealArea::setRevealed(bool revealed, int durationMs) {
    m_revealed = revealed;
    m_animation->stop();
    const qreal target = revealed ? 1.0 : 0.0;
    if (durationMs <= 0) {
        setProgress(target);
        return;
    }
    m_animation->setDuration(durationMs);
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(target);
    m_animation->start();
}

void RevealArea::setProgress(qreal progress) {
    m_progress = progress;
    setVisible(m_progress > 0.0);
    updateGeometry();
}

int RevealArea::contentHeight(int width) const {
    if (!m_content)
        return 0;
    if (m_content->hasHeightForWidth())
        return m_content->heightForWidth(width);
    return m_content->sizeHint().height();
}

int RevealArea::heightForWidth(int width) const {
    return static_cast<int>(std::lround(contentHeight(width) * m_progress));
}

QSize RevealArea::sizeHint() const {
    if (!m_content)
        return {0, 0};
    // The height at the width the area has: the content's own size hint
    // measures wrapped texts at a narrower width, and a row asking for that
    // taller height left blank space below the last card.
    const int width = this->width() > 0 ? this->width() : m_content->sizeHint().width();
    return {m_content->sizeHint().width(), heightForWidth(width)};
}

QSize RevealArea::minimumSizeHint() const {
    if (!m_content)
        return {0, 0};
    return {m_content->minimumSizeHint().width(), 0};
}

bool RevealArea::event(QEvent *event) {
    // The content's size constraints changed (a line added, a text
    // rewrapped): ask the row for a new height and lay the content out again.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeContent();
    }
    return QWidget::event(event);
}

void RevealArea::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    placeContent();
}

void RevealArea::placeContent() {
    if (m_content)
        m_content->setGeometry(0, 0, width(), contentHeight(width()));
}
