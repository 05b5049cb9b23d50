#include "engine/render/MeshRenderer.h"

namespace eng {

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        sharedMaterial_->SetName(sharedMaterial_->name() + " (Instance)");
        ownsMaterial_ = true;
    }
    return *sharedMaterial_;
}

}  // namespace eng
