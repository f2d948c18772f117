#pragma once

#include <QString>

namespace qc {

// A folder that only this user can enter, for the program's sockets: $XDG_RUNTIME_DIR where
// the session gives one, else one of the program's own in the temporary folder, made with
// mode 0700 when `make` is true. "" when there is none that is safe: one another user owns,
// can enter, or that is a link.
QString userRuntimeFolder(bool make);

} // namespace qc
