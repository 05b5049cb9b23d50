#include "game/action/DesktopControlsPreset.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputBindingOverrides.h"

namespace {

struct Move {
    const char* action;
    const char* assetPath;  // which of the action's bindings
    const char* newPath;
};

// The air pitch leaves W and S first, so that the throttle and the brake
// take them without a swap.
constexpr Move kMoves[] = {
    {"PitchAndYaw", "<Keyboard>/w", "<Keyboard>/upArrow"},
    {"PitchAndYaw", "<Keyboard>/s", "<Keyboard>/downArrow"},
    {"Throttle", "<Keyboard>/n", "<Keyboard>/w"},
    {"Brake", "<Keyboard>/v", "<Keyboard>/s"},
};

std::string BindingId(const eng::InputActionAsset& asset, const Move& m) {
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
    for (const Move& m : kMoves) {
        ids.push_back(BindingId(asset, m));
        if (ids.back().empty()) {
            eng::Log::Warning(std::string("Desktop controls not applied: the asset has no ") + m.action + " on " +
                              m.assetPath);
            return false;
        }
    }
    for (const std::string& id : ids) overrides.Reset(id);
    for (std::size_t i = 0; i < ids.size(); ++i) overrides.Rebind(asset, ids[i], kMoves[i].newPath);
    return true;
}
