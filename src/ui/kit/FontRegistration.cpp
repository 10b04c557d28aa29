#include "ui/kit/FontRegistration.h"

#include "ui/kit/ResourceBundle.h"

#include <QFile>
#include <QFontDatabase>

QStringList FontRegistration::requiredFiles() {
    QStringList files;
    for (const QString &family :
         {QStringLiteral("BricolageGrotesque"), QStringLiteral("HankenGrotesk")}) {
        for (const QString &weight : {QStringLiteral("Regular"), QStringLiteral("Medium"),
                                      QStringLiteral("SemiBold"), QStringLiteral("Bold")}) {
            files << QStringLiteral("fonts/") + family + QLatin1Char('-') + weight +
                         QStringLiteral(".ttf");
        }
    }
    return files;
}

bool FontRegistration::registerFrom(const QString &root) {
    bool all = true;
    for (const QString &file : requiredFiles()) {
        const QString path = root + QLatin1Char('/') + file;
        // Registering a file a second time is harmless: the database hands
        // out another id for the same faces, so it counts as success too.
        if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0)
            all = false;
    }
    return all;
}

bool FontRegistration::isRegistered() {
    // A function-local static is initialised exactly once, also when two
    // threads arrive at the same time.
    static const bool registered = registerFrom(ResourceBundle::root());
    return registered;
}
