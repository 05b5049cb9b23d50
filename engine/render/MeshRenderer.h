#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

// Draws a mesh at its object's transform with a material. The material is
// shared with other renderers until material() is called: from then on
// this renderer owns a copy, so changes to it touch this object only.
// It is listed with the world's render registry while active and enabled.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), sharedMaterial_(std::move(material)) {}

    const MaterialPtr& sharedMaterial() const { return sharedMaterial_; }
    void SetSharedMaterial(MaterialPtr material) {
        sharedMaterial_ = std::move(material);
        ownsMaterial_ = false;
    }
    // This renderer's own material instance, made on first use.
    Material& material();

    MeshPtr mesh;
    // A coarser mesh drawn instead beyond farDistance from the camera, and
    // at any distance in the shadow pass (its bounds are the near mesh's):
    // a small thing far off, or its shadow, shows the same in fewer
    // triangles. None keeps the one mesh everywhere.
    MeshPtr farMesh;
    float farDistance = 0.0f;
    bool castShadows = true;
    // Opaque renderers draw by this order, lowest first, and nearest first
    // within an order. Flat layers that lie on one another (a painted line
    // on asphalt on the floor) draw after what stands on them and the upper
    // layer first, so that the depth test spares the layers below from
    // shading what is covered.
    int drawOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);

    MaterialPtr sharedMaterial_;
    bool ownsMaterial_ = false;
    std::size_t registrySlot_ = kUnlisted;
};

}  // namespace eng
