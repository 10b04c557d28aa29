#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fixed tree of folders and symbolic links in a temporary folder, in which
// the normaliser's fuzz check takes relative path texts. Its links lead to
// "/", to the home and its protected folders, up with "..", round loops,
// outside the allowed root, nowhere, and through a name that is not valid
// UTF-8. Made once per process, removed when the process ends; read only
// afterwards.
class PathSandbox final {
public:
    static const PathSandbox &instance();

    const QString &path() const { return m_path; }
    // The roots the check judges paths against: the sandbox's "root" folder
    // and the home's caches folder.
    const QStringList &roots() const { return m_roots; }

    // Removes the entry whose name a QString cannot hold, which the
    // temporary folder's own clean-up cannot reach.
    ~PathSandbox();
    PathSandbox(const PathSandbox &) = delete;
    PathSandbox &operator=(const PathSandbox &) = delete;

private:
    PathSandbox();

    QTemporaryDir m_dir;
    QString m_path;
    QStringList m_roots;
    QByteArray m_rawNamed;
};
