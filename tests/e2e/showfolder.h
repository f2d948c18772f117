#pragma once

#include "quillcastprocess.h"
#include "xsession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qc::e2e {

// How long the program may take to show its first window, in a sanitizer build on a busy
// machine too.
inline constexpr int kStartTimeoutMs = 30000;

// What an end-to-end test on X starts from: a private X display, and a program folder of its
// own for the settings and the show's files.
class ShowOnX : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.isRunning()) << "Xvfb did not start"; }

    QString home() const { return dir.path(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The show's script, where write("show.txt", ...) puts it.
    QString showPath() const { return path(QStringLiteral("show.txt")); }

    // Writes a file of the program folder, making its folders.
    void write(const QString& name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QString setting(const QString& key) const { return settingIn(home(), key); }

    XSession session;
    QTemporaryDir dir;
};

} // namespace qc::e2e
