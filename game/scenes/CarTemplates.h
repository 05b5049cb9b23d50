#pragma once

#include <string>

#include "engine/core/Prefab.h"
#include "game/scenes/CarFrame.h"
#include "game/vehicle/CarTuning.h"
#include "game/vehicle/RocketEffects.h"

class AudioManager;
class VehicleRocket;
class NitrousSystem;
namespace eng {
class GameObject;
class VehicleController;
}  // namespace eng

// The rocket car's template and the settings that give it its feel. A
// car is a 1200 kg body on four sprung wheels (pivots named as the car
// set-up looks them up), with a floor and an air centre of mass, an air
// balance collider, one rocket nozzle, two contrail points and the anchors
// of the jump and smash effects.
//
// The tuning, in the numbers a player feels:
// - a new player's car reaches 100 km/h in about 3.3 s and tops out near
//   128 km/h; fully upgraded it takes about 2.2 s and reaches 180 km/h;
// - a tapped first jump lifts the car about 2 m; holding the button adds
//   lift for 0.2 s; the second jump adds about 1.4 m of height;
// - falls pull 1.4 times harder than rises, so jumps land crisply;
// - a flip turns the car through one full turn in about 0.6 s and lands
//   it on its wheels, started just off the ground or at the top of a jump;
// - the smash stops the car dead, noses it 25 degrees down within 0.35 s
//   and slams it down at 25 m/s; landing on all wheels within 0.25 s of
//   the first counts as clean;
// - a rocket impulse adds 8 m/s (16 m/s fully upgraded); the continuous
//   rocket accelerates by 12 m/s^2 (20 fully upgraded);
// - the nitrous store holds one unit per upgrade plus one: an impulse costs
//   half a unit, lighting the burner needs 0.3 and the burn drains 0.8 a
//   second.
class CarTemplates {
public:
    static constexpr float kMass = 1200.0f;
    // Drive force per kilogram and nominal top speed (the controller gets a
    // third of it, in m/s) of a new car and of a fully upgraded one.
    static constexpr float kDriveForceCoef[2] = {8.5f, 14.0f};
    static constexpr float kTopSpeed[2] = {105.0f, 150.0f};

    // The car's tuning comes from its model's file in the assets (see
    // CarTuningFile), read when the template is made, over the built-in
    // tuning; a scene made again reads the file again.
    static eng::Prefab RocketCar();
    // The same car with its own frame and look (the garage's models).
    static eng::Prefab RocketCar(std::string name, CarFrame frame);
    static eng::Prefab RocketCar(std::string name, CarFrame frame, CarTuning tuning);

    // The tuning the game ships with, which every car file repeats, and the
    // fallback for a file or a field that cannot be read.
    static CarTuning BuiltInTuning();

    // The tuned settings, applied to a car's components.
    static void TuneController(eng::VehicleController& controller, const UpgradeTuning& upgrades);
    static void TuneRocket(VehicleRocket& rocket, const CarTuning& tuning);
    static void TuneNitrous(NitrousSystem& nitrous, const NitrousTuning& tuning);

    // What shows and sounds the car's skills, on the car's object beside
    // its VehicleRocket; the scene hands it the sound list it plays from.
    static void AddPresentation(eng::GameObject& car, RocketEffects effects, AudioManager* sounds = nullptr);
    static void SetSounds(eng::GameObject& car, AudioManager* sounds);

    // Effect templates at the car's anchors.
    static eng::Prefab ContinuousRocketEffect();
    static eng::Prefab ImpulseRocketEffect();
    static eng::Prefab BackFireEffect();
    static eng::Prefab ContrailEffect();
    static eng::Prefab JumpEffect();
    static eng::Prefab SmashInitEffect();
    static eng::Prefab SmashEndEffect();

private:
    static void BuildCar(eng::GameObject& car, const CarFrame& frame, const CarTuning& tuning);
    static void AddWheels(eng::GameObject& car, eng::VehicleController& controller, const CarFrame& frame);
    static void AddAnchors(eng::GameObject& car, VehicleRocket& rocket, const CarFrame& frame);
    static void AddLook(eng::GameObject& car);
    static void AddLights(eng::GameObject& car);
};
