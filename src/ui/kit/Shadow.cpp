/*
 * Draws card shadows in two ways: paint() stretches a blurred tile around a card, and cast() hands
 * the work to a Qt graphics effect. paint() rounds the look into a ShadowKey and has
 * renderShadow() make the tile the first time that key turns up. The tiles stay in a
 * function-local static, one for each distinct key, for the life of the program.
 */
#include "ui/kit/Shadow.h"

#include "ui/kit/Theme.h"

#include <qdrawutil.h>
#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

// Whole numbers make equality and hashing exact: an opacity of 0.18 is stored as 18. The vertical
// offset is left out because it only moves the finished tile.
struct ShadowKey {
    int corner;
    int opacityPercent;
    int blur;
    int scale;
    friend bool operator==(const ShadowKey &, const ShadowKey &) = default;
};

size_t qHash(const ShadowKey &key, size_t seed = 0) {
    return qHashMulti(seed, key.corner, key.opacityPercent, key.blur, key.scale);
}

// A blurred rounded square just big enough for its corners and a middle
// that can be stretched: margin + corner on every side, plus two pixels.
QPixmap renderShadow(const ShadowKey &key, int margin) {
    // With corner 12 and margin 11 the tile is 2 * 23 + 2 = 48 points wide, the last two being the
    // middle that stretches.
    const int side = 2 * (margin + key.corner) + 2;
    const qreal scale = key.scale;
    QImage sharp(QSize(side, side) * scale, QImage::Format_ARGB32_Premultiplied);
    sharp.setDevicePixelRatio(scale);
    sharp.fill(Qt::transparent);
    {
        QPainter painter(&sharp);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(margin, margin, side - 2 * margin, side - 2 * margin),
                             key.corner, key.corner);
        painter.fillPath(shape, Theme::withOpacity(Qt::black, key.opacityPercent / 100.0));
    }

    QGraphicsScene scene;
    scene.setSceneRect(0, 0, side, side);
    auto *item = scene.addPixmap(QPixmap::fromImage(sharp));
    auto *blur = new QGraphicsBlurEffect;
    blur->setBlurRadius(key.blur * scale);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);

    QImage soft(QSize(side, side) * scale, QImage::Format_ARGB32_Premultiplied);
    soft.fill(Qt::transparent);
    {
        QPainter painter(&soft);
        // `soft` has no pixel ratio yet, so the target is in pixels: a 48-point tile at scale 2
        // fills 96 × 96.
        scene.render(&painter, QRectF(0, 0, side * scale, side * scale), QRectF(0, 0, side, side));
    }
    QPixmap result = QPixmap::fromImage(soft);
    result.setDevicePixelRatio(scale);
    return result;
}

} // namespace

int Shadow::margin(qreal blur) {
    return static_cast<int>(std::ceil(blur)) + 1;
}

// A blur of 10 and an offset of 4 give 11 + 4 = 15, enough for the side the shadow moves towards.
int Shadow::reach(const Look &look) {
    return margin(look.blur) + static_cast<int>(std::ceil(std::abs(look.offsetY)));
}

void Shadow::paint(QPainter &painter, const QRectF &card, qreal corner, const Look &look) {
    static QHash<ShadowKey, QPixmap> cache;
    // The ratio is rounded up, so a 1.25 screen uses a tile made at 2 and scales it down, not up.
    const ShadowKey key{static_cast<int>(std::lround(corner)),
                        static_cast<int>(std::lround(look.opacity * 100)),
                        static_cast<int>(std::lround(look.blur)),
                        static_cast<int>(std::ceil(painter.device()->devicePixelRatioF()))};
    const int edge = margin(look.blur);
    auto found = cache.find(key);
    if (found == cache.end())
        found = cache.insert(key, renderShadow(key, edge));

    // Each corner slice covers the blur margin and the rounding, which keeps the curve out of the
    // stretched parts.
    const int slice = edge + key.corner;
    const QRect target =
        card.translated(0, look.offsetY).adjusted(-edge, -edge, edge, edge).toAlignedRect();
    qDrawBorderPixmap(&painter, target, QMargins(slice, slice, slice, slice), *found);
}

QGraphicsDropShadowEffect *Shadow::cast(QWidget *widget, const Look &look) {
    auto *effect = new QGraphicsDropShadowEffect(widget);
    effect->setColor(Theme::withOpacity(Qt::black, look.opacity));
    effect->setBlurRadius(look.blur);
    effect->setOffset(0, look.offsetY);
    // The widget takes ownership of the effect and deletes the one it had before, so the returned
    // pointer is only for adjusting it.
    widget->setGraphicsEffect(effect);
    return effect;
}
