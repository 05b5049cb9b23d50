/*
 * Gives each scene one MusicDirector and tells it which layers of its theme to play. The start-up
 * and the garage have fixed layers, while the action phase hands the director callbacks that read
 * the car's speed and the state of the coin series and the minigames. Those callbacks look their
 * objects up through handles at each call, and a null one counts as standing still or as not
 * running.
 */
#include "game/scenes/SceneMusic.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/audio/MusicDirector.h"
#include "game/audio/MusicThemes.h"
#include "game/vehicle/CarInitEnableActionPhase.h"

namespace {

// Layers of the themes, in their scores' order.
constexpr std::size_t kKeys = 0, kGroove = 1;
constexpr std::size_t kDrive = 1, kLead = 2, kSeries = 3;

MusicDirector& Add(eng::World& world, const char* theme) {
    auto& director = world.CreateGameObject("MusicDirector").AddComponent<MusicDirector>();
    director.theme = theme;
    return director;
}

}  // namespace

void SceneMusic::AddStartup(eng::World& world) {
    MusicThemes::Theme("garage");
    for (const char* later : {"arena", "won", "lost"}) MusicThemes::Prepare(later);
    MusicDirector& director = Add(world, "garage");
    director.layersOn = {kKeys};
    director.crossfadeSeconds = 1.0f;
}

void SceneMusic::AddGarage(eng::World& world) { Add(world, "garage").layersOn = {kKeys, kGroove}; }

void SceneMusic::AddActionPhase(eng::World& world, CarInitEnableActionPhase& carInit,
                                SoftCurrencyFarmingManager& farming, MinigameManager& minigames) {
    // A start straight into the arena has not made the stings yet; made
    // when a minigame ends they would hold up that frame.
    for (const char* sting : {"won", "lost"}) MusicThemes::Prepare(sting);
    MusicDirector& director = Add(world, "arena");
    director.layersOn = {0};
    // Each layer goes off at a lower speed than it comes on at, so a car wavering between 7 and 9
    // m/s does not make the drums flicker: on at 8, they have no cause to stop before about 5.
    director.speedLayers = {{kDrive, kDriveOn, kDriveOff}, {kLead, kLeadOn, kLeadOff}};
    director.seriesLayer = kSeries;
    // The car may not exist yet, so the slot is shared: carCreated fills it and the speed callback
    // reads it, giving 0 until then. Subscribing after the car was made would leave the speed at
    // 0.
    auto body = std::make_shared<eng::Handle<eng::Rigidbody>>();
    carInit.carCreated.Subscribe([body](eng::GameObject& car) { *body = car.GetComponent<eng::Rigidbody>(); });
    director.speed = [body] {
        const eng::Rigidbody* rb = body->get();
        return rb ? rb->velocity().magnitude() : 0.0f;
    };
    director.seriesRunning = [series = eng::Handle<SoftCurrencyFarmingManager>(&farming),
                              games = eng::Handle<MinigameManager>(&minigames)] {
        const SoftCurrencyFarmingManager* f = series.get();
        const MinigameManager* m = games.get();
        return (f && f->timer > 0.0f) || (m && m->currentMinigame);
    };
    minigames.ended.Subscribe([d = eng::Handle<MusicDirector>(&director)](bool won) {
        if (MusicDirector* music = d.get()) music->PlaySting(won ? "won" : "lost");
    });
}
