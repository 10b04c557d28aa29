// Renders the logo's SVG source into the program's icons:
//   sweepwell_render_logo <source.svg> <target.png> <side in pixels>
//   sweepwell_render_logo <source.svg> <target.icns> <largest side>
// A .png target is one square image. An .icns target is the Mac icon file:
// every standard size up to the largest side, each stored as PNG data.
// scripts/render-logo makes the committed resources/AppIcon.png with it; the
// build makes the desktop icons and the Mac bundle's icon with it.

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <QTextStream>

#include <array>

namespace {

struct IcnsEntry {
    const char *type;
    int side;
};

// The element types of an .icns file that hold PNG data, with their sides in
// pixels (the @2x types hold the doubled side of the size they sharpen).
constexpr std::array<IcnsEntry, 10> icnsEntries{{
    {"icp4", 16},
    {"icp5", 32},
    {"ic11", 32},
    {"ic12", 64},
    {"ic07", 128},
    {"ic13", 256},
    {"ic08", 256},
    {"ic14", 512},
    {"ic09", 512},
    {"ic10", 1024},
}};

QImage render(QSvgRenderer &renderer, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    return image;
}

QByteArray pngData(const QImage &image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

void appendBigEndian(QByteArray &out, quint32 value) {
    const quint32 big = qToBigEndian(value);
    out.append(reinterpret_cast<const char *>(&big), sizeof big);
}

// The .icns container: "icns", the file's length, then per element its type,
// its length including this 8-byte header, and its data.
QByteArray icnsData(QSvgRenderer &renderer, int largestSide) {
    QByteArray elements;
    for (const IcnsEntry &entry : icnsEntries) {
        if (entry.side > largestSide)
            continue;
        const QByteArray png = pngData(render(renderer, entry.side));
        elements.append(entry.type, 4);
        appendBigEndian(elements, quint32(png.size() + 8));
        elements.append(png);
    }
    QByteArray file("icns");
    appendBigEndian(file, quint32(elements.size() + 8));
    return file + elements;
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    bool sizeOk = false;
    const int side = args.size() == 4 ? args.at(3).toInt(&sizeOk) : 0;
    if (!sizeOk || side <= 0) {
        err << "usage: sweepwell_render_logo <source.svg> <target.png|target.icns> <side>\n";
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        err << "cannot read " << args.at(1) << '\n';
        return 1;
    }
    const QString target = args.at(2);
    const bool icns = target.endsWith(QLatin1String(".icns"));
    if (icns && side < icnsEntries.front().side) {
        err << "an .icns file needs a side of at least " << icnsEntries.front().side << '\n';
        return 2;
    }
    bool written = false;
    if (icns) {
        QFile file(target);
        written = file.open(QIODevice::WriteOnly) && file.write(icnsData(renderer, side)) != -1 &&
                  file.flush();
    } else {
        written = render(renderer, side).save(target, "PNG");
    }
    if (!written) {
        err << "cannot write " << target << '\n';
        return 1;
    }
    return 0;
}
