// What a Linux desktop reads about the program, as the build made it: the
// desktop entry, the AppStream metainfo, the hicolor icons and the Debian
// changelog all name the same id, program, version and screenshots.
// (desktop-file-validate, appstreamcli and lintian check the formats
// themselves in scripts/check-package.)

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The desktop entry, the metainfo and the icons are all looked up under this id, so a file built
// under another name counts as missing.
const QString appId = QStringLiteral(SWEEPWELL_APP_ID);
const QString dataDir = QStringLiteral(SWEEPWELL_DATA_DIR);

// An unreadable file gives empty bytes, the same as an empty one; callers notice through their own
// checks of the content.
QByteArray readAll(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the [Desktop Entry] group.
QMap<QString, QString> desktopEntry() {
    QMap<QString, QString> keys;
    bool inGroup = false;
    const QString text =
        QString::fromUtf8(readAll(dataDir + u'/' + appId + QStringLiteral(".desktop")));
    for (const QString &line : text.split(u'\n')) {
        // Every group header switches the flag, so keys of later groups, such as desktop actions
        // with their own Name and Exec, cannot overwrite those of the main group. Only the first
        // equals sign splits a line: "Exec=a b=c" gives the key "Exec" and the value "a b=c".
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (inGroup && !line.startsWith(u'#') && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    }
    return keys;
}

// The single strings keep the last matching element read, while the two lists keep the order of
// the document.
struct Metainfo {
    QString id;
    QString launchable;
    QString binary;
    QString contentRating;
    QStringList releases;
    QStringList screenshots;
    QString error;
};

// Walks the XML once and picks elements by name at any depth. After a parse error the fields hold
// whatever was read up to that point, so callers must look at error first.
Metainfo readMetainfo() {
    Metainfo info;
    QXmlStreamReader xml(readAll(dataDir + u'/' + appId + QStringLiteral(".metainfo.xml")));
    // The reader also reports its end after an error, so malformed XML stops the loop.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // This is a view into the reader, and readElementText() moves the reader on. The else-if
        // chain keeps the name from being read again after that.
        const auto name = xml.name();
        if (name == QLatin1String("id"))
            info.id = xml.readElementText();
        else if (name == QLatin1String("launchable"))
            info.launchable = xml.readElementText();
        else if (name == QLatin1String("binary"))
            info.binary = xml.readElementText();
        else if (name == QLatin1String("content_rating"))
            info.contentRating = xml.attributes().value(QLatin1String("type")).toString();
        else if (name == QLatin1String("release"))
            info.releases << xml.attributes().value(QLatin1String("version")).toString();
        else if (name == QLatin1String("image"))
            info.screenshots << xml.readElementText();
    }
    if (xml.hasError())
        info.error = xml.errorString();
    return info;
}

} // namespace

TEST(DesktopEntry, StartsTheProgramUnderTheApplicationIdsIcon) {
    const QMap<QString, QString> entry = desktopEntry();
    // A missing file leaves the map empty. Stopping here gives one clear message instead of a
    // failure for each key.
    ASSERT_FALSE(entry.isEmpty()) << "no desktop entry named " << appId.toStdString();
    EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral(SWEEPWELL_PROGRAM_NAME));
    // A bare name without folder or extension, which desktops look up in the icon theme; the
    // HicolorIcons test checks the files it leads to.
    EXPECT_EQ(entry.value(QStringLiteral("Icon")), appId);
    // Matches the X11 windows, which Qt names after the program.
    EXPECT_EQ(entry.value(QStringLiteral("StartupWMClass")),
              QStringLiteral(SWEEPWELL_PROGRAM_NAME));
    EXPECT_EQ(entry.value(QStringLiteral("Name")), QStringLiteral("Sweepwell"));
}

TEST(Metainfo, NamesTheSameProgramVersionAndScreenshots) {
    const Metainfo info = readMetainfo();
    ASSERT_TRUE(info.error.isEmpty()) << info.error.toStdString();
    EXPECT_EQ(info.id, appId);
    EXPECT_EQ(info.launchable, appId + QStringLiteral(".desktop"));
    EXPECT_EQ(info.binary, QStringLiteral(SWEEPWELL_PROGRAM_NAME));
    EXPECT_EQ(info.contentRating, QStringLiteral("oars-1.1"));
    ASSERT_FALSE(info.releases.isEmpty());
    // Only the first release is compared, so a new one has to be added at the top of the list.
    EXPECT_EQ(info.releases.first(), QStringLiteral(SWEEPWELL_PROJECT_VERSION))
        << "the newest release in the metainfo is not the project's version";

    // Each screenshot is published from docs/screenshots, so it must be there.
    ASSERT_FALSE(info.screenshots.isEmpty());
    // Only the last part of the path is looked up: an address ending in /a/main.png needs
    // docs/screenshots/main.png.
    for (const QString &address : info.screenshots) {
        const QUrl url(address);
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << address.toStdString();
        EXPECT_TRUE(QFile::exists(QStringLiteral(SWEEPWELL_SOURCE_DIR "/docs/screenshots/") +
                                  url.fileName()))
            << address.toStdString();
    }
}

TEST(HicolorIcons, EachSizeFolderHoldsTheLogoAtThatSize) {
    const QDir hicolor(dataDir + QStringLiteral("/icons/hicolor"));
    const QStringList sizes = hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // These sizes are required. Further folders are allowed, but the next loop checks their icons
    // too.
    for (const int side : {16, 24, 32, 48, 64, 128, 256, 512})
        EXPECT_TRUE(sizes.contains(QStringLiteral("%1x%1").arg(side))) << side;
    for (const QString &size : sizes) {
        const QImage icon(
            hicolor.filePath(size + QStringLiteral("/apps/") + appId + QStringLiteral(".png")));
        // The folder name gives the expected side: "48x48" is cut at the x to 48, so the icon must
        // be 48 by 48 and its pixel at 24, 24 must be visible. An icon that cannot be loaded has
        // size 0 by 0 and fails the comparison.
        const int side = size.section(u'x', 0, 0).toInt();
        EXPECT_EQ(icon.size(), QSize(side, side)) << size.toStdString();
        EXPECT_NE(icon.pixelColor(side / 2, side / 2).alpha(), 0)
            << "the middle of the " << size.toStdString() << " icon is transparent";
    }
}

TEST(DebianChangelog, NewestEntryIsTheProjectVersion) {
    const QByteArray changelog =
        readAll(QStringLiteral(SWEEPWELL_SOURCE_DIR "/packaging/debian/changelog"));
    // The newest entry must begin at the first byte. The closing bracket and space belong to the
    // match, so for version 2.3.4 an entry "2.3.4-1" or "2.3.40" does not pass.
    EXPECT_TRUE(changelog.startsWith("sweepwell (" SWEEPWELL_PROJECT_VERSION ") "))
        << changelog.left(80).toStdString();
}
