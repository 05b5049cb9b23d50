/*
 * Assembles the garage in one pass: room, platform, sounds, menu components, cameras, interface,
 * and last the links between windows, cameras and paint. Build creates the parts and passes
 * references along, so the order matters: the platform must exist before the car switcher is given
 * its spot, and the cameras before the interface, whose settings look for a camera's bloom.
 * Afterwards the parts talk through events: a window switch moves the camera and opens or closes
 * the paint appliers, and each new car model is given its sounds. Callbacks hold handles, which
 * they check before use.
 */
#include "game/scenes/GarageScene.h"
#include "game/scenes/ShowroomSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/OrbitCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerMainMenu.h"
#include "game/audio/SceneSoundLists.h"
#include "game/camera/FreeLookCamera.h"
#include "game/garage/ApplyColor.h"
#include "game/garage/ApplyWheelColor.h"
#include "game/garage/GarageCameraController.h"
#include "game/garage/Garagecarswitcher.h"
#include "game/garage/GaragePlatformMovement.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/scenes/CarModels.h"
#include "game/scenes/CarParts.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/GarageUiBuilder.h"
#include "game/scenes/Paint.h"
#include "game/scenes/SceneMusic.h"
#include "game/scenes/ShowroomSettings.h"
#include "game/scenes/StartupScene.h"
#include "game/scenes/WheelModels.h"
#include "game/startup/ConsentController.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/ContactTags.h"
#include "game/vehicle/CarInputMap.h"

using eng::Color;
using eng::GameObject;
using eng::MeshBuilder;
using eng::Vector3;

namespace {

// Height of the platform's top above the showroom floor, and of the car's
// origin above that: the wheels rest 0.16 m below it.
constexpr float kPlatformTop = 0.22f;
// The wheels, 0.16 m below the origin, end 1 cm above the disc, which leaves room for the shadow
// half a centimetre above it.
constexpr float kCarLift = 0.17f;

// One name for each wheel model, in the models' order. The array is sized by kCount, so a model
// added without a name would leave a null entry.
const char* const kWheelNames[WheelModels::kCount] = {"STREET", "OFF-ROAD", "SLICK", "CLASSIC"};

// The rocket puff that shows an upgrade on the car on show.
AudioManager& AddCarSounds(eng::World& world) {
    // Starts from the whole action phase list and keeps just the sound with this exact name. If it
    // were renamed in that list, the manager would be created empty and the garage's car would
    // stay silent.
    std::vector<Sound> sounds = SceneSoundLists::ActionPhase();
    std::erase_if(sounds, [](const Sound& s) { return s.name != "Rocket Impulse"; });
    return world.CreateGameObject("Car Sounds").AddComponent<AudioManager>(std::move(sounds));
}

}  // namespace

