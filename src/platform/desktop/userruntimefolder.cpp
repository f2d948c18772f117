/*
 * Finds a runtime folder that only the current user can enter. It takes XDG_RUNTIME_DIR when that
 * folder passes the ownership and mode test. Otherwise it uses, and can create, a folder in the
 * temporary directory named after the user id, which must pass the same test.
 */
#include "platform/desktop/userruntimefolder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace qc {

namespace {

bool ownedAndPrivate(const QString& folder)
{
    struct stat status {};
    // lstat does not follow links, so a symbolic link fails the S_ISDIR test rather than being
    // judged by its target.
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0)
        return false;
    // Mode & 077 tests every group and other permission bit: 0700 passes, 0750 fails.
    return S_ISDIR(status.st_mode) && status.st_uid == ::getuid() && (status.st_mode & 077) == 0;
}

} // namespace

QString userRuntimeFolder(bool make)
{
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!session.isEmpty() && ownedAndPrivate(session))
        return session;
    // For uid 1000 and a temporary folder /tmp this is "/tmp/quillcast-1000".
    const QString own = QDir(QDir::tempPath()).filePath(QStringLiteral("quillcast-%1").arg(::getuid()));
    if (make)
        ::mkdir(QFile::encodeName(own).constData(), 0700);
    return ownedAndPrivate(own) ? own : QString();
}

} // namespace qc
