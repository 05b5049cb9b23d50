/*
 * Lowers the alpha of tagged objects lying close to the segment from the main camera to this
 * component's object, and raises it again afterwards. Each LateUpdate runs Scan when one is due,
 * then moves the alpha of every active entry one step towards its target, calling Paint only when
 * the value changed. The list pickups_ carries each alpha from frame to frame and from scan to
 * scan, and AlphaOf answers from it rather than from the materials.
 */
#include "game/vehicle/PickupSightFader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

void PickupSightFader::LateUpdate() {
    sinceScan_ += eng::Time::deltaTime();
    // scanned_ makes the first frame scan at once instead of waiting out a whole rescanInterval.
    if (!scanned_ || sinceScan_ >= rescanInterval) Scan();
    const eng::Camera* camera = eng::Camera::MainOf(world());
    if (!camera) return;
    const eng::Vector3 eye = camera->transform().position();
    const eng::Vector3 car = transform().position();
    const float step = fadeSpeed * eng::Time::deltaTime();
    for (Pickup& p : pickups_) {
        eng::GameObject* object = p.object.get();
        if (!object || !object->activeInHierarchy()) continue;
        const float target = OnSightline(object->transform().position(), eye, car, radius) ? fadedAlpha : 1.0f;
        // The max and min stop exactly on the target, so the equality test below can end the work.
        // With fadeSpeed 6 and a 0.05 s frame the step is 0.3: 1.0 goes to 0.7, 0.4, then 0.2
        // rather than 0.1.
        const float alpha = target < p.alpha ? std::max(target, p.alpha - step) : std::min(target, p.alpha + step);
        if (alpha == p.alpha) continue;
        p.alpha = alpha;
        Paint(*object, alpha);
    }
}

float PickupSightFader::AlphaOf(const eng::GameObject& pickup) const {
    for (const Pickup& p : pickups_)
        if (p.object.get() == &pickup) return p.alpha;
    return 1.0f;
}

// Between the two ends, not behind the camera nor beyond the car.
bool PickupSightFader::OnSightline(eng::Vector3 point, eng::Vector3 from, eng::Vector3 to, float radius) {
    const eng::Vector3 line = to - from;
    const float length2 = line.sqrMagnitude();
    // With the camera practically on the car there is no line, and the division below would blow
    // up.
    if (length2 < 1e-6f) return false;
    // t is how far along the line the nearest point lies, 0 at from and 1 at to. For a line from
    // (0,0,0) to (10,0,0) and a point at (4,1,0), t is 40/100 = 0.4 and the squared distance is 1,
    // inside a radius of 1.6 (2.56).
    const float t = eng::Vector3::Dot(point - from, line) / length2;
    if (t <= 0.0f || t >= 1.0f) return false;
    return (from + line * t - point).sqrMagnitude() < radius * radius;
}

// Pickups faded earlier keep their alpha; new ones start whole.
void PickupSightFader::Scan() {
    sinceScan_ = 0.0f;
    scanned_ = true;
    std::vector<Pickup> kept;
    for (const Pickup& p : pickups_)
        if (p.object) kept.push_back(p);
    pickups_ = std::move(kept);
    for (eng::GameObject* root : world().roots()) Collect(*root);
}

void PickupSightFader::Collect(eng::GameObject& object) {
    if (!object.activeSelf()) return;
    const bool tagged = std::any_of(tags.begin(), tags.end(), [&](ContactTag t) { return ContactTags::Is(object, t); });
    if (tagged) {
        // A second entry for the same object would start at 1 and fight the first over its alpha.
        const bool known =
            std::any_of(pickups_.begin(), pickups_.end(), [&](const Pickup& p) { return p.object.get() == &object; });
        if (!known) pickups_.push_back({&object, 1.0f});
        // The search stops at a tagged object because Paint already reaches the renderers below
        // it.
        return;
    }
    for (eng::Transform* child : object.transform().children()) Collect(child->gameObject());
}

// Each renderer gets its own material, blended while it is see-through.
void PickupSightFader::Paint(eng::GameObject& pickup, float alpha) {
    for (eng::MeshRenderer* renderer : pickup.GetComponentsInChildren<eng::MeshRenderer>()) {
        eng::Material& m = renderer->material();
        eng::Color c = m.color();
        c.a = alpha;
        m.SetColor(c);
        m.blend = alpha < 1.0f ? eng::BlendMode::Transparent : eng::BlendMode::Opaque;
    }
}
