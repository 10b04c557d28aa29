/*
 * Turns a text style into a ready QFont, with the size taken from one of two tables: one for the
 * program's families, one for the system font. The overloads with `fontsRegistered` take the
 * registration answer as a parameter; the shorter ones fetch it and pass it on. Apart from the
 * monospaced case, every font is put together by one local helper that sets family, pixel size and
 * weight.
 */
#include "ui/kit/AppFont.h"

#include "ui/kit/FontRegistration.h"

#include <QFontDatabase>

namespace {

QFont family(const QString &name, int pixelSize, QFont::Weight weight) {
    QFont font(name);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// Keeps only the family name, so the size and weight of the desktop's font setting do not reach
// the result.
QString systemFamily() {
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

int AppFont::programSize(TextStyle style) {
    switch (style) {
    case TextStyle::LargeTitle:
        return 30;
    case TextStyle::Title:
        return 24;
    case TextStyle::Title2:
        return 19;
    case TextStyle::Title3:
        return 16;
    case TextStyle::Headline:
        return 14;
    case TextStyle::Subheadline:
        return 12;
    case TextStyle::Body:
        return 13;
    case TextStyle::Callout:
        return 12;
    case TextStyle::Footnote:
        return 11;
    case TextStyle::Caption:
        return 11;
    case TextStyle::Caption2:
        return 10;
    }
    // Reached only by a value outside the listed styles, which then gets the same size as Body.
    return 13;
}

int AppFont::systemSize(TextStyle style) {
    switch (style) {
    case TextStyle::LargeTitle:
        return 26;
    case TextStyle::Title:
        return 22;
    case TextStyle::Title2:
        return 17;
    case TextStyle::Title3:
        return 15;
    case TextStyle::Headline:
        return 13;
    case TextStyle::Subheadline:
        return 11;
    case TextStyle::Body:
        return 13;
    case TextStyle::Callout:
        return 12;
    case TextStyle::Footnote:
        return 10;
    case TextStyle::Caption:
        return 10;
    case TextStyle::Caption2:
        return 10;
    }
    return 13;
}

QFont::Weight AppFont::systemWeight(TextStyle style) {
    return style == TextStyle::Headline ? QFont::Bold : QFont::Normal;
}

QFont AppFont::appDisplay(TextStyle style, QFont::Weight weight) {
    return appDisplay(style, weight, FontRegistration::isRegistered());
}

QFont AppFont::appDisplay(TextStyle style, QFont::Weight weight, bool fontsRegistered) {
    return displayAtSize(programSize(style), weight, fontsRegistered);
}

QFont AppFont::displayAtSize(int pixelSize, QFont::Weight weight, bool fontsRegistered) {
    // No system font here has a rounded design; the plain one stands in.
    return family(fontsRegistered ? FontRegistration::displayFamily : systemFamily(), pixelSize,
                  weight);
}

QFont AppFont::appBody(TextStyle style, QFont::Weight weight) {
    return appBody(style, weight, FontRegistration::isRegistered());
}

// The fallback changes the size as well as the family: Title2 is 19 pixels in the program's body
// font but 17 in the system font, whereas appDisplay() keeps 19 either way.
QFont AppFont::appBody(TextStyle style, QFont::Weight weight, bool fontsRegistered) {
    if (fontsRegistered)
        return family(FontRegistration::bodyFamily, programSize(style), weight);
    return system(style, weight);
}

QFont AppFont::system(TextStyle style) {
    return system(style, systemWeight(style));
}

QFont AppFont::system(TextStyle style, QFont::Weight weight) {
    return family(systemFamily(), systemSize(style), weight);
}

QFont AppFont::systemAtSize(int pixelSize, QFont::Weight weight) {
    return family(systemFamily(), pixelSize, weight);
}

// Keeps the weight of the system's fixed-pitch font, so systemWeight() plays no part, even for
// Headline. The style hint steers font matching towards a monospaced face if that family cannot be
// found.
QFont AppFont::systemMonospaced(TextStyle style) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(systemSize(style));
    font.setStyleHint(QFont::Monospace);
    return font;
}
