#pragma once

#include "ui/kit/GradientProminentButtonStyle.h"

#include <QMargins>
#include <QPushButton>

class QVariantAnimation;

// A primary push button drawn with GradientProminentButtonStyle. The style's
// `isEnabled` follows the button's own enabled state, so disabling the
// button shows the grey capsule:
//
//   auto *accept = new GradientProminentButton(QStringLiteral("I Agree & Continue"),
//       AppFont::appDisplay(TextStyle::Headline, QFont::Bold), QMargins(18, 9, 18, 9));
//   accept->setEnabled(false);
//
// Its natural size is the label plus `padding`. setPreferredWidth() makes it
// ask for a wider frame (the label stays centred); it still shrinks when the
// window offers less.
class GradientProminentButton final : public QPushButton {
    Q_OBJECT

public:
    GradientProminentButton(const QString &text, const QFont &labelFont, QMargins padding,
                            QWidget *parent = nullptr);

    void setPreferredWidth(int width);

    // 0 released … 1 fully pressed; animates between the two.
    qreal pressProgress() const { return m_pressProgress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void animatePress(bool pressed);

    QFont m_labelFont;
    QMargins m_padding;
    int m_preferredWidth = 0;
    qreal m_pressProgress = 0.0;
    QVariantAnimation *m_pressAnimation;
};
