/*
 * Builds each obstacle course from a short table of ring waypoints and a string of leg letters.
 * Course walks from the entry point to ring after ring, works out each leg's direction, and places
 * that leg's obstacles through Add. All holds the finished layouts as offsets. Apply shifts them
 * by the arena position and writes them, with the countdowns, into the minigame.
 */
#include "game/scenes/ObstaclesLayouts.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "game/action/ObstaclesFifoMinigame.h"
#include "game/scenes/PlatformTemplates.h"
#include "game/scenes/RingTemplates.h"

namespace {
using eng::Vector3;

// Measured from the middle to each pillar, so the two pillar centres stand 12 m apart.
constexpr float kGateHalfWidth = 6.0f;
constexpr float kBarrierShift = 3.0f;  // leaves the leg open on the other side
constexpr float kRampBeforeRing = 10.0f;
constexpr float kRampRingLift = 2.0f;  // a ring beyond a ramp hangs this much higher

struct Waypoint {
    float x, z;
};

// The four lists run in parallel: entry i of each describes the same obstacle, so they must grow
// together.
void Add(ObstaclesLayouts::Layout& l, Vector3 at, float yaw, int type, int number) {
    l.positions.push_back(at);
    l.rotations.push_back({0.0f, yaw, 0.0f});
    l.types.push_back(type);
    l.numbers.push_back(number);
}

// The rings at `course`, each leg guarded as its letter in `legs` says.
ObstaclesLayouts::Layout Course(const std::vector<Waypoint>& course, const std::string& legs) {
    ObstaclesLayouts::Layout l;
    Waypoint from{0.0f, 0.0f};
    // Flips only after a barrier, so successive barriers alternate sides even with other kinds of
    // leg between them.
    int side = 1;
    for (std::size_t k = 0; k < course.size(); ++k) {
        const Waypoint to = course[k];
        const Vector3 a{from.x, 0.0f, from.z}, b{to.x, 0.0f, to.z};
        // Neighbouring waypoints must differ, since a leg without length has no direction to place
        // or turn its obstacles by.
        const Vector3 along = (b - a).normalized();
        // A quarter turn to the right seen from above: a leg along +z gives +x.
        const Vector3 right{along.z, 0.0f, -along.x};
        // Measured from +z towards +x, hence x before z: the first leg of level 0, to (5, 14),
        // gives about 19.7 degrees.
        const float yaw = std::atan2(along.x, along.z) * eng::Mathf::Rad2Deg;
        const Vector3 middle = (a + b) * 0.5f;
        const int number = static_cast<int>(k);
        // A leg without a letter gets a gate. A letter that matches no branch below leaves its leg
        // open.
        const char kind = k < legs.size() ? legs[k] : 'g';
        float lift = 0.0f;
        if (kind == 'g') {
            Add(l, middle + right * kGateHalfWidth, yaw, PlatformTemplates::kObstaclePillar, number);
            Add(l, middle - right * kGateHalfWidth, yaw, PlatformTemplates::kObstaclePillar, number);
        } else if (kind == 'w') {
            // With a barrier 8 m long, the shift of 3 makes it reach 7 m to one side of the middle
            // and 1 m to the other.
            Add(l, middle + right * (kBarrierShift * static_cast<float>(side)), yaw, PlatformTemplates::kBarrier,
                number);
            side = -side;
        } else if (kind == 'b') {
            Add(l, middle, yaw, PlatformTemplates::kObstacleBlock, number);
        } else if (kind == 'r') {
            // Measured back from the ring, not from the middle, so the leg must be longer than 10
            // m. Level 4's ramp leg is about 21.5 m, which puts the ramp some 11.5 m along it.
            Add(l, b - along * kRampBeforeRing, yaw, PlatformTemplates::kObstacleRamp, number);
            lift = kRampRingLift;
        }
        l.rings.push_back({to.x, RingTemplates::kCentreHeight + lift, to.z});
        from = to;
    }
    return l;
}
}  // namespace

// The index is the level. Each string has one letter per ring, so add or remove both together.
std::array<ObstaclesLayouts::Layout, 7> ObstaclesLayouts::All() {
    return {{
        Course({{5, 14}, {16, 30}, {32, 40}, {50, 44}, {68, 42}}, "ggggg"),
        Course({{6, 14}, {22, 26}, {40, 36}, {58, 30}, {70, 14}, {60, -4}}, "gwgwgg"),
        Course({{4, 16}, {20, 30}, {40, 38}, {60, 32}, {74, 16}, {64, -6}}, "gwgwgw"),
        Course({{4, 16}, {18, 32}, {36, 40}, {56, 38}, {72, 24}, {70, 4}, {52, -8}}, "gwbgwgw"),
        Course({{4, 16}, {18, 32}, {38, 40}, {58, 36}, {74, 20}, {66, 0}, {46, -10}}, "gwrgwbw"),
        Course({{4, 16}, {16, 32}, {34, 40}, {54, 40}, {72, 28}, {76, 8}, {60, -8}, {38, -6}}, "gwbwgrwb"),
        Course({{2, 16}, {14, 32}, {32, 40}, {52, 40}, {70, 32}, {78, 14}, {66, -2}, {46, -8}, {26, -4}}, "gwbwbgrwb"),
    }};
}

std::vector<float> ObstaclesLayouts::Countdowns() { return {28.0f, 32.0f, 34.0f, 38.0f, 40.0f, 44.0f, 48.0f, 20.0f}; }

// Clears the old positions first, so that applying again replaces a course instead of lengthening
// it. Only positions take the centre; rotations, types and numbers do not depend on it. kLayouts
// must not exceed the seven layouts, as the index is not checked.
void ObstaclesLayouts::Apply(ObstaclesFifoMinigame& minigame, Vector3 centre) {
    const auto layouts = All();
    for (int level = 0; level < ObstaclesFifoMinigame::kLayouts; ++level) {
        const Layout& l = layouts[static_cast<std::size_t>(level)];
        std::vector<Vector3>& course = minigame.CourseOfLayout(level);
        course.clear();
        for (Vector3 ring : l.rings) course.push_back(centre + ring);
        PlatformElements::Tables tables = minigame.elements.ElementsOfLayout(level);
        tables.positions.clear();
        for (Vector3 at : l.positions) tables.positions.push_back(centre + at);
        minigame.RotationsOfLayout(level) = l.rotations;
        tables.types = l.types;
        tables.numbers = l.numbers;
    }
    minigame.timeLimitByLevel = Countdowns();
}
