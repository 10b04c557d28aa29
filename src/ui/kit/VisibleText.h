#pragma once

#include <QString>

// Names from the file system shown as what they are. A name may hold control
// characters (a line break, a tab, an escape) or the invisible controls that
// steer the direction of text (a right-to-left override, U+202E, and its
// kin), which would break a line in two or show the name, and everything
// after it on the line, reversed. Every item name is drawn through
// `VisibleText::of`.
namespace VisibleText {

// `text` with every control character replaced by a visible stand-in: C0
// controls and DEL by their Unicode control pictures ("␊" for a line feed);
// C1 controls, direction controls, zero-width characters and the line and
// paragraph separators by "⟨U+XXXX⟩". Any other text is returned unchanged.
QString of(const QString &text);

} // namespace VisibleText
