#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace qc {

// How the desktop lets a program have keys that act whichever window has the keyboard.
enum class ShortcutWay {
    None,    // neither: the desktop's own shortcut settings can run a command instead
    X11,     // keys grabbed on the X root window
    Portal,  // the desktop's GlobalShortcuts portal (Wayland)
};

// One shortcut asked of the desktop: the program's id for it, what it does in words, and the
// keys in Qt's portable text ("Ctrl+Alt+N"), which the portal's desktop may let the user change.
struct ShortcutRequest {
    QString id;
    QString description;
    QString keys;
    bool operator==(const ShortcutRequest&) const = default;
};

// What became of one shortcut.
enum class ShortcutOutcome {
    Waiting,  // asked; the desktop has not answered yet
    Bound,
    Taken,     // another program holds these keys
    Unusable,  // keys this way cannot take (no such key, more than one chord)
    Refused,   // the desktop or the user refused
};

// Global shortcuts, as this desktop offers them.
class GlobalShortcuts {
public:
    struct Handlers {
        std::function<void(const QString& id)> activated;
        std::function<void()> changed;  // an outcome changed
    };

    virtual ~GlobalShortcuts() = default;
    virtual ShortcutWay way() const = 0;
    virtual void setHandlers(Handlers handlers) = 0;
    // Binds these, in place of whatever was bound before.
    virtual void bind(const QList<ShortcutRequest>& shortcuts) = 0;
    virtual void release() = 0;
    virtual ShortcutOutcome outcome(const QString& id) const = 0;
    // The keys the desktop gives the shortcut, in its own words ("" where it says nothing).
    virtual QString trigger(const QString& id) const = 0;
};

} // namespace qc
