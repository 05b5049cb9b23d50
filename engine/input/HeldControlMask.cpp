/*
 * Compares three states: the captured one, the live one and the latched one that is handed on. A
 * control stays masked while both the captured and the live state hold it; once it is up live, the
 * captured copy drops it and later presses pass through.
 */
#include "engine/input/HeldControlMask.h"

namespace eng {
namespace {

constexpr float kTriggerHeld = 0.5f;
constexpr int kButtons = static_cast<int>(Gamepad::Button::Count);

// With 0.8 captured, a live 0.6 zeroes the latched trigger; a live 0.3 ends the mask and leaves
// the latched value alone.
void ApplyTrigger(float& held, float live, float& latched) {
    if (held < kTriggerHeld) return;
    if (live < kTriggerHeld)
        held = 0.0f;
    else
        latched = 0.0f;
}

}  // namespace

void HeldControlMask::Capture(const InputState& live) {
    held_.keyboard = live.keyboard;
    held_.gamepads = live.gamepads;
}

void HeldControlMask::Apply(const InputState& live, InputState& latched) {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
        const auto key = static_cast<Key>(k);
        if (!held_.keyboard.IsDown(key)) continue;
        if (!live.keyboard.IsDown(key))
            held_.keyboard.Set(key, false);
        else
            latched.keyboard.Set(key, false);
    }
    for (Gamepad& held : held_.gamepads) {
        const Gamepad* now = live.FindGamepad(held.instanceId);
        Gamepad* out = latched.FindGamepad(held.instanceId);
        // A pad gone from either state has nothing left to mask; the reset entry holds no button
        // or trigger.
        if (!now || !out) {
            held = Gamepad{};
            continue;
        }
        for (int b = 0; b < kButtons; ++b) {
            const auto button = static_cast<Gamepad::Button>(b);
            if (!held.IsDown(button)) continue;
            if (!now->IsDown(button))
                held.Set(button, false);
            else
                out->Set(button, false);
        }
        ApplyTrigger(held.leftTrigger, now->leftTrigger, out->leftTrigger);
        ApplyTrigger(held.rightTrigger, now->rightTrigger, out->rightTrigger);
    }
}

}  // namespace eng
