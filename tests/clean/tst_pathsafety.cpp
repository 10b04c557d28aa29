/*
 * Hands paths and allowed roots to the deletion check and compares its verdicts, for both
 * flavours. The fixture first lays out a real tree, since the verdict depends on where links on
 * disk lead: cache folders in a throwaway home, a second folder outside it, and links that go
 * inside, outside, nowhere, in a circle and to the root directory. Tables of cases with
 * placeholders pass through expand and check, while the tests that move the home or ask about
 * Trash folders call the functions directly.
 */
#include "core/clean/PathSafety.h"

#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "PlatformScope.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both flavours judge paths the same way; only their home Trash differs.
enum class Flavour { Mac, Linux };

std::unique_ptr<Platform> make(Flavour flavour) {
    if (flavour == Flavour::Mac)
        return std::make_unique<MacPlatform>();
    return std::make_unique<LinuxPlatform>();
}

std::string flavourName(const testing::TestParamInfo<Flavour> &info) {
    return info.param == Flavour::Mac ? "Mac" : "Linux";
}

// A case of the table: "{H}" stands for the home folder, "{OUT}" for a
// folder outside every root, "{T}" for the flavour's home Trash folder.
struct Case {
    // Printed when the verdict is wrong, to tell which row of the table failed.
    const char *what;
    QString path;
    QStringList roots;
    bool safe;
};

class PathSafetyTest : public testing::TestWithParam<Flavour> {
protected:
    // The outside folder is taken in canonical form because a temporary folder may itself lie
    // behind a link, as on macOS; link targets and {OUT} then share one spelling. CachesOld exists
    // because its name starts with the text of Caches, so a plain prefix comparison would take it
    // for the root's content.
    PathSafetyTest()
        : platform(make(GetParam()))
        , tree(home.path())
        , outside(QFileInfo(outsideDir.path()).canonicalFilePath()) {
        tree.dir(QStringLiteral("Library/Caches/SomeApp"));
        tree.dir(QStringLiteral("Library/CachesOld/x"));
        tree.dir(QStringLiteral("Library/Preferences"));
        TreeBuilder outsideTree(outside);
        outsideTree.file(QStringLiteral("file"), 10);
        outsideTree.dir(QStringLiteral("dir"));
        tree.symlink(QStringLiteral("Library/Caches/LinkOut"), outside + QStringLiteral("/file"));
        tree.symlink(QStringLiteral("Library/Caches/LinkOutDir"), outside + QStringLiteral("/dir"));
        tree.symlink(QStringLiteral("Library/Caches/Dangling"), outside + QStringLiteral("/gone"));
        // The target is relative and resolves from the folder holding the link, so this leads to
        // Library/Caches/SomeApp and stays inside the root.
        tree.symlink(QStringLiteral("Library/Caches/LinkIn"), QStringLiteral("SomeApp"));
        tree.symlink(QStringLiteral("LinkedCaches"), home / QStringLiteral("Library/Caches"));
        // LoopA leads to LoopB and back, so following either one reaches no real item.
        tree.symlink(QStringLiteral("Library/Caches/LoopA"), QStringLiteral("LoopB"));
        tree.symlink(QStringLiteral("Library/Caches/LoopB"), QStringLiteral("LoopA"));
        tree.symlink(QStringLiteral("Library/Caches/RootLink"), QStringLiteral("/"));
    }

    // The Trash folder is asked of the current platform at the time of the call, so the same table
    // gives each flavour its own path.
    QString expand(QString text) const {
        text.replace(QStringLiteral("{H}"), home.path());
        text.replace(QStringLiteral("{OUT}"), outside);
        text.replace(QStringLiteral("{T}"), Platform::current().homeTrashDirectory());
        return text;
    }

    QStringList expand(const QStringList &texts) const {
        QStringList result;
        for (const QString &text : texts)
            result.append(expand(text));
        return result;
    }

    // One wrong verdict does not stop the loop, and the message shows the expanded path and roots,
    // which the table itself does not contain.
    void check(const QList<Case> &cases) const {
        for (const Case &c : cases) {
            const QString path = expand(c.path);
            const QStringList roots = expand(c.roots);
            EXPECT_EQ(PathSafety::isSafeToDelete(path, roots), c.safe)
                << c.what << "\n  path: " << path.toStdString()
                << "\n  roots: " << roots.join(QStringLiteral(", ")).toStdString();
        }
    }

    // The order matters: the tree is built from home's path and the outside path from outsideDir.
    // QTemporaryDir removes its folder when destroyed, so it has to live as long as the test.
    TempHome home;
    PlatformScope platform;
    TreeBuilder tree;
    QTemporaryDir outsideDir;
    QString outside;
};

// Still a template and no usable path; it has to pass through expand, which check does.
const QString caches = QStringLiteral("{H}/Library/Caches");

} // namespace

