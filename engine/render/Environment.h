#pragma once

#include "engine/core/Component.h"
#include "engine/render/SkySettings.h"

namespace eng {

// Sets the scene's sky, ambient light and fog. Of the active and enabled
// ones, the one enabled first is used; without one the defaults of
// SkySettings apply.
class Environment : public Component {
public:
    SkySettings sky;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
