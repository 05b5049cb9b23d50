/*
 * Keeps a renderer's registry listing in step with its enabled state, and replaces its shared
 * material with a private copy on first request.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

void MeshRenderer::OnEnable() { RenderRegistry::Of(world()).Add(*this); }

void MeshRenderer::OnDisable() {
    if (auto* registry = world().GetSystem<RenderRegistry>()) registry->Remove(*this);
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        // Other holders keep the old object unchanged; with none set, a default one is made.
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        sharedMaterial_->SetName(sharedMaterial_->name() + " (Instance)");
        ownsMaterial_ = true;
    }
    return *sharedMaterial_;
}

}  // namespace eng