TEST_P(PathSafetyTest, JudgesPathsAgainstTheAllowedRoots) {
    // An item must lie strictly beneath a root, compared by whole path components after . and ..
    // are resolved. Gone/../../Preferences in Caches loses Gone, then Caches, and ends at
    // {H}/Library/Preferences, outside the root. One admitting root is enough: Caches equals the
    // first root and is refused there, but lies beneath {H}/Library, the second, and is admitted.
    check({
        {"an item inside the root", QStringLiteral("{H}/Library/Caches/SomeApp"), {caches}, true},
        {"an item that names nothing yet",
         QStringLiteral("{H}/Library/Caches/Gone/deeper"),
         {caches},
         true},
        {"the root itself", caches, {caches}, false},
        {"the root with a trailing separator",
         QStringLiteral("{H}/Library/Caches/"),
         {caches},
         false},
        {"the root spelled with . and doubled separators",
         QStringLiteral("{H}//Library/./Caches//"),
         {caches},
         false},
        {"a .. escape to a sibling",
         QStringLiteral("{H}/Library/Caches/../Preferences"),
         {caches},
         false},
        {"a .. escape through something that names nothing",
         QStringLiteral("{H}/Library/Caches/Gone/../../Preferences"),
         {caches},
         false},
        {"a .. that stays inside",
         QStringLiteral("{H}/Library/Caches/SomeApp/../SomeApp"),
         {caches},
         true},
        {"a root with a trailing separator",
         QStringLiteral("{H}/Library/Caches/SomeApp"),
         {QStringLiteral("{H}/Library/Caches/")},
         true},
        {"a root with doubled separators and .",
         QStringLiteral("{H}/Library/Caches/SomeApp"),
         {QStringLiteral("{H}//Library/./Caches//")},
         true},
        {"an item with doubled separators and .",
         QStringLiteral("{H}/Library//Caches/./SomeApp/"),
         {caches},
         true},
        {"a sibling whose name shares the root's prefix",
         QStringLiteral("{H}/Library/CachesOld/x"),
         {caches},
         false},
        {"the sibling itself", QStringLiteral("{H}/Library/CachesOld"), {caches}, false},
        {"no allowed roots", QStringLiteral("{H}/Library/Caches/SomeApp"), {}, false},
        {"a later root admits what an earlier one refuses as its root",
         caches,
         {caches, QStringLiteral("{H}/Library")},
         true},
        {"a later root admits what an earlier one does not contain",
         QStringLiteral("{H}/Library/Preferences"),
         {caches, QStringLiteral("{H}/Library")},
         true},
    });
}

TEST_P(PathSafetyTest, JudgesWhereSymbolicLinksLead) {
    // Both the item and the root are judged by where they lead. LinkedCaches/SomeApp resolves to
    // {H}/Library/Caches/SomeApp and is admitted beneath Caches, whereas LinkedCaches alone
    // resolves to the root itself and is refused. The root directory is refused as a root however
    // it is spelled, since it contains every absolute path and would admit them all.
    check({
        {"a link inside the root pointing at a file outside every root",
         QStringLiteral("{H}/Library/Caches/LinkOut"),
         {caches},
         false},
        {"a link inside the root pointing at a folder outside",
         QStringLiteral("{H}/Library/Caches/LinkOutDir"),
         {caches},
         false},
        {"an item beneath a link that leads outside",
         QStringLiteral("{H}/Library/Caches/LinkOutDir/x"),
         {caches},
         false},
        {"a dangling link leading outside",
         QStringLiteral("{H}/Library/Caches/Dangling"),
         {caches},
         false},
        {"a link to the root directory",
         QStringLiteral("{H}/Library/Caches/RootLink"),
         {caches},
         false},
        {"a link that stays inside the root",
         QStringLiteral("{H}/Library/Caches/LinkIn"),
         {caches},
         true},
        // Read as text, this would be {H}/Library/Caches/x; the removal would
        // reach {OUT}/x.
        {"a .. after a link leaves the link's target",
         QStringLiteral("{H}/Library/Caches/LinkOutDir/../x"),
         {caches},
         false},
        {"a loop of links has no normalised form",
         QStringLiteral("{H}/Library/Caches/LoopA"),
         {caches},
         false},
        {"a root reached through a link admits its items",
         QStringLiteral("{H}/Library/Caches/SomeApp"),
         {QStringLiteral("{H}/LinkedCaches")},
         true},
        {"an item given through a link to the root",
         QStringLiteral("{H}/LinkedCaches/SomeApp"),
         {caches},
         true},
        {"the root given through a link", QStringLiteral("{H}/LinkedCaches"), {caches}, false},
        {"the root / admits nothing",
         QStringLiteral("{H}/Library/Caches/SomeApp"),
         {QStringLiteral("/")},
         false},
        {"a root that normalises to / admits nothing",
         QStringLiteral("{OUT}/file"),
         {QStringLiteral("//"), QStringLiteral("/tmp/.."),
          QStringLiteral("{H}/Library/Caches/RootLink")},
         false},
    });
}

