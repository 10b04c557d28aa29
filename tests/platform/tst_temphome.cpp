#include "support/TempHome.h"

#include "RawFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A test's temporary home goes away whole, whatever the test left in it
// (names that are not UTF-8, locked folders, a tree deeper than a path can
// name), and what a link in it points at is left alone.
TEST(TempHome, LeavesNothingBehindAndNothingOutsideChanged) {
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QByteArray precious = QFile::encodeName(outside.path()) + "/precious";
    RawFiles::write(precious, "keep");

    QString folder;
    {
        TempHome home;
        folder = home.folder();
        ASSERT_TRUE(home.path().startsWith(folder + QLatin1Char('/')));
        const QByteArray h = QFile::encodeName(home.path());
        RawFiles::write(h + "/bad\xff", "x");
        RawFiles::write(h + "/\xc3(latin1", "x");
        for (const auto &[name, mode] : {std::pair{"/locked", 0500}, {"/unreadable", 0}}) {
            const QByteArray locked = h + name;
            ASSERT_EQ(::mkdir(locked.constData(), 0700), 0);
            RawFiles::write(locked + "/inside", "x");
            ASSERT_EQ(::chmod(locked.constData(), mode), 0);
        }
        const QByteArray link = h + "/link-out";
        ASSERT_EQ(::symlink(QFile::encodeName(outside.path()).constData(), link.constData()), 0);
        // 500 levels: a path of over 5,000 bytes, more than PATH_MAX.
        int parent = ::open(h.constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
        ASSERT_GE(parent, 0);
        for (int level = 0; level < 500; ++level) {
            ASSERT_EQ(::mkdirat(parent, "deep-level", 0700), 0) << level;
            const int child = ::openat(parent, "deep-level", O_DIRECTORY | O_RDONLY | O_CLOEXEC);
            ::close(parent);
            ASSERT_GE(child, 0) << level;
            parent = child;
        }
        const int file = ::openat(parent, "bottom", O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        EXPECT_GE(file, 0);
        ::close(file);
        ::close(parent);
    }
    EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    EXPECT_EQ(RawFiles::read(precious), QByteArray("keep"));
}
