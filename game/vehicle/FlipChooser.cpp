/*
 * Turns a stick position into a flip and flattens directions onto the ground.
 */
#include "game/vehicle/FlipChooser.h"

#include <cmath>

FlipChooser::Flip FlipChooser::Choose(eng::Vector2 stick) {
    if (stick.magnitude() <= kMinStickLength) return Flip::None;
    // The strict comparison sends (0.5, 0.5) to Right, while (0.2, -0.6) gives Rearward.
    if (std::fabs(stick.y) > std::fabs(stick.x)) return stick.y > 0.0f ? Flip::Forward : Flip::Rearward;
    return stick.x > 0.0f ? Flip::Right : Flip::Left;
}

eng::Vector3 FlipChooser::FlatDirection(eng::Vector3 direction) {
    eng::Vector3 flat{direction.x, 0.0f, direction.z};
    float length = flat.magnitude();
    return length > 0.00001f ? flat / length : eng::Vector3::zero();
}
