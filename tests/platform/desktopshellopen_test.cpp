/*
 * Checks how desktopEntryCommand reads the Exec line of a desktop entry. Then checks that
 * DesktopShellOpen starts either an entry's program or an executable file, each test waiting for a
 * marker file that the started program writes.
 */
#include "platform/desktop/desktopshellopen.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace qc {
namespace {

TEST(DesktopEntryCommand, TakesTheExecLineOfTheEntryWithoutFieldCodes)
{
    // In each row, field codes such as %U and %f are dropped, %% becomes %, quotes group words,
    // and an empty list means there is no Exec key in the [Desktop Entry] group.
    const struct {
        QStringList lines;
        QStringList command;
    } cases[] = {
        {{"[Desktop Entry]", "Name=Voice", "Exec=/usr/bin/voice --read %U"}, {"/usr/bin/voice", "--read"}},
        {{"[Desktop Entry]", "Exec = voice \"two words\" %f"}, {"voice", "two words"}},
        {{"[Desktop Entry]", "Exec=voice 100%%"}, {"voice", "100%"}},
        // Only the main group counts, and only the key itself.
        {{"[Desktop Action Speak]", "Exec=other", "[Desktop Entry]", "ExecAlt=x", "Exec=voice"}, {"voice"}},
        {{"[Desktop Entry]", "Name=No program"}, {}},
        {{"Exec=voice"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopEntryCommand(c.lines), c.command) << c.lines.join(u'|').toStdString();
}

// Desktops mark their launchers executable as well as programs.
void writeExecutable(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

bool appears(const QString& path)
{
    // Polls up to 250 times at 20 ms, about five seconds, because the started program runs apart
    // from the test and may write the marker late.
    for (int i = 0; i < 250 && !QFile::exists(path); ++i)
        QThread::msleep(20);
    return QFile::exists(path);
}

TEST(DesktopShellOpen, StartsTheProgramOfADesktopEntryEvenWhenTheEntryIsExecutable)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("started");
    const QString entry = dir.filePath("voice.desktop");
    // The entry is also executable, so open must read its Exec line and not run the file itself;
    // %1 becomes the marker path, and the %U must be dropped.
    writeExecutable(entry, QStringLiteral("[Desktop Entry]\nType=Application\nName=Voice\n"
                                          "Exec=/bin/sh -c \"echo ok > '%1'\" %U\n")
                               .arg(marker));

    DesktopShellOpen().open(entry);
    EXPECT_TRUE(appears(marker)) << "the entry's program ran";
}

TEST(DesktopShellOpen, StartsAnExecutableFile)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath("started");
    const QString program = dir.filePath("voice");
    writeExecutable(program, QStringLiteral("#!/bin/sh\necho ok > '%1'\n").arg(marker));

    DesktopShellOpen().open(program);
    EXPECT_TRUE(appears(marker));
}

} // namespace
} // namespace qc
