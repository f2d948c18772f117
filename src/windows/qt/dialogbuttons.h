#pragma once

class QDialog;
class QDialogButtonBox;

namespace qc {

// The OK and キャンセル buttons of the program's own dialogs (cmdOk, cmdCancel); キャンセル closes
// the dialog, OK is the dialog's to take (the box's accepted signal).
QDialogButtonBox* okCancelButtons(QDialog& dialog);

} // namespace qc
