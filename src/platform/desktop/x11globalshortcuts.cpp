/*
 * Turns the desktop's shortcut requests into passive key grabs on the root window and reports the
 * presses back. bind first releases everything held, then maps each request's keys to a keysym and
 * modifiers, finds a keycode for that keysym in the server's keyboard mapping, and grabs it under
 * all four lock states. It records an outcome and a trigger per id. grabs_ is shared with the
 * native event filter, which turns a matching root-window press into the activated handler.
 */
#include "platform/desktop/x11globalshortcuts.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <memory>

namespace qc {

namespace {

// The four Caps Lock and Num Lock states, walked by both grab and ungrab, so a shortcut fires
// whichever locks are on; each key costs four grabs.
constexpr std::array<std::uint16_t, 4> kLockCombinations{0, kX11CapsLock, kX11NumLock, kX11CapsLock | kX11NumLock};
// The X protocol's BadAccess error code, which the server answers when another client already
// grabs that key and modifier combination.
constexpr std::uint8_t kBadAccess = 10;

// XCB replies and errors are allocated with malloc and belong to the caller, so they are freed
// with free.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

} // namespace

X11GlobalShortcuts::X11GlobalShortcuts(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), root_(root)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalShortcuts::~X11GlobalShortcuts()
{
    release();
    // The application may already be destroyed when this object outlives it.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11GlobalShortcuts::bind(const QList<ShortcutRequest>& shortcuts)
{
    // This also empties outcomes_ and triggers_, so an id left out of the new list reads Unusable
    // and has no trigger.
    release();
    for (const ShortcutRequest& shortcut : shortcuts) {
        const std::optional<X11Key> key = x11KeyOf(shortcut.keys);
        const std::vector<std::uint8_t> keycodes = key ? keycodesOf(key->keysym) : std::vector<std::uint8_t>{};
        if (keycodes.empty()) {
            outcomes_.insert(shortcut.id, ShortcutOutcome::Unusable);
            continue;
        }
        // Only the lowest keycode is grabbed when several keys give the keysym.
        const bool ours = grab(keycodes.front(), key->modifiers);
        if (ours)
            grabs_.push_back({shortcut.id, keycodes.front(), key->modifiers});
        // A taken shortcut still records its trigger, though it has no grab.
        outcomes_.insert(shortcut.id, ours ? ShortcutOutcome::Bound : ShortcutOutcome::Taken);
        triggers_.insert(shortcut.id, shortcut.keys);
    }
    if (handlers_.changed)
        handlers_.changed();
}

void X11GlobalShortcuts::release()
{
    for (const Grab& grab : grabs_)
        ungrab(grab.keycode, grab.modifiers);
    // Ungrab requests are unchecked and only queued, so they are flushed here.
    if (!grabs_.empty())
        xcb_flush(connection_);
    grabs_.clear();
    outcomes_.clear();
    triggers_.clear();
}

ShortcutOutcome X11GlobalShortcuts::outcome(const QString& id) const
{
    return outcomes_.value(id, ShortcutOutcome::Unusable);
}

QString X11GlobalShortcuts::trigger(const QString& id) const
{
    return triggers_.value(id);
}

std::vector<std::uint8_t> X11GlobalShortcuts::keycodesOf(std::uint32_t keysym) const
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - first + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeReply> mapping(xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, xcb_keycode_t(first), std::uint8_t(count)), nullptr));
    std::vector<std::uint8_t> keycodes;
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return keycodes;
    const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    // Index i of the table is keycode first + i. For example, with perKey 7 and first 8, entry 14
    // is keycode 10.
    for (int index = 0; index < length / perKey; ++index) {
        // The unshifted level; a letter's keysym there is lower case, as x11KeyOf gives it.
        if (keysyms[index * perKey] == keysym)
            keycodes.push_back(std::uint8_t(first + index));
    }
    return keycodes;
}

bool X11GlobalShortcuts::grab(std::uint8_t keycode, std::uint16_t modifiers)
{
    bool ours = true;
    for (const std::uint16_t locks : kLockCombinations) {
        const std::unique_ptr<xcb_generic_error_t, FreeReply> error(xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 0, root_, std::uint16_t(modifiers | locks), keycode,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
        // Errors other than BadAccess leave the key counted as bound.
        if (error && error->error_code == kBadAccess)
            ours = false;
    }
    if (!ours)
        ungrab(keycode, modifiers);  // the combinations that were had, given back
    return ours;
}

void X11GlobalShortcuts::ungrab(std::uint8_t keycode, std::uint16_t modifiers)
{
    for (const std::uint16_t locks : kLockCombinations)
        xcb_ungrab_key(connection_, keycode, root_, std::uint16_t(modifiers | locks));
}

bool X11GlobalShortcuts::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (eventType != "xcb_generic_event_t" || grabs_.empty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks events sent with SendEvent, which are masked so they count the same.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    if (press->event != root_)
        return false;
    // Drops the lock bits and any pointer-button bits. For example, Ctrl with Num Lock (0x14)
    // becomes 0x04 and matches a Control grab.
    const std::uint16_t held = press->state & ~(kX11CapsLock | kX11NumLock) & 0xff;
    for (const Grab& grab : grabs_) {
        if (grab.keycode == press->detail && grab.modifiers == held) {
            if (handlers_.activated)
                handlers_.activated(grab.id);
            // Returning true consumes the press, so Qt does not deliver it further.
            return true;
        }
    }
    return false;
}

} // namespace qc
