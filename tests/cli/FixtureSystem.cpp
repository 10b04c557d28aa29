#include "FixtureSystem.h"

SystemTools fixtureSystemTools(const QString &root) {
    SystemTools tools;
    // The tools that read or change the system; du only measures.
    for (QString *tool : {&tools.pkexec, &tools.journalctl, &tools.aptGet, &tools.dnf,
                          &tools.pacman, &tools.snap, &tools.docker, &tools.flatpak})
        tool->prepend(root);
    tools.systemFolderPrefix = root;
    return tools;
}
