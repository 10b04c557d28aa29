// A preferences file that is corrupt, of the wrong shape or unreadable: the
// terms count as not accepted, so the terms gate is shown, and nothing fails.
#include "core/state/AppState.h"
#include "core/state/Legal.h"

#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <variant>

namespace {

// Where the program keeps its preferences under the temporary home. Asked
// before the file is written: QSettings keeps what it has read of a file
// while the file's size and time stay the same, so a look at the file after
// writing it would hide a change of its permissions.
QString preferencesFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Sweepwell"),
                     QStringLiteral("Sweepwell"))
        .fileName();
}

void write(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool showsTheTermsGate() {
    const AppState state;
    return std::holds_alternative<Phases::TermsGate>(state.phase());
}

} // namespace

TEST(PreferenceFaults, ACorruptPreferencesFileShowsTheTermsGate) {
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131 + 7) % 256);
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"binary garbage", binary},
        {"bytes that are not UTF-8", QByteArrayLiteral("\xff\xfe[General\xc0]\nAccepted\xffTerms")},
        {"a broken stored value",
         QByteArrayLiteral("[General]\nAcceptedTermsVersion=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x5"
                           "garbage)\n")},
        {"a stored value cut short",
         QByteArrayLiteral("[General]\nAcceptedTermsVersion=@Variant(")},
        {"a list where the version should be",
         QByteArrayLiteral("[General]\nAcceptedTermsVersion=1.3, 1.3\n")},
        {"bytes where the version should be",
         QByteArrayLiteral("[General]\nAcceptedTermsVersion=@ByteArray(1.3)\n")},
        {"a number where the version should be",
         QByteArrayLiteral("[General]\nAcceptedTermsVersion=@Variant(\\0\\0\\0\\x6?\\xf4\\xcc\\xcc"
                           "\\xcc\\xcc\\xcc\\xcd)\n")},
        {"two megabytes on one line", QByteArray(2 * 1024 * 1024, 'A')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const TempHome home;
        const QString file = preferencesFile();
        write(file, c.bytes);
        EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
        EXPECT_TRUE(showsTheTermsGate());

        // Accepting afterwards is remembered.
        Legal::recordAcceptance();
        EXPECT_TRUE(Legal::hasAcceptedCurrentTerms()) << contents(file).left(200).toStdString();
    }
}

TEST(PreferenceFaults, APreferencesFileThatCannotBeReadShowsTheTermsGate) {
    {
        SCOPED_TRACE("a folder in the file's place");
        const TempHome home;
        const QString file = preferencesFile();
        ASSERT_TRUE(QDir().mkpath(file));
        EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
        EXPECT_TRUE(showsTheTermsGate());
        Legal::recordAcceptance();
        EXPECT_TRUE(QFileInfo(file).isDir()) << "the folder is left alone";
    }
    if (!TreeBuilder::permissionsEnforced())
        GTEST_SKIP() << "running with the capability to override permissions";
    {
        SCOPED_TRACE("a file that may not be read");
        const TempHome home;
        const QString file = preferencesFile();
        write(file, QByteArrayLiteral("[General]\nAcceptedTermsVersion=") +
                        Legal::currentTermsVersion.toUtf8() + '\n');
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
        EXPECT_FALSE(Legal::hasAcceptedCurrentTerms());
        EXPECT_TRUE(showsTheTermsGate());
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}