TEST_P(PathSafetyTest, RefusesProtectedLocationsAndOddPaths) {
    // With the whole home as the root, containment holds for what lies in it, so a refusal there
    // comes from the protected locations.
    const QStringList homeRoot{QStringLiteral("{H}")};
    // Protection covers a listed folder and not its content: {H}/Library is refused,
    // {H}/Library/Caches beneath it is admitted, and Library/Caches/.. is refused because it
    // resolves to Library. The path with a NUL matters because system calls stop reading there and
    // would see {H}/Library/Caches/, the root itself.
    QList<Case> cases{
        {"the home inside the root /", QStringLiteral("{H}"), {QStringLiteral("/")}, false},
        {"Library inside the root H", QStringLiteral("{H}/Library"), homeRoot, false},
        {"Library with a trailing separator", QStringLiteral("{H}/Library/"), homeRoot, false},
        {"Library reached through a ..", QStringLiteral("{H}/Library/Caches/.."), homeRoot, false},
        {"Caches beneath Library is not protected", QStringLiteral("{H}/Library/Caches"), homeRoot,
         true},
        {"a relative path", QStringLiteral("Library/Caches/SomeApp"), {caches}, false},
        {"an empty path", QString(), {caches}, false},
        {"/private/var inside /private",
         QStringLiteral("/private/var"),
         {QStringLiteral("/private")},
         false},
        {"beneath /private/var inside /private",
         QStringLiteral("/private/var/x"),
         {QStringLiteral("/private")},
         true},
        {"a path holding a NUL", QStringLiteral("{H}/Library/Caches/") + QChar(0), {caches}, false},
    };
    // Adds two cases per name: the folder is refused, an item x directly inside it is admitted.
    for (const char *name :
         {"Documents", "Desktop", "Pictures", "Music", "Movies", "Downloads", "Public"}) {
        cases.append({name, QStringLiteral("{H}/") + QLatin1String(name), homeRoot, false});
        cases.append({name, QStringLiteral("{H}/") + QLatin1String(name) + QStringLiteral("/x"),
                      homeRoot, true});
    }
    check(cases);
}

TEST_P(PathSafetyTest, NeverTouchHoldsTheSixteenEntries) {
    const QString h = home.path();
    // Seven system paths, the home and eight folders in it make sixteen. Lists compare element by
    // element, so a change of order fails here as well as an added or dropped entry. The outer
    // parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ(
        PathSafety::neverTouch(),
        (QStringList{QStringLiteral("/"), QStringLiteral("/System"), QStringLiteral("/Library"),
                     QStringLiteral("/Applications"), QStringLiteral("/Users"),
                     QStringLiteral("/private"), QStringLiteral("/private/var"), h,
                     h + QStringLiteral("/Library"), h + QStringLiteral("/Documents"),
                     h + QStringLiteral("/Desktop"), h + QStringLiteral("/Pictures"),
                     h + QStringLiteral("/Music"), h + QStringLiteral("/Movies"),
                     h + QStringLiteral("/Downloads"), h + QStringLiteral("/Public")}));
}

TEST_P(PathSafetyTest, ComparesUnderCanonicalEquivalence) {
    // The first form holds the accented letter as one character, the second as e followed by a
    // combining accent. QString compares them as different, which the assertion below confirms;
    // otherwise the cases would prove nothing.
    const QString composed = QStringLiteral("Caf\u00e9");
    const QString decomposed = QStringLiteral("Cafe\u0301");
    ASSERT_NE(composed, decomposed);
    // Just the composed name is created. On a file system that tells the two forms apart the
    // decomposed path names nothing, and the verdict must still be the same.
    tree.dir(QStringLiteral("Library/") + composed + QStringLiteral("/item"));
    check({
        {"decomposed item, composed root",
         QStringLiteral("{H}/Library/") + decomposed + QStringLiteral("/item"),
         {QStringLiteral("{H}/Library/") + composed},
         true},
        {"composed item, decomposed root",
         QStringLiteral("{H}/Library/") + composed + QStringLiteral("/item"),
         {QStringLiteral("{H}/Library/") + decomposed},
         true},
        {"the root in the other form is still the root",
         QStringLiteral("{H}/Library/") + decomposed,
         {QStringLiteral("{H}/Library/") + composed},
         false},
        {"no case folding",
         QStringLiteral("{H}/Library/CAF\u00c9/item"),
         {QStringLiteral("{H}/Library/") + composed},
         false},
    });
}

