/*
 * Assembles the drivable rocket car: physics body and shell, wheels, input, nitrous, rocket logic,
 * effect anchors and a visible look. The RocketCar overloads funnel into the one that takes a
 * tuning, whose prefab runs BuildCar on each new object. BuildCar goes from physics to logic to
 * looks, because the later steps lean on the earlier ones: wheels are pushed into the controller,
 * and the look finds the wheel pivots by name. CarFrame says where parts sit, CarTuning how the
 * car behaves. SetSounds can change the audio manager after the car is built.
 */
#include "game/scenes/CarTemplates.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/VehicleEngineSound.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundPalette.h"
#include "game/scenes/CarEffects.h"
#include "game/scenes/Paint.h"
#include "game/state/ContactTags.h"
#include "game/vehicle/CarTuningFile.h"
#include "game/vehicle/ControlLuces.h"
#include "game/vehicle/NitrousSystem.h"
#include "game/vehicle/RocketPresentation.h"
#include "game/vehicle/SkidMarks.h"
#include "game/vehicle/VehicleRocket.h"
#include "game/vehicle/VehicleStandardInput.h"

using eng::AnimationCurve;
using eng::GameObject;
using eng::Keyframe;
using eng::Vector3;

namespace {

GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    GameObject& child = parent.world().CreateGameObject(name);
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(localPosition);
    return child;
}

// A flame, burst or puff: the look comes with the car's art; the playing
// and emitting states are what the car's logic reads.
eng::Prefab Particles(const std::string& name, bool loop, float duration, bool playOnAwake, float rate,
                      eng::Color color) {
    // Lifetime, speed and size are common to these simple effects; callers choose the playback,
    // rate and colour. A one-shot emits about rate times duration: the back fire gives 200 * 0.2 =
    // 40 particles.
    return {name, [=](GameObject& o) {
                auto& ps = o.AddComponent<eng::ParticleSystem>();
                ps.main.loop = loop;
                ps.main.duration = duration;
                ps.main.playOnAwake = playOnAwake;
                ps.main.startLifetime = {0.2f, 0.4f};
                ps.main.startSpeed = {2.0f, 4.0f};
                ps.main.startSize = {0.2f, 0.45f};
                ps.main.startColor = color;
                ps.emission.rateOverTime = rate;
                ps.sizeOverLifetime.enabled = true;
            }};
}

// Share of the fall a flip cancels, by flip time.
AnimationCurve FlipHold() {
    // Keys 0.01 s apart make near-vertical edges, so the curve works as a switch: 0 up to 0.2 s, 1
    // from 0.21 to 0.3 s, and 0 again from 0.31 s.
    return AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.0f}, {0.21f, 1.0f}, {0.3f, 1.0f}, {0.31f, 0.0f}});
}

