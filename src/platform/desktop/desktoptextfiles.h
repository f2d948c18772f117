#pragma once

#include "platform/textfiles.h"

namespace qc {

class DesktopTextFiles : public TextFiles {
public:
    std::optional<QStringList> readLines(const QString& path, int maxLines) override;
    bool writeLines(const QString& path, const QStringList& lines, Readers readers = Readers::Everyone) override;
    void removeUnfinishedSaves(const QString& path) override;
};

} // namespace qc
