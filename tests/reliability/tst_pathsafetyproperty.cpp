// The path-safety gate on random trees of folders and symbolic links: a path
// is never judged safe when the kernel would take it to a protected location,
// outside every allowed root or round a loop of links, and never taken for
// the home Trash unless it is that folder itself.
#include "core/clean/PathSafety.h"

#include "PathSafetyOracle.h"
#include "platform/LinuxPlatform.h"
#include "platform/MacPlatform.h"
#include "RandomTree.h"
#include "support/TempHome.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <ostream>
#include <memory>

namespace {

// Trees per flavour and paths per tree: enough to meet every kind of link
// many times over, few enough to stay quick under the sanitizers.
constexpr int treeCount = 40;
constexpr int pathsPerTree = 60;
// The seed when none is given with --gtest_random_seed.
constexpr quint64 defaultSeed = 20260906;

enum class Flavour { Mac, Linux };

void PrintTo(Flavour flavour, std::ostream *out) {
    *out << (flavour == Flavour::Mac ? "Mac" : "Linux");
}

std::string flavourName(const testing::TestParamInfo<Flavour> &info) {
    return info.param == Flavour::Mac ? "Mac" : "Linux";
}

// Installs a flavour for the test and restores the running system's.
class FlavourScope final {
public:
    explicit FlavourScope(Flavour flavour) {
        if (flavour == Flavour::Mac)
            Platform::setCurrent(std::make_unique<MacPlatform>());
        else
            Platform::setCurrent(std::make_unique<LinuxPlatform>());
    }
    ~FlavourScope() { Platform::setCurrent(nullptr); }
    FlavourScope(const FlavourScope &) = delete;
    FlavourScope &operator=(const FlavourScope &) = delete;
};

class PathSafetyProperty : public testing::TestWithParam<Flavour> {};

} // namespace

TEST_P(PathSafetyProperty, NeverAdmitsAProtectedOrOutsidePathOnRandomTrees) {
    const int given = GTEST_FLAG_GET(random_seed);
    const quint64 seed = given != 0 ? static_cast<quint64>(given) : defaultSeed;
    std::cout << "path-safety property seed " << seed << " (" << treeCount << " trees of "
              << pathsPerTree << " paths; rerun with --gtest_random_seed=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));

    const FlavourScope flavour(GetParam());
    int judgedSafe = 0;
    int judgedTrash = 0;
    int failures = 0;
    for (int i = 0; i < treeCount && failures < 3; ++i) {
        const quint64 treeSeed = seed + static_cast<quint64>(i);
        // Made before the home, which points the temporary folder inside it.
        const QTemporaryDir outsideDir;
        const TempHome home;
        ASSERT_TRUE(outsideDir.isValid());
        const QString outside = QFileInfo(outsideDir.path()).canonicalFilePath();
        const QString trash = Platform::current().homeTrashDirectory();
        RandomTree tree(treeSeed, home.path(), outside, trash);
        const QStringList protectedEntries = PathSafety::neverTouch();

        for (const QString &path : tree.candidates(pathsPerTree)) {
            const bool safe = PathSafety::isSafeToDelete(path, tree.roots());
            judgedSafe += safe ? 1 : 0;
            const bool known = PathSafety::isKnownTrashDirectory(path);
            judgedTrash += known ? 1 : 0;
            QString broken =
                PathSafetyOracle::violation(path, tree.roots(), protectedEntries, safe);
            if (broken.isEmpty())
                broken = PathSafetyOracle::trashViolation(path, trash, known);
            if (broken.isEmpty())
                continue;
            ++failures;
            ADD_FAILURE() << broken.toStdString() << "\n  path: " << path.toStdString()
                          << "\n  roots: " << tree.roots().join(QStringLiteral(", ")).toStdString()
                          << "\n  tree seed: " << treeSeed << " (--gtest_random_seed=" << treeSeed
                          << " starts with this tree)\n  tree:\n"
                          << tree.describe().toStdString();
            break;
        }
    }
    std::cout << judgedSafe << " of " << treeCount * pathsPerTree << " paths judged safe, "
              << judgedTrash << " taken for the home Trash\n";
    // The trees must also hold paths that are safe, or the property would
    // hold trivially.
    EXPECT_GT(judgedSafe, treeCount) << "too few paths were judged safe to prove anything";
    EXPECT_GT(judgedTrash, 0) << "no path was taken for the home Trash";
}

INSTANTIATE_TEST_SUITE_P(Flavours, PathSafetyProperty,
                         testing::Values(Flavour::Mac, Flavour::Linux), flavourName);
