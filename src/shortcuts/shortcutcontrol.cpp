/*
 * Holds the shortcut keys from the settings file and binds them through `GlobalShortcuts`. It
 * turns each binding's outcome into a dialog line. The constructor wires two handlers: an
 * activated id steps the show through `performNamedAction` with the current running state, and an
 * outcome change runs `outcomesChanged`. `start` reads the file and binds; `apply` writes the new
 * choice and binds again. `outcomesChanged` reports each taken key text once on `report`, then
 * notifies the status handler.
 */
#include "shortcuts/shortcutcontrol.h"

#include "platform/messagebox.h"
#include "platform/textfiles.h"
#include "settings/settingsfile.h"
#include "presentation/presentationstate.h"

namespace qc {

namespace {

QString idOf(int index)
{
    // The id is the step action's name, the same string `performNamedAction` receives when the
    // shortcut fires.
    return stepActionName(shortcutActions()[std::size_t(index)].action);
}

} // namespace

ShortcutControl::ShortcutControl(Parts parts) : parts_(std::move(parts))
{
    parts_.shortcuts.setHandlers({[this](const QString& id) {
                                      performNamedAction(parts_.steps, parts_.state.state().running, id, {});
                                  },
                                  [this] { outcomesChanged(); }});
}

void ShortcutControl::start(const QString& settingsPath)
{
    settingsPath_ = settingsPath;
    settings_ = readShortcutSettings(parts_.files, settingsPath);
    bindAll();
}

void ShortcutControl::apply(const ShortcutSettings& chosen)
{
    // An unchanged choice writes nothing, binds nothing and keeps the taken reports as they are.
    if (chosen == settings_)
        return;
    // A write failure is shown, but the new keys still take effect for this run.
    if (!writeShortcutSettings(parts_.files, settingsPath_, chosen))
        parts_.messages.show(kSettingsWriteErrorMessage + u'\n' + settingsPath_, kShortcutsMessageTitle);
    settings_ = chosen;
    // Cleared so a key still held by another program is reported again after the new binding.
    reportedTaken_.clear();
    bindAll();
}

void ShortcutControl::bindAll()
{
    QList<ShortcutRequest> wanted;
    // Actions with no keys are left out. When none remain, the shortcuts are released instead of
    // binding an empty list.
    for (int i = 0; i < kShortcutActions; ++i) {
        const QString& keys = settings_.keys[std::size_t(i)];
        if (!keys.isEmpty())
            wanted.append({idOf(i), shortcutActions()[std::size_t(i)].description, keys});
    }
    if (wanted.isEmpty())
        parts_.shortcuts.release();
    else
        parts_.shortcuts.bind(wanted);
    // Run at once, so the dialog shows the new bindings' outcomes without waiting for the desktop.
    outcomesChanged();
}

void ShortcutControl::outcomesChanged()
{
    for (int i = 0; i < kShortcutActions; ++i) {
        const QString& keys = settings_.keys[std::size_t(i)];
        // Reports are remembered by key text, not by action. Two actions given the same taken keys
        // produce one report.
        if (keys.isEmpty() || parts_.shortcuts.outcome(idOf(i)) != ShortcutOutcome::Taken || reportedTaken_.contains(keys))
            continue;
        reportedTaken_.insert(keys);
        // `report` may be empty; the key is still marked as reported.
        if (parts_.report)
            parts_.report(QStringLiteral("quillcast: %1 is held by another program; %2 has no global shortcut")
                              .arg(keys, QLatin1String(shortcutActions()[std::size_t(i)].key)));
    }
    if (statusChanged_)
        statusChanged_();
}

QString ShortcutControl::statusText(int index) const
{
    // `index` must lie in 0..kShortcutActions-1; it is not checked.
    if (settings_.keys[std::size_t(index)].isEmpty())
        return QStringLiteral("なし");
    const QString id = idOf(index);
    switch (parts_.shortcuts.outcome(id)) {
    case ShortcutOutcome::Waiting:
        return QStringLiteral("デスクトップの返事を待っています…");
    case ShortcutOutcome::Bound: {
        const QString trigger = parts_.shortcuts.trigger(id);
        // The desktop's trigger text, when it gives one, is added in parentheses.
        return trigger.isEmpty() ? QStringLiteral("使えます") : QStringLiteral("使えます（%1）").arg(trigger);
    }
    case ShortcutOutcome::Taken:
        return QStringLiteral("ほかのプログラムが使っています");
    case ShortcutOutcome::Unusable:
        // The Unusable text depends on whether the desktop offers any way at all.
        return way() == ShortcutWay::None ? QStringLiteral("使えません") : QStringLiteral("このキーは使えません");
    case ShortcutOutcome::Refused:
        return QStringLiteral("デスクトップが断りました");
    }
    return {};
}

QString shortcutWayText(ShortcutWay way)
{
    switch (way) {
    case ShortcutWay::X11:
        return QStringLiteral("X11 でキーを押さえています。どのウィンドウにキーボードがあっても、"
                              "プレゼンテーション中に働きます。");
    case ShortcutWay::Portal:
        return QStringLiteral("デスクトップのグローバルショートカット（ポータル）を使います。"
                              "キーはデスクトップの設定で変えられます。");
    case ShortcutWay::None:
        return QStringLiteral("このデスクトップではグローバルショートカットを使えません。"
                              "デスクトップのショートカット設定で次のコマンドを割り当ててください：\n"
                              "quillcast --next　quillcast --back　quillcast --top　quillcast --bottom");
    }
    return {};
}

} // namespace qc
