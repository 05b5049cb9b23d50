#include "game/action/DesktopControlsPreset.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBindingOverrides.h"
#include "game/vehicle/CarInputMap.h"

namespace {

struct Step {
    const char* action;
    const char* assetPath;  // which of the action's bindings
    const char* path;
    bool added;  // a second control beside the binding's own
};

// The air pitch leaves W and S first, so that the throttle and the brake
// take them without a swap; the arrows then drive and brake on the ground
// as well as pitch in the air, and steer beside A and D.
constexpr Step kSteps[] = {
    {"PitchAndYaw", "<Keyboard>/w", "<Keyboard>/upArrow", false},
    {"PitchAndYaw", "<Keyboard>/s", "<Keyboard>/downArrow", false},
    {"Throttle", "<Keyboard>/n", "<Keyboard>/w", false},
    {"Brake", "<Keyboard>/v", "<Keyboard>/s", false},
    {"Throttle", "<Keyboard>/n", "<Keyboard>/upArrow", true},
    {"Brake", "<Keyboard>/v", "<Keyboard>/downArrow", true},
    {"PitchAndYaw", "<Keyboard>/a", "<Keyboard>/leftArrow", true},
    {"PitchAndYaw", "<Keyboard>/d", "<Keyboard>/rightArrow", true},
};

std::string BindingId(const eng::InputActionAsset& asset, const Step& m) {
    for (const eng::InputActionMap& map : asset.actionMaps())
        for (const eng::InputAction& action : map.actions())
            if (action.name() == m.action)
                for (const eng::InputBinding& b : action.bindings())
                    if (b.path == m.assetPath) return b.id;
    return {};
}

}  // namespace

bool DesktopControlsPreset::Apply(const eng::InputActionAsset& asset, eng::InputBindingOverrides& overrides) {
    std::vector<std::string> ids;
    for (const Step& m : kSteps) {
        ids.push_back(BindingId(asset, m));
        if (ids.back().empty()) {
            eng::Log::Warning(std::string("Desktop controls not applied: the asset has no ") + m.action + " on " +
                              m.assetPath);
            return false;
        }
    }
    // The arrows beside A and D join whatever steers there now.
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (!kSteps[i].added) overrides.Reset(ids[i]);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (kSteps[i].added)
            overrides.Add(asset, ids[i], kSteps[i].path);
        else
            overrides.Rebind(asset, ids[i], kSteps[i].path);
    }
    return true;
}

void DesktopControlsPreset::ApplyClassic(const eng::InputActionAsset& asset, eng::InputBindingOverrides& overrides) {
    for (const eng::InputActionMap& map : asset.actionMaps())
        for (const eng::InputAction& action : map.actions())
            for (const eng::InputBinding& b : action.bindings())
                if (b.path.rfind("<Keyboard>/", 0) == 0) overrides.Reset(b.id);
}

void DesktopControlsPreset::ApplyAsDefault(eng::InputBindingOverrides& overrides) {
    if (overrides.fileFound()) return;
    CarInputMap carInput;
    if (const eng::InputActionAsset* asset = carInput.asset()) Apply(*asset, overrides);
}
