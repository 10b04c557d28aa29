#include "ui/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Sweepwell"));
    QApplication::setApplicationName(QStringLiteral("Sweepwell"));

    MainWindow window;
    window.show();
    window.raise();
    window.activateWindow();
    return app.exec();
}
