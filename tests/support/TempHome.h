#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <optional>

// A throw-away home folder for one test. While it lives, HOME, TMPDIR and
// the XDG folders point inside it and preferences are stored there, so a
// test never touches the real home, Trash, preferences or log. Restores the
// previous environment when it goes away.
class TempHome final {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    // The home folder, without a trailing separator (symbolic links resolved,
    // so it is also what the program reports as H).
    const QString &path() const { return m_path; }
    // path() + "/" + relative.
    QString operator/(const QString &relative) const;
    // The temporary folder that holds the home; gone with the TempHome,
    // whatever the test left in it.
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::map<QByteArray, std::optional<QByteArray>> m_saved;
};
