/*
 * Loads Qt's Japanese translations from Qt's own translations folder and installs them for the
 * whole application.
 */
#include "platform/desktop/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qc {

void installQtTranslations(QCoreApplication& app)
{
    // Owned by the application, so an installed translator lives as long as the application; one
    // that fails to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace qc
