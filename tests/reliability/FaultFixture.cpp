/*
 * Builds the surroundings of a fault test and takes them down again. The constructor saves the
 * platform's tools and the working folder before it changes the latter, and the destructor
 * restores both, so one test's settings do not reach the next. The canary is written at the start
 * and compared at the end, which checks it without a line in the test itself.
 */
#include "FaultFixture.h"

#include "core/clean/Logger.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray canaryBytes = QByteArrayLiteral("canary");

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

FaultFixture::FaultFixture()
    : tree(home.path())
    , caches(home / QStringLiteral("Library/Caches"))
    , roots{caches}
    , outsideDir(QDir::rootPath() + QStringLiteral("tmp/sweepwell-outside-XXXXXX"))
    , outside(QFileInfo(outsideDir.path()).canonicalFilePath())
    , m_savedTools(Platform::current().tools())
    , m_savedFolder(QDir::currentPath()) {
    tree.dir(QStringLiteral("Library/Caches"));
    tree.dir(QStringLiteral(".local/share"));
    canary = outside + QStringLiteral("/canary");
    QFile file(canary);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(canaryBytes);
    file.close();
    QDir::setCurrent(home.path());
}

FaultFixture::~FaultFixture() {
    // The body runs before the members are destroyed, so these files are gone when the temporary
    // home is cleaned up.
    for (const QByteArray &path : m_rawFiles)
        ::unlink(path.constData());
    QDir::setCurrent(m_savedFolder);
    Platform::current().setTools(m_savedTools);
    EXPECT_EQ(contents(canary), canaryBytes) << "the canary outside every root must survive";
}

void FaultFixture::setTool(QString SystemTools::*tool, const QString &path) {
    SystemTools tools = Platform::current().tools();
    tools.*tool = path;
    Platform::current().setTools(tools);
}

qint64 FaultFixture::duBytes(const QString &path) {
    QProcess du;
    du.start(QStringLiteral("/usr/bin/du"), {QStringLiteral("-sk"), path});
    du.waitForFinished(-1);
    if (du.exitStatus() != QProcess::NormalExit || du.exitCode() != 0)
        return 0;
    // du prints the size, a tab and the path: "12\t/x" gives 12 * 1024 = 12288.
    return du.readAllStandardOutput().split('\t').first().toLongLong() * 1024;
}

void FaultFixture::rawFile(const QString &folder, const QByteArray &name, qint64 bytes) {
    const QByteArray full = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_GE(fd, 0) << full.toStdString();
    m_rawFiles << full;
    const QByteArray data(static_cast<qsizetype>(bytes), 'r');
    EXPECT_EQ(::write(fd, data.constData(), data.size()), data.size());
    ::close(fd);
}

QList<QByteArray> FaultFixture::logLines() const {
    QByteArray text = contents(Logger::logPath());
    if (text.isEmpty())
        return {};
    EXPECT_TRUE(text.endsWith('\n')) << "the log ends within a line";
    // Without this the last line feed would add an empty line: "a\nb\n" must give two lines, not
    // three.
    text.chop(1);
    return text.split('\n');
}

QStringList FaultFixture::trashedNames() const {
    // System makes the listing include broken links as well.
    return QDir(Platform::current().homeTrashDirectory() + QStringLiteral("/files"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}
