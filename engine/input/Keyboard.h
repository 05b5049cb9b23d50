#pragma once

#include <bitset>
#include <optional>
#include <string_view>

#include "engine/input/Key.h"

namespace eng {

// The state of the keyboard: which keys are down. Keys are named in control
// paths as "<Keyboard>/a", "/space", "/leftArrow", "/enter", "/leftShift"...;
// names are matched without regard to case.
class Keyboard {
public:
    bool present = false;  // a keyboard has been opened or has been used

    bool IsDown(Key key) const { return down_[Index(key)]; }
    void Set(Key key, bool down) { down_[Index(key)] = down; }
    bool AnyKeyDown() const { return down_.any(); }
    void ReleaseAll() { down_.reset(); }
    // Holds down every key that went down from `before` to `after`.
    void HoldPresses(const Keyboard& before, const Keyboard& after) { down_ |= after.down_ & ~before.down_; }
    bool operator==(const Keyboard&) const = default;

    // The key of a control name ("a", "leftArrow"), none when unknown.
    static std::optional<Key> FromName(std::string_view name);
    static std::string_view NameOf(Key key);
    // The key at an SDL scancode, none for keys the game has no name for.
    static std::optional<Key> FromScancode(int scancode);

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    std::bitset<static_cast<std::size_t>(Key::Count)> down_;
};

}  // namespace eng
