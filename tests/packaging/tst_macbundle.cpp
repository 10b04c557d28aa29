// The Mac app bundle's own files, checked on every system: the Info.plist
// the build configures from packaging/macos, and the .icns icon the logo
// renderer writes for the bundle.

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <map>
#include <memory>
#include <string>

namespace {

// Freeing the root frees the whole tree. Nodes obtained from a dictionary belong to that tree, so
// they must not be freed on their own or used after the root is gone.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPointer = std::unique_ptr<std::remove_pointer_t<plist_t>, PlistFree>;

// Returns null both when the file cannot be opened and when it does not parse, because root starts
// as null and is set only by the parser.
PlistPointer readInfoPlist() {
    QFile file(QStringLiteral(SWEEPWELL_INFO_PLIST));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray xml = file.readAll();
    plist_t root = nullptr;
    plist_from_xml(xml.constData(), quint32(xml.size()), &root);
    return PlistPointer(root);
}

// A missing key and a value of another type both give "<missing>", so the comparison in the test
// fails with a readable text and no null pointer is used.
std::string stringValue(plist_t dictionary, const char *key) {
    const plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return "<missing>";
    uint64_t length = 0;
    // The characters still belong to the node, so they are copied into the returned string.
    const char *value = plist_get_string_ptr(node, &length);
    return std::string(value, length);
}

// Returns the renderer's own exit code, or -1 when it did not start, timed out or crashed. This
// lets a test tell a deliberate refusal from a crash.
int renderLogo(const QString &target, int side) {
    QProcess process;
    process.start(QStringLiteral(SWEEPWELL_RENDER_LOGO),
                  {QStringLiteral(SWEEPWELL_SOURCE_DIR "/resources/logo/AppIcon.svg"), target,
                   QString::number(side)});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// Renders the logo into an .icns file in `dir` and returns the file's bytes;
// empty when the renderer failed.
QByteArray renderedIcns(const QTemporaryDir &dir, int largestSide) {
    const QString path = dir.filePath(QStringLiteral("Sweepwell.icns"));
    QFile file(path);
    // The rendering has to come first, since it creates the file that open() then reads; when it
    // fails, the file is not opened.
    if (renderLogo(path, largestSide) != 0 || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The caller must make sure that four bytes are left at the offset, as nothing is checked here.
quint32 bigEndianAt(const QByteArray &data, qsizetype offset) {
    return qFromBigEndian<quint32>(data.constData() + offset);
}

} // namespace

TEST(InfoPlist, IsAPropertyListWithTheBundleKeys) {
    const PlistPointer root = readInfoPlist();
    ASSERT_TRUE(root) << "not a well-formed property list: " SWEEPWELL_INFO_PLIST;
    ASSERT_EQ(plist_get_node_type(root.get()), PLIST_DICT);

    const std::map<std::string, std::string> expected{
        {"CFBundleIdentifier", SWEEPWELL_APP_ID},
        {"CFBundleShortVersionString", SWEEPWELL_PROJECT_VERSION},
        {"CFBundleVersion", SWEEPWELL_PROJECT_VERSION},
        {"CFBundleName", "Sweepwell"},
        {"CFBundleExecutable", "Sweepwell"},
        {"CFBundlePackageType", "APPL"},
        {"CFBundleIconFile", "Sweepwell.icns"},
        {"LSApplicationCategoryType", "public.app-category.utilities"},
        {"LSMinimumSystemVersion", SWEEPWELL_MACOS_MINIMUM},
        {"NSHumanReadableCopyright", SWEEPWELL_COPYRIGHT},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(stringValue(root.get(), key.c_str()), value) << key;

    // Checked apart from the map above because stringValue() accepts only string nodes, and this
    // one is a boolean.
    const plist_t highResolution = plist_dict_get_item(root.get(), "NSHighResolutionCapable");
    ASSERT_TRUE(highResolution && plist_get_node_type(highResolution) == PLIST_BOOLEAN);
    uint8_t capable = 0;
    plist_get_bool_val(highResolution, &capable);
    EXPECT_TRUE(capable);
}

TEST(InfoPlist, LeavesNoPlaceholderUnfilled) {
    QFile file(QStringLiteral(SWEEPWELL_INFO_PLIST));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // CMake fills in placeholders written as @NAME@ or ${NAME}. The check is for a single @, so no
    // configured value may contain one either.
    EXPECT_FALSE(text.contains('@')) << text.toStdString();
    EXPECT_FALSE(text.contains("${")) << text.toStdString();
}

// Every standard element of a Mac icon, each a PNG of its element's side.
TEST(Icns, HoldsEveryStandardSizeAsPng) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray data = renderedIcns(dir, 1024);
    // The file starts with eight bytes, four letters and a big-endian length, which must exist
    // before they are read.
    ASSERT_GE(data.size(), 8);
    EXPECT_EQ(data.left(4), QByteArray("icns"));
    // The length covers the whole file, including these eight bytes.
    EXPECT_EQ(bigEndianAt(data, 4), quint32(data.size()));

    // Works as a checklist: each element found is struck off, so a second one of the same type is
    // reported as unexpected, and whatever remains at the end is missing.
    std::map<std::string, int> expectedSides{
        {"icp4", 16},  {"icp5", 32},  {"ic11", 32},  {"ic12", 64},  {"ic07", 128},
        {"ic13", 256}, {"ic08", 256}, {"ic14", 512}, {"ic09", 512}, {"ic10", 1024},
    };
    qsizetype offset = 8;
    // Each element has its own eight-byte header, so the loop goes on only while a full header
    // fits.
    while (offset + 8 <= data.size()) {
        const std::string type = data.mid(offset, 4).toStdString();
        const quint32 length = bigEndianAt(data, offset + 4);
        // The length includes the element's header. A smaller value would make length - 8 wrap
        // around, and a zero would keep the loop in place forever.
        ASSERT_GE(length, 8u) << type;
        ASSERT_LE(offset + qsizetype(length), data.size()) << type;
        // An element of length 108 at offset 8 holds 100 bytes of PNG from offset 16, and the next
        // element starts at 116.
        const QByteArray png = data.mid(offset + 8, length - 8);
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << type;
        const QImage image = QImage::fromData(png, "PNG");
        const auto side = expectedSides.find(type);
        if (side == expectedSides.end()) {
            ADD_FAILURE() << "unexpected or repeated element " << type;
        } else {
            EXPECT_EQ(image.size(), QSize(side->second, side->second)) << type;
            expectedSides.erase(side);
        }
        offset += length;
    }
    // One to seven stray bytes after the last element end the loop quietly and show up only here.
    EXPECT_EQ(offset, data.size());
    for (const auto &[type, side] : expectedSides)
        ADD_FAILURE() << "missing element " << type << " (" << side << " px)";
}

// A smaller largest side leaves out the larger elements; below the smallest
// element there is no icon to write.
TEST(Icns, LargestSideBoundsTheElements) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A limit of 32 is inclusive: the elements of 16 and 32 pixels stay, those of 64 and 1024 do
    // not.
    const QByteArray data = renderedIcns(dir, 32);
    ASSERT_FALSE(data.isEmpty());
    EXPECT_TRUE(data.contains("icp4"));
    EXPECT_TRUE(data.contains("ic11"));
    EXPECT_FALSE(data.contains("ic12"));
    EXPECT_FALSE(data.contains("ic10"));

    const QString tooSmall = dir.filePath(QStringLiteral("tiny.icns"));
    // The smallest element is 16 pixels, so 8 is refused with exit code 2 and no file may be left
    // behind.
    EXPECT_EQ(renderLogo(tooSmall, 8), 2);
    EXPECT_FALSE(QFile::exists(tooSmall));
}
