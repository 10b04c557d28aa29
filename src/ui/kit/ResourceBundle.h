#pragma once

#include <QString>

// Where the program's own files (fonts, symbols, logo) are looked up.
//
// They are compiled into the program with the Qt resource system under
// ":/sweepwell", so the shipped program cannot lose them. Tests point the
// bundle at a folder of their own (for example one with a font or the logo
// missing) to exercise the fallbacks; nothing else changes the root.
//
// Interface thread only.
namespace ResourceBundle {

// ":/sweepwell" unless a test replaced it.
QString root();
// root() + "/" + relativePath.
QString filePath(const QString &relativePath);

// Tests only: looks files up under `folder` instead; an empty text restores
// the compiled-in bundle.
void setRootForTesting(const QString &folder);

} // namespace ResourceBundle
