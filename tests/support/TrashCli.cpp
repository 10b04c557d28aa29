/*
 * Runs the trash-list and trash-restore commands for tests and turns their trouble into test
 * failures. Both are looked up on the PATH for each run, and a run may take up to two minutes
 * before it counts as failed.
 */
#include "support/TrashCli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

QString tool(const QString &name) {
    const QString path = QStandardPaths::findExecutable(name);
    EXPECT_FALSE(path.isEmpty()) << name.toStdString() << " is missing (Debian package trash-cli)";
    return path;
}

} // namespace

namespace TrashCli {

QByteArray list() {
    QProcess process;
    process.start(tool(QStringLiteral("trash-list")), {});
    EXPECT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The blank before and the line end after the path stop "/h/a" from also counting an entry for
// "/h/ab".
int timesListed(const QByteArray &path) {
    // Each entry is the date, a blank, the path and a line end; the path
    // itself may hold blanks and line ends.
    return int(list().count(QByteArray(' ' + path + '\n')));
}

bool restore(const QByteArray &path, int index) {
    QProcess process;
    process.setWorkingDirectory(QFileInfo(QFile::decodeName(path)).absolutePath());
    process.start(tool(QStringLiteral("trash-restore")), {QFile::decodeName(path)});
    process.write(QByteArray::number(index) + '\n');
    // Closing the input after the one answer means a further question meets the end of input
    // instead of waiting for more.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(120000);
    // The exit code means something only after a normal exit, so a timeout or a crash is ruled out
    // first.
    const bool ok =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << "trash-restore failed: " << process.readAllStandardOutput().toStdString()
                      << process.readAllStandardError().toStdString();
    return ok;
}

} // namespace TrashCli
