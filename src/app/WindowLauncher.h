#pragma once

// Starts the window. The window is a program of its own, `sweepwell-window`
// (src/app/WindowMain.cpp), that this process replaces itself with (exec),
// rather than a library loaded into this process on demand. Both would keep
// the GUI libraries out of a command-line run; exec was chosen because the
// core is a static library: a loaded window library would carry a second
// copy of the core (its singletons, thread pools and registered Qt types)
// beside this executable's, whereas after exec only the window program's
// copy exists, and it is the same program as before the command line was
// added. Starting costs one more exec, a few milliseconds.
//
// The window program is looked for next to this executable (the build
// tree), then in the installed layout: SWEEPWELL_WINDOW_DIR, relative to
// this executable's folder (bin/../lib/<arch>/sweepwell by default).
namespace WindowLauncher {

// Replaces this process with the window program, passing `argv` on. Returns
// only when that fails, with the exit status after a message on standard
// error. Needs a QCoreApplication (for this executable's folder).
int exec(char **argv);

} // namespace WindowLauncher
