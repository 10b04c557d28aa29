#pragma once

#include "platform/SystemTools.h"
#include "support/FakeTool.h"
#include "support/TempHome.h"
#include "support/TreeBuilder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What every fault test starts from: a temporary home on the running system's
// (Linux) platform with the real du, fake tools at hand, the user caches
// folder as the allowed root, and a canary outside every root that must
// survive whatever the test does. The working folder is the home, so
// anything a mistake would put there stays inside it.
class FaultFixture : public testing::Test {
protected:
    FaultFixture();
    ~FaultFixture() override;

    void setTool(QString SystemTools::*tool, const QString &path);

    // What du -sk reports for `path`, in bytes (0 when it fails): expected
    // sizes come from the real tool, so they hold on any file system.
    static qint64 duBytes(const QString &path);
    // A file named by the raw bytes `name` in `folder`, bypassing QString;
    // removed with the fixture, since the temporary folders' clean-up cannot
    // name it.
    void rawFile(const QString &folder, const QByteArray &name, qint64 bytes);
    // Every line of the cleanup log, as bytes, without the line feeds.
    QList<QByteArray> logLines() const;
    // The names in the home Trash's "files" folder.
    QStringList trashedNames() const;

    TempHome home;
    TreeBuilder tree;
    FakeTools fakes;
    QString caches;
    QStringList roots;
    QTemporaryDir outsideDir;
    QString outside;
    QString canary;

private:
    SystemTools m_savedTools;
    QList<QByteArray> m_rawFiles;
    QString m_savedFolder;
};
