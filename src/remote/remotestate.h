#pragma once

#include "presentation/presentationstate.h"

#include <QByteArray>

namespace qc {

// The state as the remote control's API and WebSocket tell it.
QByteArray stateJson(const PresentationState& state);

} // namespace qc
