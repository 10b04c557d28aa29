// Every seed input of the fuzz targets and every input that once broke one,
// replayed through the target's check. The fuzzer itself runs only in its
// own clang build; this keeps what it found part of every test run, the
// sanitizer build included.
#include "FuzzChecks.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct Target {
    const char *name;
    FuzzChecks::Check check;
};

const Target targets[] = {
    {"backup_plist", FuzzChecks::backupPropertyList},
    {"simctl_json", FuzzChecks::simctlJson},
    {"tmutil_listing", FuzzChecks::snapshotListing},
    {"device_listing", FuzzChecks::deviceListing},
    {"du_output", FuzzChecks::duOutput},
    {"snap_listing", FuzzChecks::snapListing},
    {"docker_df", FuzzChecks::dockerSystemDf},
    {"flatpak_list", FuzzChecks::flatpakListing},
    {"path_normaliser", FuzzChecks::pathNormaliser},
};

void PrintTo(const Target &target, std::ostream *out) {
    *out << target.name;
}

std::string targetName(const testing::TestParamInfo<Target> &info) {
    return info.param.name;
}

QStringList inputsIn(const QString &folder) {
    QStringList paths;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

class FuzzCorpus : public testing::TestWithParam<Target> {
protected:
    // One home for the whole process, made before the normaliser's sandbox
    // (which is made once per process and links into the home) so that it is
    // removed after it.
    static void SetUpTestSuite() { static const TempHome home; }
};

} // namespace

TEST_P(FuzzCorpus, EverySeedAndRegressionInputKeepsItsPromises) {
    const QString name = QString::fromLatin1(GetParam().name);
    const QString fuzz = QStringLiteral(SWEEPWELL_FUZZ_DIR);
    const QStringList seeds = inputsIn(fuzz + QStringLiteral("/corpus/") + name);
    const QStringList regressions = inputsIn(fuzz + QStringLiteral("/regressions/") + name);
    ASSERT_FALSE(seeds.isEmpty()) << "no seed corpus for " << name.toStdString();

    for (const QString &path : seeds + regressions) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString broken = GetParam().check(file.readAll());
        EXPECT_TRUE(broken.isEmpty()) << path.toStdString() << ": " << broken.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, testing::ValuesIn(targets), targetName);
