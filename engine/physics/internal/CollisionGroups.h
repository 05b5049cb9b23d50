#pragma once

#include <algorithm>

namespace eng::bt {

// Broadphase groups. Static colliders pair only with dynamic bodies, and
// triggers only with moving bodies, so that a trigger resting on the floor
// or inside a wall never costs a narrow-phase test.
constexpr int kStatic = 1;
constexpr int kDynamic = 2;
constexpr int kKinematic = 4;
constexpr int kTrigger = 8;
constexpr int kAllGroups = kStatic | kDynamic | kKinematic | kTrigger;

constexpr int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic;
        case kKinematic: return kDynamic | kTrigger;
        case kTrigger: return kDynamic | kKinematic;
        default: return kAllGroups;
    }
}

// Layers outside 0..31 count as the nearest one.
inline int Layer(int layer) { return std::clamp(layer, 0, 31); }

}  // namespace eng::bt
