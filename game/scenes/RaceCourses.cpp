/*
 * Keeps the race's ring courses as tables of offsets and copies them into the minigame. G and R
 * turn a ground position into a ring centre at normal or raised height, All lists the courses by
 * level, and Apply moves them to the entry point and sets the clocks.
 */
#include "game/scenes/RaceCourses.h"

#include "game/action/RaceMinigame.h"
#include "game/scenes/RingTemplates.h"

namespace {
constexpr float kRaised = 1.5f;

eng::Vector3 G(float x, float z) { return {x, RingTemplates::kCentreHeight, z}; }
eng::Vector3 R(float x, float z) { return {x, RingTemplates::kCentreHeight + kRaised, z}; }
}  // namespace

// Rings are listed in driving order, and the first is the same on every level. Raised rings begin
// at level 4.
std::array<std::vector<eng::Vector3>, 7> RaceCourses::All() {
    return {{
        {G(-16, 5), G(-32, 12), G(-46, 24), G(-54, 40), G(-56, 58)},
        {G(-16, 5), G(-34, 12), G(-50, 26), G(-56, 46), G(-48, 66), G(-34, 82)},
        {G(-16, 5), G(-34, 10), G(-52, 22), G(-60, 42), G(-50, 60), G(-34, 74), G(-30, 96)},
        {G(-16, 5), G(-34, 14), G(-52, 28), G(-58, 48), G(-44, 62), G(-26, 70), G(-10, 86), G(-18, 106)},
        {G(-16, 5), G(-34, 12), G(-52, 24), G(-62, 44), R(-56, 64), G(-40, 78), G(-24, 94), G(-30, 114), G(-48, 126)},
        {G(-16, 5), G(-36, 8), G(-56, 18), G(-66, 38), G(-56, 56), R(-40, 66), G(-22, 78), G(-8, 96), G(-20, 112),
         G(-40, 124)},
        {G(-16, 5), G(-34, 14), G(-54, 24), G(-66, 42), G(-52, 56), G(-34, 52), R(-20, 64), G(-14, 84), G(-30, 96),
         G(-48, 108), R(-60, 126), G(-40, 140)},
    }};
}

std::vector<float> RaceCourses::Countdowns() { return {25.0f, 28.0f, 31.0f, 34.0f, 38.0f, 41.0f, 46.0f, 18.0f}; }

// Emptying each course first lets this run again without doubling the rings. kLayouts may not
// exceed the seven courses.
void RaceCourses::Apply(RaceMinigame& minigame, eng::Vector3 centre) {
    const auto courses = All();
    for (int level = 0; level < RaceMinigame::kLayouts; ++level) {
        std::vector<eng::Vector3>& course = minigame.CourseOfLayout(level);
        course.clear();
        for (eng::Vector3 offset : courses[static_cast<std::size_t>(level)]) course.push_back(centre + offset);
    }
    minigame.timeLimitByLevel = Countdowns();
}
