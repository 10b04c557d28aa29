#pragma once

#include <QString>

#include <cstdint>

// A generated home folder with the layout of the catalogue's locations (app
// caches, sandboxed containers, logs, temporary files, developer caches,
// Xcode data, device support, device backups, Photos caches, Docker disks,
// the Trash), built to stress a disk-usage scan: hundreds of thousands of
// small files, one folder with 150,000 entries, hard links inside one
// candidate and shared between two, sparse files, long and dangling symbolic
// links, names with spaces, quotes and bytes that are not UTF-8, empty
// folders and one folder nobody may read.
//
// The same seed always gives the same tree. It is kept between runs and
// only rebuilt when missing or made by an older layout.
class SyntheticHome final {
public:
    struct Stats {
        std::int64_t files = 0;
        std::int64_t folders = 0;
        std::int64_t hardLinks = 0;
        std::int64_t symlinks = 0;
        std::int64_t sparseFiles = 0;
        std::int64_t bytesWritten = 0;
    };

    // `base` holds the home ("home") and a stamp describing it.
    explicit SyntheticHome(QString base);

    QString home() const;
    // A second home with a Linux desktop's layout (the XDG cache with app,
    // thumbnail, browser and developer caches, the home Trash, a temporary
    // folder), scanned with the Linux catalogue.
    QString linuxHome() const;
    // The temporary folder inside the home, as TMPDIR would name it.
    QString temporaryFolder() const;
    // The folder that nobody may read.
    QString lockedFolder() const;

    // Whether a complete home of the current layout is there.
    bool isCurrent() const;
    // Removes whatever is there and builds the home afresh.
    Stats generate();
    // The stats recorded when the home was built.
    QString describe() const;

private:
    QString m_base;
};
