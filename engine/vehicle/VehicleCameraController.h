#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace eng {

// A chase camera for a vehicle: each LateUpdate it eases toward a point
// behind the target's heading, `followDistance` back and `followHeight`
// up (both may change at run time), and looks at the target, ahead along
// its velocity by `lookAhead` seconds. The easing runs on game time, or on
// real time with `ignoreTimeScale`, so slow motion need not slow the
// camera. After placing the camera it raises `cameraPlaced` with the time
// step it used: a handler may offset the camera (a shake) for this frame
// only, since the next frame starts again from the eased position.
//
// A `focus` keeps a second point in view beside the target (where the
// player is heading): while it is set, the camera swings round behind the
// target on the way to it, rises by `focusRise` and looks `focusLookShare`
// of the way toward it, so both stay on screen. A focus well behind the
// target leaves the camera behind it, raised: the view never swings in
// front of the target, where steering would read backwards.
class VehicleCameraController : public Component {
public:
    Handle<Transform> target;
    float followDistance = 6.0f;
    float followHeight = 2.2f;
    float lookHeight = 1.0f;
    float lookAhead = 0.15f;
    float smoothTime = 0.12f;  // seconds to close most of the gap
    bool ignoreTimeScale = false;
    std::optional<Vector3> focus;
    float focusLookShare = 0.25f;
    float focusRise = 1.5f;

    Event<float> cameraPlaced;

    // Jumps straight to the follow position (after a teleport or a switch).
    void SnapToTarget();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Vector3 Desired() const;
    Vector3 LookPoint() const;
    Vector3 TargetVelocity() const;

    Vector3 eased_;
    bool placed_ = false;
};

}  // namespace eng
