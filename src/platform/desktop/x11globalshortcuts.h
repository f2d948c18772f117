#pragma once

#include "platform/globalshortcuts.h"
#include "platform/desktop/desktopkeys.h"

#include <QAbstractNativeEventFilter>
#include <QHash>

#include <vector>

struct xcb_connection_t;

namespace qc {

// Global shortcuts on X11 (and XWayland while an X window has the keyboard): each key grabbed
// on the root window with every combination of Caps Lock and Num Lock, on the program's own
// X connection so that its presses come with the program's other events. A key another
// program has grabbed is told as taken, not lost in silence.
class X11GlobalShortcuts : public GlobalShortcuts, private QAbstractNativeEventFilter {
public:
    // The program's X connection and its screen's root window.
    X11GlobalShortcuts(xcb_connection_t* connection, std::uint32_t root);
    ~X11GlobalShortcuts() override;

    ShortcutWay way() const override { return ShortcutWay::X11; }
    void setHandlers(Handlers handlers) override { handlers_ = std::move(handlers); }
    void bind(const QList<ShortcutRequest>& shortcuts) override;
    void release() override;
    ShortcutOutcome outcome(const QString& id) const override;
    QString trigger(const QString& id) const override;

private:
    struct Grab {
        QString id;
        std::uint8_t keycode;
        std::uint16_t modifiers;
    };

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    // The keyboard's keys that give the keysym without a shift level, lowest first.
    std::vector<std::uint8_t> keycodesOf(std::uint32_t keysym) const;
    // Grabs the key with every lock combination; false when another client holds any of them.
    bool grab(std::uint8_t keycode, std::uint16_t modifiers);
    void ungrab(std::uint8_t keycode, std::uint16_t modifiers);

    xcb_connection_t* connection_;
    std::uint32_t root_;
    Handlers handlers_;
    std::vector<Grab> grabs_;
    QHash<QString, ShortcutOutcome> outcomes_;
    QHash<QString, QString> triggers_;
};

} // namespace qc
