#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {
class GameObject;
class VehicleController;
struct VehicleWheel;
}  // namespace eng

// Dark marks laid on the ground behind each tyre that slides sideways (a
// drift, a hard turn) or is locked by the handbrake at speed. The marks lie
// in one mesh of their own, outside the car, so they stay where they were
// laid; the oldest strip gives way to the newest past `maxStrips`. Purely
// a picture: it reads the wheels' contacts and adds no collider.
class SkidMarks : public eng::Component {
public:
    eng::MaterialPtr look;     // the rubber; none lays no marks
    float slideSpeed = 3.0f;   // m/s of sideways slip at a tyre before it marks
    float lockedSpeed = 4.0f;  // m/s of a handbraked car before the rear tyres mark
    float width = 0.3f;
    std::size_t maxStrips = 600;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Strips laid so far, the oldest dropped ones not counted.
    std::size_t stripCount() const { return count_; }
    const eng::GameObject* marks() const;

private:
    struct Trail {
        bool laying = false;
        eng::Vector3 last;
    };
    bool Slides(const eng::VehicleController& controller, const eng::VehicleWheel& wheel) const;
    void AddStrip(eng::Vector3 from, eng::Vector3 to, eng::Vector3 normal);

    std::vector<Trail> trails_;
    std::vector<eng::MeshVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    std::size_t laid_ = 0;
    std::shared_ptr<eng::Mesh> mesh_;
    eng::Handle<eng::GameObject> marks_;
};
