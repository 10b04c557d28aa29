#include "support/TempHome.h"

#include "platform/fs/TreeRemover.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

TempHome::TempHome() {
    m_path = QFileInfo(m_dir.path()).canonicalFilePath() + QStringLiteral("/home");
    QDir().mkpath(m_path);
    QDir().mkpath(m_path + QStringLiteral("/tmp"));

    const std::map<QByteArray, QString> variables{
        {"HOME", m_path},
        {"TMPDIR", m_path + QStringLiteral("/tmp")},
        {"XDG_DATA_HOME", QString()},
        {"XDG_STATE_HOME", QString()},
        {"XDG_CONFIG_HOME", QString()},
        {"XDG_CACHE_HOME", QString()},
    };
    for (const auto &[name, value] : variables) {
        m_saved[name] = qEnvironmentVariableIsSet(name.constData())
                            ? std::optional<QByteArray>(qgetenv(name.constData()))
                            : std::nullopt;
        if (value.isEmpty())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value.toLocal8Bit());
    }
    // QSettings remembers its folders from the first use in a process.
    const QString config = m_path + QStringLiteral("/.config");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
}

TempHome::~TempHome() {
    for (const auto &[name, value] : m_saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
    // Tests leave names that are not UTF-8, folders they locked and trees
    // deeper than a path can name, which QTemporaryDir cannot remove: the
    // program's own remover empties the folder first, by raw name and
    // relative to open folders, opening up this user's locked ones.
    TreeRemover().removeChildren(m_dir.path());
}

QString TempHome::operator/(const QString &relative) const {
    return m_path + QLatin1Char('/') + relative;
}
