#pragma once

#include <QWidget>

class QVariantAnimation;

// Holds one content widget and shows it, or a growing or shrinking part of it
// from the top, or nothing: the category row's detail opening and closing.
//
// The content is always laid out at its full height for the current width;
// only this area's own height follows the animation, so a content of
// hundreds of lines is not laid out again on every frame. The area is hidden
// while fully closed.
class RevealArea final : public QWidget {
    Q_OBJECT

public:
    explicit RevealArea(QWidget *parent = nullptr);

    // Takes ownership; replaces (and deletes) an earlier content.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Opens or closes the area, over `durationMs` with an ease-in-out curve,
    // or at once when `durationMs` is 0.
    void setRevealed(bool revealed, int durationMs);
    bool isRevealed() const { return m_revealed; }
    // 0 closed … 1 open.
    qreal progress() const { return m_progress; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int contentHeight(int width) const;
    void setProgress(qreal progress);
    void placeContent();

    QWidget *m_content = nullptr;
    bool m_revealed = false;
    qreal m_progress = 0.0;
    QVariantAnimation *m_animation;
};
