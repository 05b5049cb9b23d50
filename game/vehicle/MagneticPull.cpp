/*
 * Gates the pull by wheel count and tilt; up.y exactly at kMaxUpY gives none.
 */
#include "game/vehicle/MagneticPull.h"

eng::Vector3 MagneticPull::Force(int groundedWheels, eng::Vector3 up, const eng::AnimationCurve& magnitudeByUpY) {
    if (groundedWheels < kMinGroundedWheels || up.y >= kMaxUpY) return eng::Vector3::zero();
    return -up * magnitudeByUpY.Evaluate(up.y);
}
