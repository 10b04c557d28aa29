/*
 * Puts a check box without text beside a word-wrapping label and makes the two act as one control.
 * The checked state lives only in the inner box: the accessors go to it, its toggled signal is
 * passed on, and an event filter turns clicks on the label into clicks on the box.
 */
#include "ui/kit/WrappingCheckBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

WrappingCheckBox::WrappingCheckBox(const QString &text, const QFont &font, QWidget *parent)
    : QWidget(parent)
    , m_box(new QCheckBox(this))
    , m_label(new QLabel(text, this)) {
    // The box has no text of its own, so a screen reader needs the name set here.
    m_box->setAccessibleName(text);
    m_label->setFont(font);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Markup characters in the text are shown literally.
    m_label->setTextFormat(Qt::PlainText);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    m_label->setSizePolicy(policy);
    m_label->installEventFilter(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_box, 0, Qt::AlignTop);
    layout->addWidget(m_label, 1);

    connect(m_box, &QCheckBox::toggled, this, &WrappingCheckBox::toggled);
}

bool WrappingCheckBox::isChecked() const {
    return m_box->isChecked();
}

void WrappingCheckBox::setChecked(bool checked) {
    m_box->setChecked(checked);
}

bool WrappingCheckBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_label->rect().contains(mouse->position().toPoint()) && m_box->isEnabled()) {
            // click() acts like a user's click and so emits toggled through the box. A release
            // outside the label, after dragging away, doesn't count.
            m_box->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
