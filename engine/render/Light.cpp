/*
 * Keeps the light listed in its world's RenderRegistry for as long as it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

void Light::OnEnable() { RenderRegistry::Of(world()).Add(*this); }

void Light::OnDisable() {
    if (auto* registry = world().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace eng
