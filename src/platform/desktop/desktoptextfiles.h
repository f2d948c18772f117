/*
 * The desktop's TextFiles: reading up to a number of lines, writing lines or text, removing
 * unfinished saves, with a private helper that writes whole bytes for the given readers.
 */
#pragma once

#include "platform/textfiles.h"

namespace qc {

class DesktopTextFiles : public TextFiles {
public:
    std::optional<QStringList> readLines(const QString& path, int maxLines) override;
    bool writeLines(const QString& path, const QStringList& lines, Readers readers = Readers::Everyone) override;
    bool writeText(const QString& path, const QString& text) override;
    void removeUnfinishedSaves(const QString& path) override;

private:
    bool writeWhole(const QString& path, const QByteArray& bytes, Readers readers);
};

} // namespace qc
