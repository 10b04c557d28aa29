#include "app/SweepwellApp.h"

int main(int argc, char *argv[]) {
    SweepwellApp app(argc, argv);
    return app.run();
}