eng::MeshRenderer& Show(GameObject& parent, const std::string& name, eng::MeshPtr mesh, eng::MaterialPtr material,
                        Vector3 position = {}, Vector3 euler = {}) {
    GameObject& part = Child(parent, name, position);
    part.transform().SetLocalEulerAngles(euler);
    return part.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace

eng::Prefab CarTemplates::RocketCar() { return RocketCar("Rocket Car", CarFrame{}); }

eng::Prefab CarTemplates::RocketCar(std::string name, CarFrame frame) {
    // The name also selects the tuning file, so the path has to be worked out before the name is
    // moved from below.
    CarTuning tuning = CarTuningFile::Load(CarTuningFile::PathOf(name), BuiltInTuning());
    return RocketCar(std::move(name), std::move(frame), std::move(tuning));
}

eng::Prefab CarTemplates::RocketCar(std::string name, CarFrame frame, CarTuning tuning) {
    // The builder owns its frame and tuning and passes them on by const reference, so one prefab
    // can build many cars from the same values.
    return {std::move(name),
            [frame = std::move(frame), tuning = std::move(tuning)](GameObject& car) { BuildCar(car, frame, tuning); }};
}

// Keep the order of the steps: AddWheels needs the controller, AddAnchors needs the rocket, and
// both must be done before a look runs, since looks hang their parts on the pivots and anchors.
void CarTemplates::BuildCar(GameObject& car, const CarFrame& frame, const CarTuning& tuning) {
    ContactTags::Set(car, ContactTag::Player);
    auto& body = car.AddComponent<eng::Rigidbody>();
    body.SetMass(kMass);
    // Continuous detection keeps a fast car from passing through thin walls between two physics
    // steps.
    body.SetCollisionDetection(eng::Rigidbody::CollisionDetection::Continuous);
    auto& shell = car.AddComponent<eng::BoxCollider>(frame.shellSize);
    // Raising the shell leaves room for the wheels: with the default frame its underside is at
    // 0.62 - 0.3 = 0.32 above the car's origin.
    shell.SetCenter({0.0f, frame.shellHeight, 0.0f});
    auto& controller = car.AddComponent<eng::VehicleController>();
    TuneController(controller, tuning.upgrades);
    AddWheels(car, controller, frame);
    car.AddComponent<eng::VehicleEngineSound>().clip = SoundPalette::Clip("Engine Hum");
    // The pad's south button jumps; the handbrake stays on Space alone.
    car.AddComponent<VehicleStandardInput>().handbrakeAxis = "Keyboard Handbrake";
    TuneNitrous(car.AddComponent<NitrousSystem>(), tuning.nitrous);
    auto& rocket = car.AddComponent<VehicleRocket>();
    TuneRocket(rocket, tuning);
    AddAnchors(car, rocket, frame);
    // Made once, when the first car is built, and shared by the skid marks of every later one.
    static const eng::MaterialPtr rubber = Paint{.name = "Skid Marks",
                                                 .color = {0.04f, 0.04f, 0.045f, 0.55f},
                                                 .roughness = 1.0f,
                                                 .blend = eng::BlendMode::Transparent,
                                                 .doubleSided = true}
                                               .Make();
    car.AddComponent<SkidMarks>().look = rubber;
    // A frame's own look replaces the stock body and the stock lights alike, so it has to add its
    // own ControlLuces if the car is to have working lamps.
    if (frame.look) {
        frame.look(car);
        return;
    }
    AddLook(car);
    AddLights(car);
}

// Bright paint, dark glass, tyres on the wheel pivots and the nozzle at
// the back; the wheels follow the suspension through their pivots.
void CarTemplates::AddLook(GameObject& car) {
    // Body and glass are cut from the same shape, which keeps the windows fitted to the bodywork.
    // The nozzle's place and the 0.36 wheel radius repeat CarFrame's defaults as plain numbers, so
    // change them together.
    const eng::VehicleBodyShape shape;
    auto paint = Paint{.name = "Body Paint", .tint = {0.95f, 0.45f, 0.1f}, .metallic = 0.5f, .roughness = 0.32f}.Make();
    auto glass = Paint{.name = "Glass", .color = {0.05f, 0.07f, 0.1f}, .metallic = 0.2f, .roughness = 0.08f}.Make();
    auto metal = Paint{.name = "Nozzle", .color = {0.25f, 0.26f, 0.28f}, .metallic = 0.9f, .roughness = 0.35f}.Make();
    Show(car, "Body", eng::MeshBuilder::VehicleBody(shape), paint);
    Show(car, "Glass", eng::MeshBuilder::VehicleGlass(shape), glass);
    Show(car, "Nozzle", eng::MeshBuilder::Cylinder(0.16f, 0.4f, 14), metal, {0.0f, 0.7f, -2.05f}, {90.0f, 0.0f, 0.0f});
    auto tyre = eng::MeshBuilder::Tyre(0.36f, 0.3f, 18);
    auto rim = eng::MeshBuilder::Rim(0.36f, 0.3f, 18);
    auto rubber = Paint{.name = "Tyre", .color = {0.08f, 0.08f, 0.09f}, .roughness = 0.9f}.Make();
    auto chrome = Paint{.name = "Rim", .color = {0.85f, 0.86f, 0.9f}, .metallic = 0.9f, .roughness = 0.25f}.Make();
    // These names must match the pivots AddWheels creates; a pivot that isn't found gets no
    // visible wheel.
    for (const char* name : {"Pivot FL Wheel", "Pivot FR Wheel", "Pivot RR Wheel", "Pivot RL Wheel"}) {
        eng::Transform* pivot = car.transform().Find(name);
        if (!pivot) continue;
        const bool left = std::string(name).find("L Wheel") != std::string::npos;  // FL and RL face outward mirrored
        // The half turn goes on a child, which leaves the pivot's own rotation to the vehicle
        // controller.
        GameObject& wheel = Child(pivot->gameObject(), "Wheel", {});
        wheel.transform().SetLocalEulerAngles({0.0f, left ? 180.0f : 0.0f, 0.0f});
        wheel.AddComponent<eng::MeshRenderer>(tyre, rubber);
        Show(wheel, "Rim", rim, chrome);
    }
}

// Brake lights in the tail's corners and reverse lights beside the nozzle.
// Their materials blend, because the light control fades their alpha.
void CarTemplates::AddLights(GameObject& car) {
    // Half the body's length plus a hair: a body 4 long puts the lamp centres at -2.005, so they
    // show just outside the tail instead of lying flush with it.
    const float rear = -eng::VehicleBodyShape{}.length * 0.5f - 0.005f;
    auto lamp = eng::MeshBuilder::BevelledBox({0.36f, 0.12f, 0.06f}, 0.02f);
    auto reverseLamp = eng::MeshBuilder::BevelledBox({0.14f, 0.1f, 0.06f}, 0.02f);
    auto& lights = car.AddComponent<ControlLuces>();
    for (float side : {-1.0f, 1.0f}) {
        // Each lamp gets a material of its own, so fading one doesn't alter the others.
        auto brake = Paint{.name = "Brake Light",
                           .color = {0.95f, 0.08f, 0.06f},
                           .roughness = 0.5f,
                           .emission = {3.0f, 0.25f, 0.15f},
                           .blend = eng::BlendMode::Transparent}
                         .Make();
        // The light control keeps the address of this renderer, so the lamp must not be destroyed
        // while the control still uses it.
        lights.luzFrenoRendererArray.push_back(&Show(car, "Brake Light", lamp, brake, {side * 0.64f, 0.62f, rear}));
        auto reverse = Paint{.name = "Reverse Light",
                             .color = {1.0f, 0.98f, 0.92f},
                             .roughness = 0.5f,
                             .emission = {2.2f, 2.1f, 1.9f},
                             .blend = eng::BlendMode::Transparent}
                           .Make();
        lights.luzMarchaAtrasRendererArray.push_back(
            &Show(car, "Reverse Light", reverseLamp, reverse, {side * 0.34f, 0.62f, rear}));
    }
}

// A car with no record to size it from drives like a new player's car.
void CarTemplates::TuneController(eng::VehicleController& controller, const UpgradeTuning& upgrades) {
    // The coefficient is force per unit of mass, in effect an acceleration, so the car's pull
    // stays the same if kMass changes.
    controller.maxDriveForce = kMass * upgrades.minMaxDriveForceCoef;
    // The tuning holds three times the value the controller takes: 90 in the tuning becomes 30
    // here.
    controller.maxSpeedForward = upgrades.minMaxSpeedForward / 3.0f;
    // Below the tyres' grip of about 12.7 m/s^2, so that full lock holds
    // its line; in reverse far below, where the car would spin.
    controller.fullLockLateralAcceleration = 11.0f;
    controller.reverseFullLockLateralAcceleration = 6.0f;
}

void CarTemplates::AddWheels(GameObject& car, eng::VehicleController& controller, const CarFrame& frame) {
    struct Place {
        const char* pivot;
        Vector3 position;
        bool front;
    };
    // In the order the car set-up mounts them: FL, FR, RR, RL.
    const float x = frame.halfTrack, y = frame.axleHeight;
    // Left is negative x and front is positive z. The position serves both the pivot and the
    // controller's wheel, so the drawn wheel and the simulated one start at the same point.
    const Place places[] = {{"Pivot FL Wheel", {-x, y, frame.frontAxle}, true},
                            {"Pivot FR Wheel", {x, y, frame.frontAxle}, true},
                            {"Pivot RR Wheel", {x, y, frame.rearAxle}, false},
                            {"Pivot RL Wheel", {-x, y, frame.rearAxle}, false}};
    for (const Place& p : places) {
        GameObject& pivot = Child(car, p.pivot, p.position);
        eng::VehicleWheel wheel;
        wheel.position = p.position;
        wheel.radius = frame.wheelRadius;
        wheel.suspensionDistance = 0.3f;
        wheel.front = p.front;
        wheel.steer = p.front;
        // All four wheels drive, though only the front pair steers.
        wheel.drive = true;
        wheel.pivot = &pivot.transform();
        controller.wheels.push_back(wheel);
    }
}

void CarTemplates::AddAnchors(GameObject& car, VehicleRocket& rocket, const CarFrame& frame) {
    // The floor point lies 0.25 lower than the air point. A low centre of mass resists tipping in
    // corners, while the higher one is close to the default shell's centre at 0.62, about which a
    // tumbling car looks natural.
    rocket.floorCoM = &Child(car, "Floor CoM", {0.0f, 0.35f, 0.0f}).transform();
    rocket.airCoM = &Child(car, "Air CoM", {0.0f, 0.6f, 0.0f}).transform();
    // A roof guard: in the air the car lands on it instead of its glass.
    GameObject& balance = Child(car, "Air Balance Collider", {0.0f, 1.1f, -0.3f});
    // The guard spans heights 0.975 to 1.225, clear above the default shell's top at 0.92. It
    // starts inactive, and the rocket receives its address so that it can be switched on.
    balance.AddComponent<eng::BoxCollider>(Vector3{1.5f, 0.25f, 2.0f});
    balance.SetActive(false);
    rocket.airBalanceCollider = &balance;
    RocketEffects fx;
    // The flame starts 0.1 behind the tail, at z = -2.15 for the default frame, so that it doesn't
    // begin inside the body.
    fx.rocketAnchors = {&Child(car, "Rocket Nozzle", {0.0f, frame.nozzleHeight, frame.tail - 0.1f}).transform()};
    // Just outside the shell: a width of 1.8 gives 0.95 to either side.
    const float side = frame.shellSize.x * 0.5f + 0.05f;
    fx.contrailAnchors = {&Child(car, "Contrail L", {-side, 0.9f, frame.tail + 0.05f}).transform(),
                          &Child(car, "Contrail R", {side, 0.9f, frame.tail + 0.05f}).transform()};
    fx.jumpAnchor = &Child(car, "Jump Point", {0.0f, 0.1f, 0.0f}).transform();
    fx.smashAnchor = &Child(car, "Smash Point", {0.0f, 0.05f, 0.0f}).transform();
    fx.continuousRocket = ContinuousRocketEffect();
    fx.impulseRocket = ImpulseRocketEffect();
    fx.backFire = BackFireEffect();
    fx.contrail = ContrailEffect();
    fx.jump = JumpEffect();
    fx.smashInit = SmashInitEffect();
    fx.smashEnd = SmashEndEffect();
    fx.secondJumpScale = 0.7f;
    fx.smashScale = 1.5f;
    // No audio manager is passed, so the parameter's default applies until SetSounds provides one.
    AddPresentation(car, std::move(fx));
}

void CarTemplates::AddPresentation(GameObject& car, RocketEffects effects, AudioManager* sounds) {
    auto& presentation = car.AddComponent<RocketPresentation>();
    presentation.effects = std::move(effects);
    presentation.audioManager = sounds;
}

// Does nothing to a car without a RocketPresentation. The manager is handed over as a plain
// pointer, so it should outlive its use by the car.
void CarTemplates::SetSounds(GameObject& car, AudioManager* sounds) {
    if (auto* presentation = car.GetComponent<RocketPresentation>()) presentation->audioManager = sounds;
}

CarTuning CarTemplates::BuiltInTuning() {
    CarTuning t;
    t.skills = {.carCanJumpFirst = true,
                .carCanRocketContinuous = true,
                .carCanFlip = true,
                .carCanJumpSecond = true,
                .carCanRocketImpulse = true,
                .carCanMagnetic = true,
                .carCanSmash = true};
    // Driving and air control. Torques are sized for this body's inertia
    // against the air's angular damping of 3.5.
    DriveTuning& d = t.drive;
    d.fallingGravityScale = 1.4f;
    d.pitchDPS = 22000.0f;
    d.yawDPS = 20000.0f;
    d.rollDPS = 7000.0f;
    d.maxPitchVelocity = 5.0f;
    d.maxYawVelocity = 4.0f;
    d.maxRollVelocity = 6.0f;
    // The pull eases from twice the car's weight at -1 to once its weight at 0.3; halfway, at
    // -0.35, it is one and a half times.
    d.magneticForceVsAttitude = AnimationCurve::Linear(-1.0f, 2.0f * kMass * 9.81f, 0.3f, 1.0f * kMass * 9.81f);
    d.isContrailSpeedAvailable = true;
    d.speedEvents = 35;
    d.waterDrag = 3.0f;
    d.waterAngularDrag = 3.0f;
    // The engine upgrades move drive and top speed between these ends.
    UpgradeTuning& u = t.upgrades;
    // TuneController and TuneRocket start a car at the lower end of each of these pairs, so
    // raising a minimum changes cars that have no upgrades.
    u.minMaxDriveForceCoef = kDriveForceCoef[0];
    u.maxMaxDriveForceCoef = kDriveForceCoef[1];
    u.minMaxSpeedForward = kTopSpeed[0];
    u.maxMaxSpeedForward = kTopSpeed[1];
    u.minRocketImpulseForceCoef = 8.0f;
    u.maxRocketImpulseForceCoef = 16.0f;
    u.minRocketContinuosForceCoef = 12.0f;
    u.maxRocketContinuosForceCoef = 20.0f;
    t.jumps = {.jumpHeight = 2.9f,
               .secondJumpHeight = 2.0f,
               .jumpMaxTime = 0.2f,
               .jumpExtraForce = 4000.0f,
               .jumpTorquefix = -150.0f};
    // Flips: torque at full strength for most of the turn, then let go so
    // the car comes round level. The jump's rise carries the car for the
    // first 0.2 s, so a flip started just off the ground has the height to
    // come round; then gravity is held off until 0.3 s. The backflip, helped
    // by the take-off's nose-up kick, needs less torque than the front flip.
    FlipTuning& f = t.flips;
    f.flipMaxDelayFromJumpTriggeredTime = 0.25f;
    // The force and torque curves below reach zero at this same 0.6 s, so move their last keys
    // along with it or the flip will be cut short or coast.
    f.flipingForwardMaxTime = 0.6f;
    f.flipForwardForceAnimCurve = AnimationCurve::Linear(0.0f, 9000.0f, 0.6f, 0.0f);
    f.flipForwardTorqueAnimCurve = AnimationCurve({{0.0f, 90000.0f}, {0.35f, 90000.0f}, {0.6f, 0.0f}});
    f.flipForwardAntiGravityAnimCurve = FlipHold();
    f.FlipRearXToqueForceAdim = 0.82f;
    // The factor and the curve on the next line are both zero, so the rear flip is tuned for no
    // turn about z.
    f.FlipRearZToqueForceAdim = 0.0f;
    f.flipRearZTorqueAnimCurve = AnimationCurve::Linear(0.0f, 0.0f, 0.6f, 0.0f);
    f.flipingRightMaxTime = 0.6f;
    f.flipRightForceAnimCurve = AnimationCurve::Linear(0.0f, 9000.0f, 0.6f, 0.0f);
    // Rolling takes far less torque than pitching. For a uniform box of the default shell's size
    // the inertias compare as 0.6^2 + 4^2 = 16.36 to 0.6^2 + 1.8^2 = 3.6, about 4.5 to 1, the same
    // ratio as 90000 to 20000.
    f.flipRightTorqueAnimCurve = AnimationCurve({{0.0f, 20000.0f}, {0.35f, 20000.0f}, {0.6f, 0.0f}});
    f.flipRightAntiGravityAnimCurve = FlipHold();
    f.angularSpeedToFlipRecovering = 4.0f;
    // The target attitude is 25 degrees nose down, as a positive turn about x lowers the front.
    // The force comes to 25 per unit of mass, roughly two and a half times gravity.
    t.smash = {.SmashTriggersMaxTimeBtwTriggers = 0.35f,
               .targetEulerAttitudeBeforeSmash = {25.0f, 0.0f, 0.0f},
               .angularSpeedToTargetAttitude = 8.0f,
               .maxTimeToAchieveTargetAttitude = 0.35f,
               .timeToStopBeforeSmash = 0.1f,
               .smashForce = kMass * 25.0f,
               .timeMaxBtwFirstAndLastWheelContactSmashing = 0.25f};
    t.rocket.tireFrictionBalanceByRocketOffset = -0.1f;  // more rear grip keeps a boosting car straight
    t.nitrous.nitroConsumptions = {-0.5f, -0.3f};
    // Depletion is set to four times the refill rate, so nitrous burned in one second takes about
    // four to win back. The maximum isn't set here and keeps NitrousTuning's default.
    t.nitrous.refillRate = 0.2f;
    t.nitrous.depletionRate = 0.8f;
    return t;
}

// Copies the tuning group by group, then derives the two forces from mass and coefficient. Nitrous
// isn't part of this: it goes to its own component through TuneNitrous.
void CarTemplates::TuneRocket(VehicleRocket& r, const CarTuning& t) {
    r.skills = t.skills;
    r.drive = t.drive;
    r.jumps = t.jumps;
    r.flips = t.flips;
    r.smash = t.smash;
    r.rocket = t.rocket;
    r.upgrades = t.upgrades;
    // Without a record to size them from, a new player's rocket.
    r.rocketImpulseForce = kMass * t.upgrades.minRocketImpulseForceCoef;
    r.rocketContinuosForce = kMass * t.upgrades.minRocketContinuosForceCoef;
}

void CarTemplates::TuneNitrous(NitrousSystem& nitrous, const NitrousTuning& t) {
    nitrous.maxNitrous = t.maxNitrous;
    nitrous.refillRate = t.refillRate;
    nitrous.depletionRate = t.depletionRate;
    nitrous.nitroConsumptions = t.nitroConsumptions;
}

// The steady burn loops at scale 1, the measure for the impulse's 1.5. Like the impulse, back fire
// and contrail, it is built idle and has to be played.
eng::Prefab CarTemplates::ContinuousRocketEffect() {
    return CarEffects::Flame("Rocket Flame", true, 1.0f, 160.0f, 1.0f);
}
eng::Prefab CarTemplates::ImpulseRocketEffect() { return CarEffects::Impulse("Rocket Impulse", 0.35f); }
eng::Prefab CarTemplates::BackFireEffect() {
    return Particles("Back Fire", false, 0.2f, false, 200.0f, eng::Color{1.0f, 0.3f, 0.1f, 1.0f});
}
eng::Prefab CarTemplates::ContrailEffect() {
    return Particles("Contrail", true, 1.0f, false, 60.0f, eng::Color::white());
}
// Plays as soon as it exists, as do both smash effects, so creating the object is enough to show
// the puff.
eng::Prefab CarTemplates::JumpEffect() {
    return Particles("Jump Dust", false, 0.25f, true, 160.0f, eng::Color{0.8f, 0.75f, 0.65f, 1.0f});
}
eng::Prefab CarTemplates::SmashInitEffect() {
    return Particles("Smash Init", false, 0.3f, true, 160.0f, eng::Color{0.6f, 0.8f, 1.0f, 1.0f});
}
eng::Prefab CarTemplates::SmashEndEffect() { return CarEffects::SmashLanding("Smash Dust", 0.3f); }
