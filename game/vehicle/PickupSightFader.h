#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "game/state/ContactTags.h"

namespace eng {
class GameObject;
}

// Keeps the car in sight: pickups (coins, gems) that stand between the
// active camera and this object, within `radius` of the line between
// them, fade to `fadedAlpha` and come back once the line clears, at
// `fadeSpeed` alpha per second. The pickups are the active objects
// carrying one of `tags`, looked up again every `rescanInterval` seconds
// as they are taken and placed.
class PickupSightFader : public eng::Component {
public:
    std::vector<ContactTag> tags{ContactTag::SoftCurrency, ContactTag::HardCurrency};
    float radius = 1.6f;
    float fadedAlpha = 0.2f;
    float fadeSpeed = 6.0f;
    float rescanInterval = 1.0f;

    void LateUpdate() override;
    // The alpha a pickup is drawn with now (1 when it was never faded).
    float AlphaOf(const eng::GameObject& pickup) const;
    // Whether `point` hides what is seen at `to` from `from`.
    static bool OnSightline(eng::Vector3 point, eng::Vector3 from, eng::Vector3 to, float radius);

private:
    struct Pickup {
        eng::Handle<eng::GameObject> object;
        float alpha = 1.0f;
    };
    void Scan();
    void Collect(eng::GameObject& object);
    static void Paint(eng::GameObject& pickup, float alpha);

    std::vector<Pickup> pickups_;
    float sinceScan_ = 0.0f;
    bool scanned_ = false;
};
