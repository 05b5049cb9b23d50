#pragma once

namespace eng {
class InputActionAsset;
class InputBindingOverrides;
}  // namespace eng

// The layout most desktop driving games play with, offered beside the
// asset's own: W and the up arrow drive, S and the down arrow brake, A
// and D steer, and the arrows' up and down also take over the air pitch
// that W and S leave. It is stored as ordinary rebindings (the arrows as
// controls added to the throttle and the brake), so each key can still be
// changed one by one.
class DesktopControlsPreset {
public:
    static constexpr const char* kLabel = "W/Up drive, S/Down brake";

    // Rebinds the keyboard over `asset`; false when the asset lacks one of
    // the bindings it moves (nothing is changed then).
    static bool Apply(const eng::InputActionAsset& asset, eng::InputBindingOverrides& overrides);
};
