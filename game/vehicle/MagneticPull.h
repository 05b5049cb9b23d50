#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

// The pull that keeps a car on a steep wall or a ceiling: with two or more
// wheels down and the car's up tipped below kMaxUpY, a world force along
// -up whose size the curve gives by up.y. Zero everywhere else.
class MagneticPull {
public:
    static constexpr float kMaxUpY = 0.3f;
    static constexpr int kMinGroundedWheels = 2;

    static eng::Vector3 Force(int groundedWheels, eng::Vector3 up, const eng::AnimationCurve& magnitudeByUpY);
};
