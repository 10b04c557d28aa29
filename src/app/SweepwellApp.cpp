#include "app/SweepwellApp.h"

#include "core/BuildInfo.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/SweepwellStyle.h"
#include "ui/kit/Theme.h"
#include "ui/MainWindow.h"

#include <QIcon>

SweepwellApp::SweepwellApp(int &argc, char **argv)
    : QApplication(argc, argv) {
    BuildInfo::nameApplication();
    setApplicationDisplayName(QStringLiteral("Sweepwell"));
    setDesktopFileName(BuildInfo::applicationId());
    // The style first: a new style resets the palette.
    SweepwellStyle::install();
    setPalette(Theme::applicationPalette());
    setWindowIcon(QIcon(AppLogoImage::defaultImagePath()));
}

int SweepwellApp::run() {
    // Before the first screen is built, so every screen gets the program's
    // fonts (or the system font, for the whole run, when they fail).
    FontRegistration::isRegistered();

    MainWindow window;
    window.show();
    // Come to the front at launch, also when another program was active.
    window.raise();
    window.activateWindow();
    return exec();
}
