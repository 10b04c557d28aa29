#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <iterator>
#include <random>

// A random tree of folders, files and symbolic links for the path-safety
// property test, built from one seed. It is made inside `home` (the
// temporary home the checks see) and `outside` (a folder beyond every root).
// Links lead to other entries (absolutely and relatively), to "/", to the
// protected folders of the home, outside every root, to themselves and to
// each other in loops, nowhere at all, and (on file systems that take any
// bytes) through names that are not valid UTF-8. Some roots, and sometimes
// the home Trash folder, are links themselves.
class RandomTree final {
public:
    RandomTree(quint64 seed, QString home, QString outside, const QString &homeTrash);
    // Removes the entries whose names a QString cannot hold, which the
    // temporary folders' own clean-up cannot reach.
    ~RandomTree();
    RandomTree(const RandomTree &) = delete;
    RandomTree &operator=(const RandomTree &) = delete;

    const QStringList &roots() const { return m_roots; }
    // `count` random paths through the tree as a caller would give them:
    // entries, roots and walks from them through links, "." and "..", names
    // that do not exist and trailing separators.
    QStringList candidates(int count);
    // Every folder, file and link made, one per line, for failure messages.
    QString describe() const { return m_log.join(QLatin1Char('\n')); }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(m_random); }
    template <typename List>
    auto pick(const List &list) {
        return list[below(static_cast<int>(std::size(list)))];
    }

    void makeRoots();
    void makeEntry();
    QString freshPath(const QString &folder);
    void folder(const QString &path);
    void file(const QString &path);
    void link(const QByteArray &path, const QByteArray &target);
    QByteArray linkTarget(const QString &path);

    std::mt19937_64 m_random;
    QString m_home;
    QString m_outside;
    QStringList m_roots;
    QString m_trash;
    QStringList m_folders;
    QStringList m_entries;
    QStringList m_names;
    QStringList m_log;
    QList<QByteArray> m_rawNamed;
    int m_counter = 0;
};
