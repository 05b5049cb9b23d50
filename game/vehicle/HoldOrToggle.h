#pragma once

// A button read as held, or as a switch that a press turns on and the
// next press turns off. The car's readers ask it once per physics step
// with the button's state in that step; a press is the step the button
// goes down, so a button held over several steps flips the switch once.
class HoldOrToggle {
public:
    // Whether the button counts as down: in hold mode while it is held, in
    // toggle mode while the switch is on. Leaving toggle mode clears the
    // switch, so turning the option back on never starts anything unasked.
    bool Down(bool held, bool toggle) {
        const bool pressed = held && !wasHeld_;
        wasHeld_ = held;
        if (!toggle) {
            latched_ = false;
            return held;
        }
        if (pressed) latched_ = !latched_;
        return latched_;
    }
    // Turns the switch off, as when what it drives has run out.
    void Clear() { latched_ = false; }

private:
    bool wasHeld_ = false;
    bool latched_ = false;
};
