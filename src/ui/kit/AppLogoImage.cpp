/*
 * Loads the logo once at construction and draws it centred on each paint; whether loading worked
 * decides between the image and a symbol. The image is scaled from the original each time, for the
 * pixel ratio of that moment.
 */
#include "ui/kit/AppLogoImage.h"

#include "ui/kit/ResourceBundle.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"

#include <QPainter>
#include <QPainterPath>

AppLogoImage::AppLogoImage(int size, QWidget *parent)
    : AppLogoImage(size, defaultImagePath(), parent) {}

AppLogoImage::AppLogoImage(int size, const QString &imagePath, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_image(imagePath) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

QString AppLogoImage::defaultImagePath() {
    return ResourceBundle::filePath(QStringLiteral("AppIcon.png"));
}

void AppLogoImage::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void AppLogoImage::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame(0, 0, m_size, m_size);

    if (m_image.isNull()) {
        // At size 56 the symbol is 39.2 wide and starts 8.4 from the left and top.
        const qreal side = fallbackSymbolSize();
        const QPixmap symbol = Symbols::pixmap(QStringLiteral("internaldrive.fill"),
                                               Theme::accent(), side, devicePixelRatioF());
        painter.drawPixmap(QPointF((m_size - side) / 2.0, (m_size - side) / 2.0), symbol);
        return;
    }

    // An image that is not square keeps its proportions: 200 × 100 at size 56 becomes 56 × 28,
    // placed 14 from the top, and the clip follows that smaller rectangle.
    QSizeF fitted = QSizeF(m_image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((m_size - fitted.width()) / 2.0, (m_size - fitted.height()) / 2.0),
                        fitted);
    QPainterPath clip;
    clip.addRoundedRect(target, cornerRadius(), cornerRadius());
    painter.setClipPath(clip);
    const QSize pixels = (fitted * devicePixelRatioF()).toSize();
    QImage scaled = m_image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // At size 56 and ratio 2 a square image has 112 pixels a side. Without this call it would be
    // drawn 112 units wide, and the clip would leave only its top-left quarter.
    scaled.setDevicePixelRatio(devicePixelRatioF());
    painter.drawImage(target.topLeft(), scaled);
}
