#pragma once

#include <map>
#include <optional>
#include <string>

namespace eng {
class GameObject;
class World;
}  // namespace eng

class CarInitEnableActionPhase;
class MinigameManager;
class RaceGhost;
class RaceMinigame;
class RunRecorder;

// The race's ghost in the arena: the RaceGhost with its see-through car
// bodies, and on the HUD the best time and the gap to the ghost under the
// minigame panel (top left) and the end of a race above the centre, both
// hidden until a race shows them. A replay's arena races the ghosts its
// run met (`replayGhosts`, by course) and keeps nothing.
class RaceGhostBuilder {
public:
    static RaceGhost& Add(eng::World& world, eng::GameObject& canvas, RaceMinigame& race, MinigameManager& manager,
                          CarInitEnableActionPhase& carInit, RunRecorder& recorder,
                          std::optional<std::map<int, std::string>> replayGhosts);
};
