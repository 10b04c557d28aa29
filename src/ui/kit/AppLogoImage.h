#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// The program's logo as a `size` × `size` square:
//
//   auto *logo = new AppLogoImage(56);
//
// It shows "AppIcon.png" of the resource bundle, scaled to fit with smooth
// interpolation and clipped to a rounded square of corner radius
// 0.22 × size. When the image cannot be loaded it shows the symbol
// "internaldrive.fill" at 0.7 × size in Theme::accent, centred. Tests pass
// `imagePath` to exercise that fallback. The whole logo can be drawn at a
// reduced opacity (the scanning screen uses 90 %).
class AppLogoImage final : public QWidget {
    Q_OBJECT

public:
    explicit AppLogoImage(int size, QWidget *parent = nullptr);
    AppLogoImage(int size, const QString &imagePath, QWidget *parent = nullptr);

    // The logo image inside the resource bundle.
    static QString defaultImagePath();

    int logoSize() const { return m_size; }
    // False when the fallback symbol is shown.
    bool showsImage() const { return !m_image.isNull(); }
    qreal cornerRadius() const { return 0.22 * m_size; }
    qreal fallbackSymbolSize() const { return 0.7 * m_size; }

    void setOpacity(qreal opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    QImage m_image;
    qreal m_opacity = 1.0;
};
