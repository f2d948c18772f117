#pragma once

#include "shortcuts/shortcutsettings.h"

#include <QDialog>

#include <array>

class QKeySequenceEdit;
class QLabel;

namespace qc {

class ShortcutControl;

// The global shortcuts for the operator: a key editor for each action, with how each stands
// (in use, held by another program, a key the desktop cannot take), which way the desktop
// gives them, and where it gives none the command to bind in its own shortcut settings. OK
// keeps the choice and binds it at once.
class QtShortcutsDialog : public QDialog {
public:
    explicit QtShortcutsDialog(ShortcutControl& control, QWidget* parent = nullptr);
    ~QtShortcutsDialog() override;

private:
    ShortcutSettings chosen() const;
    void refresh();

    ShortcutControl& control_;
    std::array<QKeySequenceEdit*, kShortcutActions> editors_{};
    std::array<QLabel*, kShortcutActions> statuses_{};
    QLabel* way_ = nullptr;
};

} // namespace qc
