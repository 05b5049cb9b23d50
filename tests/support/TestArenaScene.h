#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

// A driving test ground for the rocket car: a wide floor, a jump ramp, a
// quarter-pipe that curls up into a wall (for the pull onto walls), and a
// raised pad to land on the roof and recover. It holds the action phase's
// sound list, the car at the spawn point and a follow camera.
class TestArenaScene {
public:
    static void Build(eng::World& world);

    // Where the car starts, facing +z; the ramp lies ahead, the quarter
    // pipe to the right, the roof pad to the left.
    static constexpr float kSpawnX = 0.0f;
    static constexpr float kSpawnZ = 0.0f;

private:
    static void BuildGround(eng::World& world);
    static void BuildRamp(eng::World& world);
    static void BuildQuarterPipe(eng::World& world);
    static void BuildRoofPad(eng::World& world);
    static eng::GameObject& BuildCar(eng::World& world);
};
