#pragma once

class QCoreApplication;

namespace qc {

// Qt's own dialogs and buttons (the file, font and colour dialogs, a message box's OK and
// Cancel) read Japanese, as the program's own texts do, whatever the desktop's language.
// Without Qt's translations installed they stay as Qt wrote them.
void installQtTranslations(QCoreApplication& app);

} // namespace qc
