#pragma once

#include <vector>

#include "game/audio/Sound.h"

class AudioManager;
class AudioManagerMainMenu;
class AudioManagerStatic;
namespace eng {
class World;
}

// The standard sound lists of the three scenes, with the palette's clips
// and each sound's volume, pitch and loop flag, and one-call set-ups that
// put a manager with its list into a scene under construction.
class SceneSoundLists {
public:
    static std::vector<Sound> ActionPhase();
    static std::vector<Sound> Garage();
    static std::vector<Sound> Startup();

    // A new object named after the manager, holding it with its list.
    static AudioManager& AddActionPhase(eng::World& world);
    static AudioManagerMainMenu& AddGarage(eng::World& world);
    static AudioManagerStatic& AddStartup(eng::World& world);
};
