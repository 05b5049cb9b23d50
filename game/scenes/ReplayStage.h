#pragma once

namespace eng {
class GameObject;
class World;
}  // namespace eng

class CameraSwitcher;
class CarInitEnableActionPhase;
class EscapeSceneLoad;

// What the arena adds while a kept run is watched: the playback's
// director, a free camera beside the chase camera, and the strip along
// the bottom that says REPLAY, the time, the speed and the keys.
class ReplayStage {
public:
    static void Build(eng::World& world, eng::GameObject& canvas, EscapeSceneLoad& way, CameraSwitcher& cameras,
                      CarInitEnableActionPhase& carInit);
};
