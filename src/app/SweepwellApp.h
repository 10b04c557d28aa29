#pragma once

#include <QApplication>

// The application entry: the Qt application object with the program's look,
// the font registration and the one window.
class SweepwellApp final : public QApplication {
    Q_OBJECT

public:
    SweepwellApp(int &argc, char **argv);

    // Registers the fonts, opens the window, brings it to the front and runs
    // until the user quits. Nothing is saved on quitting.
    int run();
};
