/*
 * Builds the sound lists of the scenes as plain data and hands each to its manager when a scene is
 * set up. A sound's name ties things together: it picks the clip from the palette, finds the entry
 * when a manager is asked to play it, and is the key for the music's ducking level. A name changed
 * in one of these places must be changed in the others.
 */
#include "game/audio/SceneSoundLists.h"

#include <map>

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/SoundPalette.h"

namespace {

// Pitch stays at its default of 1 and the source stays unset until SoundList::CreateSources fills
// it in.
Sound Entry(const char* name, float volume, bool loop = false) {
    Sound s;
    s.name = name;
    s.clip = SoundPalette::Clip(name);
    s.volume = volume;
    s.loop = loop;
    return s;
}

}  // namespace

std::vector<Sound> SceneSoundLists::ActionPhase() {
    // The loops sit under the one-shot effects so that pickups stay clear
    // over a running clock or rocket.
    return {
        Entry("Camera Change", 0.5f),
        Entry("Hard Currency Collected", 0.9f),
        Entry("Soft Currency Collected", 0.7f),
        Entry("Car Part Collected", 0.85f),
        Entry("ScFarmingInit", 0.8f),
        Entry("Soft Currency Clock", 0.45f, true),
        Entry("ScFarmingCicle", 0.85f),
        Entry("ScFarmingAd", 0.9f),
        Entry("Serie No Completed", 0.7f),
        Entry("Minigame Clock", 0.45f, true),
        Entry("Entry Point Idle", 0.4f),
        Entry("Entry Point Explotion", 0.8f),
        Entry("BoxBreaking", 0.8f),
        Entry("Explotion", 0.9f),
        Entry("Jump First", 0.6f),
        Entry("Jump Second", 0.65f),
        Entry("Flip", 0.6f),
        Entry("Smash Init", 0.7f),
        Entry("Smash End", 0.9f),
        Entry("Rocket Impulse", 0.8f),
        Entry("Rocket Continuous", 0.4f, true),
    };
}

// "1" has no entry in MusicDuck, so it leaves the music's level alone.
std::vector<Sound> SceneSoundLists::Garage() {
    return {Entry("7", 0.7f), Entry("3", 0.8f), Entry("2", 0.7f), Entry("1", 0.6f)};
}

std::vector<Sound> SceneSoundLists::Startup() { return {Entry("correct", 0.8f), Entry("wrong", 0.7f)}; }

// The table is built on the first call and kept. Names must match exactly, and a name without an
// entry gives nothing, which is different from a level of 0.
std::optional<float> SceneSoundLists::MusicDuck(const std::string& name) {
    static const std::map<std::string, float> ducks = {
        // Jingles.
        {"ScFarmingAd", 0.25f},
        {"ScFarmingCicle", 0.35f},
        {"Hard Currency Collected", 0.35f},
        {"Serie No Completed", 0.3f},
        {"Entry Point Explotion", 0.35f},
        {"7", 0.35f},
        {"3", 0.45f},
        {"2", 0.45f},
        {"correct", 0.3f},
        {"wrong", 0.3f},
        // Clocks.
        {"Soft Currency Clock", 0.55f},
        {"Minigame Clock", 0.55f},
        // Coins and rings.
        {"Soft Currency Collected", 0.6f},
        {"ScFarmingInit", 0.45f},
    };
    auto it = ducks.find(name);
    // The level is wrapped explicitly because nullopt and a bare float have no common type for the
    // conditional.
    return it == ducks.end() ? std::nullopt : std::optional<float>(it->second);
}

// Each call builds a fresh list, so managers do not share entries, though the clips are held by
// shared pointers. The reference returned is to the component on the new object.
AudioManager& SceneSoundLists::AddActionPhase(eng::World& world) {
    return world.CreateGameObject("AudioManager").AddComponent<AudioManager>(ActionPhase());
}

AudioManagerMainMenu& SceneSoundLists::AddGarage(eng::World& world) {
    return world.CreateGameObject("AudioManagerMainMenu").AddComponent<AudioManagerMainMenu>(Garage());
}

AudioManagerStatic& SceneSoundLists::AddStartup(eng::World& world) {
    return world.CreateGameObject("AudioManagerStatic").AddComponent<AudioManagerStatic>(Startup());
}
