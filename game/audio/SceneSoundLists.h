#pragma once

#include <optional>
#include <string>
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

    // The level the music ducks to while the sound of that name plays:
    // deep under the jingles, so a win or a refusal is heard at once;
    // less under the clocks, which run for long; a dip under the coin and
    // ring chimes, so the music never masks them. Nothing for the rest.
    static std::optional<float> MusicDuck(const std::string& name);

    // A new object named after the manager, holding it with its list.
    static AudioManager& AddActionPhase(eng::World& world);
    static AudioManagerMainMenu& AddGarage(eng::World& world);
    static AudioManagerStatic& AddStartup(eng::World& world);
};
