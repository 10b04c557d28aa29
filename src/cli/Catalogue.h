#pragma once

#include "core/model/CleanupCategory.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The categories of one command-line run: the program's whole catalogue,
// built as the window builds it, and owned for the run.
class Catalogue final {
public:
    Catalogue();
    ~Catalogue();
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    const QList<CleanupCategory *> &all() const { return m_list; }

    // The categories with the given ids, in catalogue order, each once; all
    // of them for no ids. An unknown id is reported on standard error
    // (prefixed with `command`) and gives nothing.
    std::optional<QList<CleanupCategory *>> pick(const QStringList &ids,
                                                 const QString &command) const;

    // Runs the scan of `categories` exactly as the window does (the
    // Scanner, one category at a time), showing "(n/total) Checking …" on
    // standard error while it is a terminal. Returns when every category's
    // items are stored.
    static void scan(const QList<CleanupCategory *> &categories);

private:
    std::vector<std::unique_ptr<CleanupCategory>> m_owned;
    QList<CleanupCategory *> m_list;
};