TEST_P(PathSafetyTest, ProtectsAHomeInEitherUnicodeForm) {
    // A home whose name has an accent, reported composed; the item is given
    // decomposed.
    const QString composedHome = home / QStringLiteral("Zo\u00eb");
    QDir().mkpath(composedHome + QStringLiteral("/Library/Caches"));
    // Moves the home after the fixture was set up. The protected folders have to follow HOME as it
    // is now, not as it was when the platform was installed.
    qputenv("HOME", QFile::encodeName(composedHome));
    const QString decomposedHome = home / QStringLiteral("Zoe\u0308");
    const QStringList roots{composedHome};
    EXPECT_FALSE(PathSafety::isSafeToDelete(decomposedHome + QStringLiteral("/Library"), roots));
    EXPECT_FALSE(PathSafety::isSafeToDelete(decomposedHome + QStringLiteral("/Documents"), roots));
    EXPECT_TRUE(
        PathSafety::isSafeToDelete(decomposedHome + QStringLiteral("/Library/Caches"), roots));
}

TEST_P(PathSafetyTest, ProtectsAHomeReachedThroughALink) {
    // The home as reported is a link; its protected folders are protected
    // under the name they lead to as well.
    const QString real = home.path();
    // The link sits inside the home it leads to, so HomeLink/Library resolves to the real Library.
    // The loop below asks for the same folders under both spellings.
    const QString link = tree.symlink(QStringLiteral("Library/Caches/HomeLink"), real);
    qputenv("HOME", QFile::encodeName(link));
    // Makes sure that the home is reported as the unresolved link; if it came back resolved, the
    // cases would test an ordinary home.
    ASSERT_EQ(Platform::current().homeDirectory(), link);
    const QStringList roots{link};
    for (const QString &base : {link, real}) {
        SCOPED_TRACE(base.toStdString());
        EXPECT_FALSE(PathSafety::isSafeToDelete(base + QStringLiteral("/Library"), roots));
        EXPECT_FALSE(PathSafety::isSafeToDelete(base + QStringLiteral("/Documents"), roots));
        EXPECT_TRUE(
            PathSafety::isSafeToDelete(base + QStringLiteral("/Library/Preferences"), roots));
    }
    // The home itself, under the name it leads to, inside a root that holds it.
    EXPECT_FALSE(PathSafety::isSafeToDelete(real, {QFileInfo(real).path()}));
}

TEST_P(PathSafetyTest, RecognisesTrashFolders) {
    const QString trash = Platform::current().homeTrashDirectory();
    // Creates the Trash as well as the folder in it, which the spelling with inside/.. passes
    // through.
    QDir().mkpath(trash + QStringLiteral("/inside"));
    tree.symlink(QStringLiteral("TrashLink"), trash);
    const QString otherFlavourTrash = GetParam() == Flavour::Mac
                                          ? home / QStringLiteral(".local/share/Trash")
                                          : home / QStringLiteral(".Trash");
    // Made on disk so that its refusal follows from the flavour and not from the folder being
    // absent.
    QDir().mkpath(otherFlavourTrash);

    // Recognition means the Trash folder itself, so what lies inside it is refused. A volume's
    // Trash is .Trashes directly beneath a volume's folder in /Volumes, on both flavours:
    // .Trashes/501 is one level too deep, .Trashes/501/.. leads back to it, and /.Trashes belongs
    // to no volume.
    const struct {
        const char *what;
        QString path;
        bool known;
    } cases[] = {
        {"the home Trash", trash, true},
        {"the home Trash with a trailing separator", trash + QStringLiteral("/"), true},
        {"the home Trash spelled with . and ..", trash + QStringLiteral("/inside/.././/"), true},
        {"the home Trash through a link", home / QStringLiteral("TrashLink"), true},
        {"a folder inside the home Trash", trash + QStringLiteral("/inside"), false},
        {"the other system's home Trash", otherFlavourTrash, false},
        {"a volume's Trash", QStringLiteral("/Volumes/Backup/.Trashes"), true},
        {"a volume's Trash with a trailing separator", QStringLiteral("/Volumes/Backup/.Trashes/"),
         true},
        {"a user folder inside a volume's Trash", QStringLiteral("/Volumes/Backup/.Trashes/501"),
         false},
        {"a Trash at the top of the disk", QStringLiteral("/.Trashes"), false},
        {"a volume's Trash reached by ..", QStringLiteral("/Volumes/Backup/.Trashes/501/.."), true},
        {"a look-alike", QStringLiteral("/Volumes/Backup/.TrashesOld"), false},
        {"the home", home.path(), false},
        {"the root", QStringLiteral("/"), false},
        {"nothing", QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathSafety::isKnownTrashDirectory(c.path), c.known)
            << c.what << ": " << c.path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Flavours, PathSafetyTest, testing::Values(Flavour::Mac, Flavour::Linux),
                         flavourName);