void GarageScene::Build(eng::World& world) {
    ShowroomSettings::Place(world.CreateGameObject("Garage"));
    StartupScene::AddPersistentServices(world);
    BuildShowroom(world);
    eng::Transform& carSpot = BuildPlatform(world);
    AudioManagerMainMenu& sounds = SceneSoundLists::AddGarage(world);
    AudioManager& carSounds = AddCarSounds(world);
    SceneMusic::AddGarage(world);

    GameObject& menu = world.CreateGameObject("Main Menu");
    // The interface manager first: it must hold the data controller before
    // the car switcher places the first car and refreshes it.
    auto& ui = menu.AddComponent<UiMainMenuManager>();
    ui.audioManagerMainMenu = &sounds;
    ui.powerUpSlotAvailableAlpha = 0.3f;
    ui.powerUpSlotBuildedAlpha = 1.0f;
    // Names are added by model index, so entry i belongs to model i of the car switcher's list.
    for (int i = 0; i < CarModels::kCount; ++i) ui.carNames.push_back(CarModels::DisplayName(i));
    ui.wheelNames.assign(std::begin(kWheelNames), std::end(kWheelNames));
    auto& body = menu.AddComponent<ApplyColor>();
    auto& wheelPaint = menu.AddComponent<ApplyWheelColor>();
    auto& wheels = menu.AddComponent<GarageWheelswitcher>();
    wheels.wheelPrefabs = WheelModels::All();
    // Gives every wheel model two materials. The list is kCount long and has to match the number
    // of prefabs assigned above.
    wheels.wheelTotalMaterials.assign(WheelModels::kCount, 2);
    wheels.applyWheelColor = &wheelPaint;
    wheels.uiMainMenuManager = &ui;
    // The wheel switcher and the interface manager refer to each other, so this link can be made
    // only once both exist.
    ui.garageWheelswitcher = &wheels;
    auto& cars = menu.AddComponent<Garagecarswitcher>();
    cars.modelPrefabs = CarModels::All();
    cars.carTotalMaterials = CarModels::TotalMaterials();
    cars.applyColor = &body;
    cars.applyWheelColor = &wheelPaint;
    cars.garageWheelswitcher = &wheels;
    cars.uiMainMenuManager = &ui;
    // The spot is a descendant of the turning platform, so what is placed under it turns along.
    cars.platform = &carSpot;
    // Looked up by name: it must stay the name that BuildPlatform gives the shadow object.
    cars.carShadow = carSpot.Find("Car Shadow");
    // Each switch brings a new car object, so the sounds are handed over on every creation and not
    // just once. If the sound manager is gone, the handle gives null, which SetSounds also has as
    // its default value.
    cars.modelCreated.Subscribe([audio = eng::Handle<AudioManager>(&carSounds)](GameObject& car) {
        CarTemplates::SetSounds(car, audio.get());
    });

    // Comes before the interface is built, because the settings window there takes the first Bloom
    // in the world, and the cameras carry it.
    GarageCameraController& cameras = BuildCameras(world);
    auto& flow = menu.AddComponent<UIGarageWindowsFlow>();
    auto& loader = world.CreateGameObject("Scene Flow").AddComponent<NewSceneLoad>();
    // BuildPlatform has added this component by now. The pointer is dereferenced below without a
    // check, so the platform has to be built first.
    auto* platform = world.FindFirst<GaragePlatformMovement>();
    // The two callbacks below stay with the menu's buttons after Build returns, so they capture
    // this handle by value and do nothing once the manager is gone.
    const eng::Handle<UiMainMenuManager> menuManager(&ui);
    auto openPrivacy = [menuManager] {
        if (UiMainMenuManager* m = menuManager.get()) m->OpenPrivacyOptions();
    };
    auto resetConsent = [menuManager] {
        if (UiMainMenuManager* m = menuManager.get()) m->ResetConsentInformation();
    };
    // The targets are a temporary that lives until this statement ends. The builder may read them
    // while it works but must not keep a reference to them.
    eng::CanvasGroup& menuGroup = GarageUiBuilder::Build(
        world, flow, {ui, cars, wheels, *platform, loader, body, wheelPaint, openPrivacy, resetConsent});
    loader.mainMenuCanvasGroup = &menuGroup;
    auto& consent = menu.AddComponent<ConsentController>();
    // The interface builder gives the button this name, so the search works only after it has run.
    // With another name the consent controller would be left without its button.
    if (GameObject* button = world.Find("OpenPrivacyOptions"))
        consent.privacyButton = button->GetComponent<eng::Button>();
    // Nothing is driven in the garage: its menu has the pad.
    if (auto* events = world.GetSystem<eng::UiSystem>()) events->events().ClaimNavigation(menuGroup.gameObject());
    FollowWindows(flow, cameras);
    PaintWithWindows(flow, body, wheelPaint);
}

