#pragma once

#include "platform/globalshortcuts.h"

#include <QHash>

namespace qc::test {

// The desktop's global shortcuts: what was bound, each key bound unless another program holds
// it; a press comes through `press`.
class FakeGlobalShortcuts : public GlobalShortcuts {
public:
    ShortcutWay offered = ShortcutWay::X11;
    QStringList heldElsewhere;  // keys another program has
    QList<QList<ShortcutRequest>> binds;
    int releases = 0;

    ShortcutWay way() const override { return offered; }
    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void bind(const QList<ShortcutRequest>& shortcuts) override
    {
        binds << shortcuts;
        outcomes_.clear();
        for (const ShortcutRequest& shortcut : shortcuts)
            outcomes_.insert(shortcut.id, heldElsewhere.contains(shortcut.keys) ? ShortcutOutcome::Taken
                                                                                : ShortcutOutcome::Bound);
        if (handlers_.changed)
            handlers_.changed();
    }
    void release() override
    {
        ++releases;
        outcomes_.clear();
    }
    ShortcutOutcome outcome(const QString& id) const override
    {
        return outcomes_.value(id, ShortcutOutcome::Unusable);
    }
    QString trigger(const QString& /*id*/) const override { return {}; }

    // The keys of a bound shortcut pressed; whether one was bound to them.
    bool press(const QString& keys)
    {
        if (binds.isEmpty())
            return false;
        for (const ShortcutRequest& shortcut : binds.last()) {
            if (shortcut.keys == keys && outcomes_.value(shortcut.id) == ShortcutOutcome::Bound) {
                handlers_.activated(shortcut.id);
                return true;
            }
        }
        return false;
    }

private:
    Handlers handlers_;
    QHash<QString, ShortcutOutcome> outcomes_;
};

} // namespace qc::test
