#pragma once

namespace eng {
class World;
}

struct ArenaLayout;

// What makes the arena a place rather than a floor, all of it picture
// only (no collider, so the car drives exactly as without it): the ground's
// zones (an asphalt straight and lap ring, worn concrete yards under the
// minigame pads, grass along the walls, painted circles), the stadium
// around the walls (a fence, stands with a crowd, light masts, banners),
// landmarks beyond the stands that tell the four sides apart (a screen in
// the north, a water tower in the north-west, a radio mast in the east, a
// wind turbine in the south-west), land and hills to the horizon, and a
// light column over each minigame pad, in its type's colour, seen from
// across the arena. Shapes that share a look are merged into one mesh per
// side, so the whole costs a few dozen draws.
class ArenaScenery {
public:
    // The floor's draw order: after the ground's zones, which lie on it.
    static constexpr int kFloorDrawOrder = 5;

    static void Build(eng::World& world, const ArenaLayout& layout);

private:
    static void BuildGround(eng::World& world, const ArenaLayout& layout);
    static void BuildStadium(eng::World& world);
    static void BuildLandmarks(eng::World& world);
    static void BuildHorizon(eng::World& world);
    static void BuildPadBeacons(eng::World& world, const ArenaLayout& layout);
};
