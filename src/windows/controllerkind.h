#pragma once

#include "settings/settings.h"
#include "windows/windownames.h"

namespace qc {

// The two controllers: frmMi01 with every button, frmMi01a with the few the simple one has.
enum class ControllerKind { Full, Simple };

// The controller the operator chose: the simple one while ShowTxtSimpleUse is 1.
inline ControllerKind controllerInUse(const Settings& settings)
{
    return settings.integer(SettingKey::ShowTxtSimpleUse) == 1 ? ControllerKind::Simple : ControllerKind::Full;
}

inline const QString& controllerName(ControllerKind kind)
{
    return kind == ControllerKind::Full ? windowname::kController : windowname::kSimpleController;
}

} // namespace qc
