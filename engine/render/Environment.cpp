/*
 * Enters the component in its world's RenderRegistry while it is enabled, and takes it out again
 * afterwards.
 */
#include "engine/render/Environment.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

void Environment::OnEnable() { RenderRegistry::Of(world()).Add(*this); }

void Environment::OnDisable() {
    if (auto* registry = world().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

}  // namespace eng
