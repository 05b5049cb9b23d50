#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace eng {

class Transform;

// A camera rig that circles a target. Its two axis values say where on the
// orbit it sits: the horizontal one is an angle in degrees around the
// target's up (0 behind a target facing +z, growing to the right) and
// wraps; the vertical one runs from 0 (low, at `bottomHeight`) to 1 (high,
// at `topHeight`) and is clamped. Each late update it places its object on
// that point at `radius` from the target and looks at the target.
//
// With `turnsPlacedCamera` it places nothing itself: another rig (a chase
// camera) places the object, and TurnPlaced, called right after, swings
// that placement about the target's vertical line by the horizontal axis
// value and lifts it by the vertical one (0.5 leaves it as placed, 0 and 1
// move it by `bottomHeight` and `topHeight`). At the centre of both axes
// the other rig's camera is left exactly as it was.
class OrbitCamera : public Component {
public:
    static constexpr float kCentreY = 0.5f;

    Handle<Transform> follow;
    bool turnsPlacedCamera = false;
    float radius = 6.0f;
    float bottomHeight = 0.5f;
    float topHeight = 5.0f;

    float xAxisValue() const { return xAxis_; }
    float yAxisValue() const { return yAxis_; }
    void SetXAxisValue(float degrees);
    void SetYAxisValue(float value);

    // Where the rig puts the camera for a target at `centre`.
    Vector3 OrbitPosition(Vector3 centre) const;

    void TurnPlaced();

    void LateUpdate() override;

private:
    float xAxis_ = 0.0f;
    float yAxis_ = 0.5f;
};

}  // namespace eng
