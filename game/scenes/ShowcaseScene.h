#pragma once

namespace eng {
class World;
}

// A development scene that shows the whole presentation stack at once: a
// painted car with glowing lights and a rocket flame on a tiled floor with
// lane markings, a ramp, sparks, a glowing ring under bloom, and a panel of
// user-interface controls.
class ShowcaseScene {
public:
    static constexpr int kIndex = 9;

    static void Build(eng::World& world);
};
