#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/SkySettings.h"

namespace eng {

struct UiDrawList;

// Everything a renderer needs to draw one frame, gathered from the scene
// by the render system. Pointers stay valid until the frame is drawn.
struct RenderFrame {
    struct Item {
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 model;
        float distance = 0.0f;  // from the camera, for sorting
        int order = 0;          // the renderer's draw order (opaque only)
    };
    // A run of items in one list that share a mesh (and, outside the
    // shadow pass, a material): one instanced draw.
    struct Batch {
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct ParticleInstance {
        Vector3 position;
        float size = 1.0f;
        Color color;
        Vector3 stretch;  // world offset from the billboard's centre to its head
    };
    struct ParticleBatch {
        BlendMode blend = BlendMode::Additive;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    struct Sun {
        bool present = false;
        Vector3 direction{0.3f, -0.8f, 0.5f};  // the way the light travels
        Color color = Color::white();
        float intensity = 1.0f;
        bool shadows = false;
        float shadowStrength = 0.0f;
        float shadowDistance = 60.0f;
        // The shadow map's view of the world: clip space of the light's box
        // around what the camera looks at.
        Matrix4x4 shadowMatrix;
    };
    struct BloomSettings {
        bool enabled = false;
        float thresholdLinear = 1.0f;
        float softKnee = 0.5f;
        float intensity = 0.0f;
        float radius = 2.5f;
    };

    int width = 0;
    int height = 0;
    RenderQuality quality;
    bool hasCamera = false;
    Matrix4x4 view;
    Matrix4x4 projection;
    Vector3 cameraPosition;
    Vector3 cameraForward;
    float farPlane = 1000.0f;
    Sun sun;
    SkySettings sky;
    BloomSettings bloom;
    std::vector<Item> opaque;          // in the camera's view, grouped by material and mesh
    std::vector<Item> transparent;     // in the camera's view, far to near
    std::vector<Item> shadowCasters;   // opaque casters inside the sun's shadow box, grouped by mesh
    std::vector<Batch> opaqueBatches;  // by draw order, then nearest first
    std::vector<Batch> transparentBatches;
    std::vector<Batch> shadowBatches;
    std::vector<ParticleInstance> particles;
    std::vector<ParticleBatch> particleBatches;
    const UiDrawList* ui = nullptr;

    void Clear() {
        hasCamera = false;
        opaque.clear();
        transparent.clear();
        shadowCasters.clear();
        opaqueBatches.clear();
        transparentBatches.clear();
        shadowBatches.clear();
        particles.clear();
        particleBatches.clear();
        ui = nullptr;
        sun = {};
        bloom = {};
    }
};

}  // namespace eng
