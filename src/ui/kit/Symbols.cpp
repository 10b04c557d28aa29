/*
 * Turns symbol names into coloured pixmaps. A fixed table maps each name to a file name,
 * filePath() makes that an SVG path under the ResourceBundle root, and pixmap() loads, draws and
 * recolours the file. A failed lookup travels as an empty string and ends as a null pixmap.
 * Pixmaps are not cached: each call reads the file again and so follows the current root.
 */
#include "ui/kit/Symbols.h"

#include "ui/kit/ResourceBundle.h"
#include "ui/kit/SymbolIconEngine.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <utility>

namespace {

// Every symbol name the program uses, and the icon drawn for it.
const QList<std::pair<QString, QString>> &table() {
    // Built on the first call and shared afterwards. names() returns the symbols in this order,
    // and if a name were listed twice fileName() would use the first entry.
    static const QList<std::pair<QString, QString>> entries = {
        // Category icons.
        {QStringLiteral("internaldrive"), QStringLiteral("outline-database")},
        {QStringLiteral("shippingbox"), QStringLiteral("outline-package")},
        {QStringLiteral("doc.text"), QStringLiteral("outline-file-text")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("outline-alert-triangle")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("outline-history")},
        {QStringLiteral("hammer"), QStringLiteral("outline-hammer")},
        {QStringLiteral("wrench.and.screwdriver"), QStringLiteral("outline-tools")},
        {QStringLiteral("iphone"), QStringLiteral("outline-device-mobile")},
        {QStringLiteral("trash"), QStringLiteral("outline-trash")},
        {QStringLiteral("lock.shield"), QStringLiteral("outline-shield-lock")},
        {QStringLiteral("iphone.slash"), QStringLiteral("outline-device-mobile-off")},
        {QStringLiteral("cable.connector"), QStringLiteral("outline-plug-connected")},
        {QStringLiteral("clock.arrow.2.circlepath"), QStringLiteral("outline-refresh")},
        {QStringLiteral("iphone.gen3"), QStringLiteral("outline-devices")},
        {QStringLiteral("photo.stack"), QStringLiteral("outline-library-photo")},
        {QStringLiteral("externaldrive.badge.exclamationmark"),
         QStringLiteral("outline-database-exclamation")},
        {QStringLiteral("cube.box"), QStringLiteral("outline-box")},
        {QStringLiteral("globe"), QStringLiteral("outline-globe")},
        // Tiers, notices and controls.
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("filled-circle-check")},
        {QStringLiteral("checkmark.seal.fill"), QStringLiteral("filled-rosette-discount-check")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("filled-alert-triangle")},
        {QStringLiteral("exclamationmark.octagon.fill"), QStringLiteral("filled-alert-octagon")},
        {QStringLiteral("chevron.up"), QStringLiteral("outline-chevron-up")},
        {QStringLiteral("chevron.down"), QStringLiteral("outline-chevron-down")},
        {QStringLiteral("info.circle"), QStringLiteral("outline-info-circle")},
        // The logo's stand-in when the logo image is missing.
        {QStringLiteral("internaldrive.fill"), QStringLiteral("filled-database")},
    };
    return entries;
}

// Compares exactly, case included, and returns an empty string for an unknown name; contains() and
// filePath() both rely on that.
QString fileName(const QString &name) {
    for (const auto &[symbol, file] : table()) {
        if (symbol == name)
            return file;
    }
    return {};
}

} // namespace

QStringList Symbols::names() {
    QStringList result;
    for (const auto &entry : table())
        result << entry.first;
    return result;
}

// Tells only whether the table has the name, not whether its file can be loaded.
bool Symbols::contains(const QString &name) {
    return !fileName(name).isEmpty();
}

QString Symbols::filePath(const QString &name) {
    const QString file = fileName(name);
    if (file.isEmpty())
        return {};
    // With the default root, "trash" becomes ":/sweepwell/icons/outline-trash.svg".
    return ResourceBundle::filePath(QStringLiteral("icons/") + file + QStringLiteral(".svg"));
}

QIcon Symbols::icon(const QString &name, const QColor &color) {
    // QIcon takes ownership of the engine. The name is not checked here; an unknown one shows up
    // as an empty drawing when the icon is painted.
    return QIcon(new SymbolIconEngine(name, color));
}

QPixmap Symbols::pixmap(const QString &name, const QColor &color, qreal size,
                        qreal devicePixelRatio) {
    const QString path = filePath(name);
    if (path.isEmpty() || size <= 0)
        return {};
    QSvgRenderer renderer(path);
    // Reached when the file is missing or is not a readable SVG, for example under a replaced
    // root.
    if (!renderer.isValid())
        return {};

    // Rounded up so that no part of the drawing is cut off: size 13 at ratio 1.5 is 19.5, which
    // needs 20 pixels.
    const int pixels = static_cast<int>(std::ceil(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and leftover alpha would be coloured in as if it
    // belonged to the symbol.
    image.fill(Qt::transparent);
    {
        // The enclosing block ends the painter before the image is moved into the pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size * devicePixelRatio, size * devicePixelRatio));
        // Keep the drawing's coverage, replace its colour: the icons are drawn
        // in "currentColor", which has no meaning outside a browser.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        // The fill is weighted by the alpha already there: a half-covered edge pixel gets half the
        // colour's alpha, and empty pixels stay empty.
        painter.fillRect(image.rect(), color);
    }
    QPixmap result = QPixmap::fromImage(std::move(image));
    // Set last, because the drawing above works in pixels; from here on the pixmap measures itself
    // in points.
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}
