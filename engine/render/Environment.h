#pragma once

#include "engine/core/Component.h"
#include "engine/render/SkySettings.h"

namespace eng {

// Sets the scene's sky, ambient light and fog. The first one found in the
// scene is used; without one the defaults of SkySettings apply.
class Environment : public Component {
public:
    SkySettings sky;
};

}  // namespace eng
