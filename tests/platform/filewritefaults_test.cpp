#include "platform/desktop/desktoptextfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qc {
namespace {

// A save of the settings file cut short by a kill, a full disk or a folder that may not be
// written: the file on disk is always a whole one, the old or the new.
class FileWriteFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Big enough that a kill often lands in the middle of writing it.
        for (int i = 0; i < 2000; ++i) {
            oldLines << QStringLiteral("Old%1=%2").arg(i).arg(QString(90, QChar('o')));
            newLines << QStringLiteral("New%1=%2").arg(i).arg(QString(90, QChar('n')));
        }
        ASSERT_TRUE(files.writeLines(path(), oldLines));
        oldBytes = readBytes();
        ASSERT_TRUE(files.writeLines(dir.filePath("new"), newLines));
        QFile newFile(dir.filePath("new"));
        ASSERT_TRUE(newFile.open(QIODevice::ReadOnly));
        newBytes = newFile.readAll();
        newFile.remove();
    }

    QString path() const { return dir.filePath("QCST.INI"); }

    QByteArray readBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Runs `work` in a child process and gives its exit code (-1 when it did not exit).
    static int inChild(const std::function<int()>& work)
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(work());
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QTemporaryDir dir;
    DesktopTextFiles files;
    QStringList oldLines;
    QStringList newLines;
    QByteArray oldBytes;
    QByteArray newBytes;
};

TEST_F(FileWriteFaults, AKillAtAnyMomentOfASaveLeavesTheOldOrTheNewFileWhole)
{
    // The kills are spread over a few saves' time as this machine takes them now: a loaded
    // machine (or a sanitizer build) may take far longer for one save than a quiet one.
    std::chrono::microseconds slowestSave{0};
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(files.writeLines(path(), oldLines));
        slowestSave = std::max(slowestSave, std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now() - start));
    }
    std::mt19937 random(20261210);
    std::uniform_int_distribution<long> moment(0, std::max<long>(20000, 4 * slowestSave.count()));
    int cutShort = 0;
    for (int round = 0; round < 300; ++round) {
        // Each round starts from the old file, so the new one is seen only when a save finished.
        ASSERT_TRUE(files.writeLines(path(), oldLines));
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            DesktopTextFiles childFiles;
            const char ready = 1;
            (void)!::write(started[1], &ready, 1);
            for (int i = 0;; ++i)
                childFiles.writeLines(path(), i % 2 ? oldLines : newLines);
        }
        // The moment counts from the writer's first save, not from a fork that a busy machine
        // may take long to schedule.
        char ready = 0;
        ::close(started[1]);
        ASSERT_EQ(::read(started[0], &ready, 1), 1);
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);

        const QByteArray bytes = readBytes();
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes)
            << "round " << round << ": a file of " << bytes.size() << " bytes, neither whole";
        if (bytes == newBytes)
            ++cutShort;
    }
    // Both versions were seen: the kills did land while saves were under way.
    EXPECT_GT(cutShort, 0);

    // The next save in a new run clears whatever the kills left beside the file.
    ASSERT_TRUE(files.writeLines(path(), oldLines));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"QCST.INI"}));
}

TEST_F(FileWriteFaults, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
    // The limit on a file's size stands in for a full disk: writes past it fail as with ENOSPC.
    const int saved = inChild([this] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DesktopTextFiles childFiles;
        return childFiles.writeLines(path(), newLines) ? 1 : 0;
    });
    EXPECT_EQ(saved, 0) << "the save said it succeeded";
    EXPECT_EQ(readBytes(), oldBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"QCST.INI"}));
}

TEST_F(FileWriteFaults, AFolderThatMayNotBeWrittenFailsTheSaveAndKeepsTheOldFile)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                      | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const int saved = inChild([this] {
        // Permissions do not bind the superuser: the save is tried as an ordinary user.
        if (::geteuid() == 0 && ::setuid(65534) != 0)
            return 2;
        DesktopTextFiles childFiles;
        return childFiles.writeLines(path(), newLines) ? 1 : 0;
    });
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(saved, 0) << "1: the save said it succeeded; 2: no ordinary user to try it as";
    EXPECT_EQ(readBytes(), oldBytes);
}

} // namespace
} // namespace qc