// A dark, glossy showroom: a floor that catches the lights, a curved wall
// of panels behind the car with glowing strips, and a warm key light.
void GarageScene::BuildShowroom(eng::World& world) {
    auto& env = world.CreateGameObject("Environment").AddComponent<eng::Environment>();
    env.sky.top = {0.04f, 0.06f, 0.14f, 1.0f};
    env.sky.horizon = {0.22f, 0.2f, 0.26f, 1.0f};
    env.sky.ground = {0.1f, 0.1f, 0.12f, 1.0f};
    env.sky.ambientIntensity = 0.75f;
    env.sky.fogStart = 18.0f;
    env.sky.fogDensity = 0.03f;
    GameObject& sun = world.CreateGameObject("Key Light");
    sun.transform().SetEulerAngles({58.0f, 145.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.color = {1.0f, 0.94f, 0.85f, 1.0f};
    light.intensity = 1.15f;
    light.shadowStrength = 0.55f;
    light.shadowDistance = 25.0f;

    GameObject& room = world.CreateGameObject("Showroom");
    CarParts::Show(
        room, "Floor", MeshBuilder::Plane(60.0f),
        Paint{.name = "Floor", .color = {0.16f, 0.17f, 0.2f, 1}, .metallic = 0.3f, .roughness = 0.28f}.Make())
        .castShadows = false;
    auto wall = Paint{.name = "Wall", .color = {0.2f, 0.22f, 0.28f, 1}, .metallic = 0.1f, .roughness = 0.7f}.Make();
    // The emission goes above 1 in green and blue, over the cameras' bloom threshold of 0.95,
    // which makes the strips glow.
    auto strip = Paint{.name = "Light Strip", .color = {0.5f, 0.8f, 1.0f, 1}, .emission = {0.6f, 1.4f, 2.4f}}.Make();
    auto panel = MeshBuilder::BevelledBox({3.6f, 8.0f, 0.4f}, 0.08f);
    auto lamp = MeshBuilder::Box({0.14f, 7.0f, 0.1f});
    // A ring of panels round the platform, facing it, with a glowing strip
    // in every joint, so that the car has a backdrop from every side.
    constexpr int kPanels = 20;
    // Twenty panels stand 18 degrees apart. At a radius of 11.5 m neighbours are 2 * 11.5 * sin(9)
    // = 3.6 m apart, the width of one panel, so their edges meet. A change of count, radius or
    // width needs the others changed too.
    for (int i = 0; i < kPanels; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / kPanels;
        const float rad = angle * 3.14159265f / 180.0f;
        // The room stands outside the light's way to the car: none of it
        // casts a shadow, which keeps the shadow pass to the platform's.
        CarParts::Show(room, "Wall Panel", panel, wall, {11.5f * std::sin(rad), 4.0f, 11.5f * std::cos(rad)},
                       {0, angle, 0})
            .castShadows = false;
        // Half a step, 9 degrees, past the panel's centre is the joint with the next one. The
        // radius of 11.2 m brings the strip in front of the panels.
        const float joint = rad + 3.14159265f / kPanels;
        CarParts::Show(room, "Wall Light", lamp, strip, {11.2f * std::sin(joint), 4.0f, 11.2f * std::cos(joint)},
                       {0, angle + 180.0f / kPanels, 0})
            .castShadows = false;
    }
    CarParts::Show(room, "Ceiling Ring", MeshBuilder::Torus(6.0f, 0.08f, 48, 6), strip, {0, 7.5f, 0}, {90, 0, 0})
        .castShadows = false;
}

// The platform model stands with its forward axis up, so that turning it
// about that axis turns the car; its top carries the car and its shadow.
eng::Transform& GarageScene::BuildPlatform(eng::World& world) {
    GameObject& platform = world.CreateGameObject("Platform");
    platform.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& movement = platform.AddComponent<GaragePlatformMovement>();
    movement.isRotating = true;
    movement.rotationSpeed = 12.0f;
    movement.acceleration = 6.0f;
    GameObject& top = CarParts::Child(platform, "Turntable");
    // Undoes the platform's -90 degrees, so that everything under the turntable is placed in
    // ordinary upright coordinates with y as height.
    top.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    CarParts::Show(
        top, "Platform Disc", MeshBuilder::Cylinder(3.4f, kPlatformTop, 48, true),
        Paint{.name = "Platform", .color = {0.34f, 0.36f, 0.42f, 1}, .metallic = 0.7f, .roughness = 0.3f}.Make(),
        {0, kPlatformTop * 0.5f, 0});
    CarParts::Show(top, "Platform Rim", MeshBuilder::Torus(3.42f, 0.05f, 64, 6),
                   CarParts::Lamp("Platform Rim", {1.0f, 0.7f, 0.3f, 1}, {2.4f, 1.3f, 0.4f}), {0, kPlatformTop, 0},
                   {90, 0, 0});
    // The car's origin ends up 0.22 + 0.17 = 0.39 m above the showroom floor.
    GameObject& spot = CarParts::Child(top, "Car Spot", {0, kPlatformTop + kCarLift, 0});
    auto shadowPaint =
        Paint{.name = "Car Shadow", .color = {0, 0, 0, 0.55f}, .roughness = 1.0f, .blend = eng::BlendMode::Transparent}
            .Make();
    // Taking kCarLift off again brings the shadow from the car's origin down to the disc, and the
    // extra 5 mm keeps the two surfaces from flickering through each other.
    GameObject& shadow = CarParts::Child(spot, "Car Shadow", {0, 0.005f - kCarLift, 0});
    CarParts::Show(shadow, "Blob", MeshBuilder::Cylinder(0.5f, 0.002f, 32, true), shadowPaint);
    return spot.transform();
}

GarageCameraController& GarageScene::BuildCameras(eng::World& world) {
    // All three orbits follow this one point. It is no child of the platform, so the cameras stay
    // still while the car turns.
    GameObject& target = world.CreateGameObject("Camera Target");
    target.transform().SetPosition({0, 0.95f, 0});
    auto& controller = world.CreateGameObject("Garage Cameras").AddComponent<GarageCameraController>();
    auto& look = controller.gameObject().AddComponent<FreeLookCamera>();
    look.lookInput = CarInputMap::LookReader();
    // A full stick shows the car all round in four seconds; at the default
    // of one degree a second the stick seemed to do nothing.
    look.cameraLookSpeedHorizontal = 90.0f;
    struct View {
        const char* name;
        float radius, bottom, top, x, y;
    };
    // The order is the meaning of kMainView, kCloseView and kRearView (0, 1, 2), which
    // FollowWindows passes as indices. A new view goes at the end, or those constants must change.
    const View views[] = {{"Main View", 6.8f, 0.8f, 4.2f, 235.0f, 0.22f},
                          {"Close View", 6.2f, 0.6f, 3.0f, 125.0f, 0.3f},
                          {"Rear View", 6.8f, 0.8f, 3.6f, 25.0f, 0.3f}};
    for (const View& v : views) {
        GameObject& set = world.CreateGameObject(v.name);
        ContactTags::Set(set, ContactTag::MainCamera);
        auto& orbit = set.AddComponent<eng::OrbitCamera>();
        orbit.follow = &target.transform();
        orbit.radius = v.radius;
        orbit.bottomHeight = v.bottom;
        orbit.topHeight = v.top;
        auto& lens = set.AddComponent<eng::Camera>();
        lens.fieldOfView = 45.0f;
        lens.farClipPlane = 120.0f;
        auto& bloom = set.AddComponent<eng::Bloom>();
        bloom.SetThreshold(0.95f);
        bloom.SetIntensity(0.8f);
        // These three lists run in parallel: one index has to give the same view's object, orbit
        // and starting position, so they are always extended together.
        controller.gameObjects.push_back(&set);
        controller.freeLookCamera.push_back(&orbit);
        controller.initXyValues.push_back({v.x, v.y});
        look.cameras.push_back(&orbit);
        // The list's size is 1 only after the first view has been added, so the main view starts
        // active and the other two switched off.
        set.SetActive(controller.gameObjects.size() == 1);
    }
    return controller;
}

// The body paint opens with the style window (its tab is the first shown);
// leaving the window closes both, which puts back an unpaid preview.
void GarageScene::PaintWithWindows(UIGarageWindowsFlow& flow, ApplyColor& body, ApplyWheelColor& wheels) {
    // Handles are captured because the flow keeps this callback after the scene is built. Both
    // appliers must be alive before either is touched.
    flow.switchStarted.Subscribe(
        [b = eng::Handle<ApplyColor>(&body), w = eng::Handle<ApplyWheelColor>(&wheels)](int window) {
            ApplyColor* bodyPaint = b.get();
            ApplyWheelColor* wheelPaint = w.get();
            if (!bodyPaint || !wheelPaint) return;
            // Any other window closes both appliers, whichever tab was open, so no preview is left
            // behind.
            if (window != UIGarageWindowsFlow::kPersonalizationWindow) {
                bodyPaint->DeactivateBodyColorApplier();
                wheelPaint->DeactivateWheelColorApplier();
            } else if (!wheelPaint->isAlphed) {
                // Reached only when isAlphed is false on the wheel applier; otherwise the body
                // applier stays as it is.
                bodyPaint->ActivateBodyColorApplier();
            }
        });
}

void GarageScene::FollowWindows(UIGarageWindowsFlow& flow, GarageCameraController& cameras) {
    flow.switchStarted.Subscribe([handle = eng::Handle<GarageCameraController>(&cameras)](int window) {
        GarageCameraController* c = handle.get();
        if (!c) return;
        // Window 2 is the upgrades window in the interface builder. Main, settings, replays and
        // store all fall through to the main view, the camera whose bloom the settings window
        // adjusts.
        if (window == UIGarageWindowsFlow::kPersonalizationWindow)
            c->ActivateObjectByIndex(kCloseView);
        else if (window == 2)
            c->ActivateObjectByIndex(kRearView);
        else
            c->ActivateObjectByIndex(kMainView);
    });
}
