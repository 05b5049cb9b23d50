#pragma once

namespace eng {
class InputActionAsset;
class InputBindingOverrides;
}  // namespace eng

// The two keyboard layouts. The desktop one is what a new player drives
// with: W and the up arrow drive, S and the down arrow brake, A and D (and
// the left and right arrows, through the steering's own bindings) steer,
// and the arrows' up and down take over the air pitch that W and S leave.
// It is stored as ordinary rebindings over the asset (the arrows as
// controls added to the throttle and the brake), so each key can still be
// changed one by one. "Classic" is the asset's own keyboard layout: N
// drives, V brakes, W A S D steer and pitch.
class DesktopControlsPreset {
public:
    static constexpr const char* kLabel = "W/Up drive, S/Down brake";
    static constexpr const char* kClassicLabel = "Classic";

    // Rebinds the keyboard over `asset`; false when the asset lacks one of
    // the bindings it moves (nothing is changed then).
    static bool Apply(const eng::InputActionAsset& asset, eng::InputBindingOverrides& overrides);
    // The keyboard back to the asset's own bindings; the pad keeps its own.
    static void ApplyClassic(const eng::InputActionAsset& asset, eng::InputBindingOverrides& overrides);
    // A player without a rebindings file of their own (a new player) gets
    // the desktop layout, in memory until the first change is saved; a file,
    // even one that rebinds nothing (the classic layout chosen), is kept
    // as it is.
    static void ApplyAsDefault(eng::InputBindingOverrides& overrides);
};
