/*
 * Builds a first run's settings by having the real settings reader read through desktop doubles,
 * with the given overrides applied on top.
 */
#pragma once

#include "settings/settingsfile.h"

#include "doubles/fakefiles.h"
#include "doubles/fakefirstrunwindows.h"
#include "doubles/fakefontprobe.h"
#include "doubles/fakescreen.h"
#include "doubles/recordingmessagebox.h"

namespace qc::test {

// The settings of a first run, with the given "Key=value" overrides.
inline Settings defaultSettings(const QStringList& overrides = {})
{
    FakeFiles files;
    RecordingMessageBox messages;
    FakeScreen screen;
    FakeFontProbe fonts;
    FakeFirstRunWindows windows;
    Settings settings;
    // The fake files start empty, so the INI path is absent and only the defaults and the
    // overrides remain.
    SettingsFile(files, files, messages, screen, fonts)
        .read(settings, {QStringLiteral("/nowhere/QCST.INI"), QStringLiteral("/prog/")},
              windows, overrides);
    return settings;
}

} // namespace qc::test
