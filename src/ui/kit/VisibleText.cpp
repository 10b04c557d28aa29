#include "ui/kit/VisibleText.h"

#include <QList>

namespace {

// Characters that are invisible or steer the layout of the text around them.
bool isFormatControl(char32_t c) {
    switch (c) {
    case 0x061C: // arabic letter mark
    case 0x180E: // mongolian vowel separator
    case 0x200B: // zero width space
    case 0x200C: // zero width non-joiner
    case 0x200D: // zero width joiner
    case 0x200E: // left-to-right mark
    case 0x200F: // right-to-left mark
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
    case 0x2060: // word joiner
    case 0xFEFF: // zero width no-break space
        return true;
    default:
        // Embeddings, overrides and isolates.
        return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
               (c >= 0xFFF9 && c <= 0xFFFB);
    }
}

QString codePoint(char32_t c) {
    return QStringLiteral("\u27E8U+") +
           QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           QStringLiteral("\u27E9");
}

} // namespace

QString VisibleText::of(const QString &text) {
    // The common case, a plain name, costs one pass and no copy.
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x0600 && isFormatControl(u)) ||
            c.isSurrogate()) {
            plain = false;
            break;
        }
    }
    if (plain)
        return text;

    QString shown;
    shown.reserve(text.size() + 16);
    const QList<uint> codes = text.toUcs4();
    for (const uint raw : codes) {
        const auto c = static_cast<char32_t>(raw);
        if (c < 0x20)
            shown += QChar(static_cast<char16_t>(0x2400 + c));
        else if (c == 0x7F)
            shown += QChar(static_cast<char16_t>(0x2421));
        else if ((c >= 0x80 && c <= 0x9F) || isFormatControl(c) || (c >= 0xD800 && c <= 0xDFFF))
            shown += codePoint(c);
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}
