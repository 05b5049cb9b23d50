/*
 * Assembles the arena's four minigames into the world. Build sets up the shared manager, then
 * walks the types 0 to 3, adding two effects and an entry point for each, and finally attaches a
 * minigame component to each entry point. The type number ties this together: it picks the name,
 * colour, effects and site, and is the position in the manager's lists. Layouts are applied from
 * the entry point's position, so that has to be set first. AddDomoForceApplier stands apart and
 * does not depend on Build.
 */
#include "game/scenes/MinigameBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/action/DestructionMinigame.h"
#include "game/action/DomoForceApplier.h"
#include "game/action/DryMinigame.h"
#include "game/action/EntryPoint.h"
#include "game/action/MinigameManager.h"
#include "game/action/ObstaclesFifoMinigame.h"
#include "game/action/PlatformElements.h"
#include "game/action/RaceMinigame.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundPalette.h"
#include "game/scenes/CarTemplates.h"
#include "game/scenes/DestructionLayouts.h"
#include "game/scenes/DryLayouts.h"
#include "game/scenes/MinigameEconomy.h"
#include "game/scenes/MinigameTemplates.h"
#include "game/scenes/ObstaclesLayouts.h"
#include "game/scenes/PlatformTemplates.h"
#include "game/scenes/RaceCourses.h"
#include "game/scenes/RingTemplates.h"
#include "game/state/ContactTags.h"

namespace {
// Indexed by minigame type, so the order has to match kDestruction, kDry, kObstacles and kRace in
// the header.
constexpr const char* kEntryNames[4] = {"Destruction", "Dry", "Obstacles", "Race"};
constexpr float kStartRadius = 2.5f;
// Wide enough to announce the pad from a few car lengths away, narrow
// enough that neighbouring entry points do not glow together.
constexpr float kZoneRadius = 14.0f;
constexpr float kEffectHeight = 0.5f;
// A throw is written as a speed times the car's mass, so a new mass keeps the same speed. For the
// 1.2 t car, 12 m/s makes 14,400 kg m/s and the red box's 10 m/s makes 12,000.
constexpr float kDomeThrow = 12.0f * CarTemplates::kMass;
constexpr float kRedBoxThrow = 10.0f * CarTemplates::kMass;
// The element templates of `types` types, made by `element`. Elements wait
// deep in the floor slab, below the tallest of them, and rise in under a
// second, a beat apart.
void SetElements(PlatformElements& elements, int types, eng::Prefab (*element)(int)) {
    // Templates are appended in type order, so an element's type number is its index in the list.
    // This holds while the list starts empty; a second call on the same elements would append the
    // types again.
    for (int type = 0; type < types; ++type) elements.platformElementTypePrefabs.push_back(element(type));
    elements.initSapwnAltura = -6;
    elements.spawnTransitonTime = 0.8f;
    elements.timeBtwSpawns = 0.12f;
}

eng::GameObject& Child(eng::World& world, eng::GameObject& parent, const std::string& name) {
    eng::GameObject& child = world.CreateGameObject(name);
    // With false the child keeps its local pose, so the offsets set on it afterwards count from
    // the parent's origin.
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

eng::GameObject& Trigger(eng::World& world, eng::GameObject& entryPoint, const char* name, ContactTag tag,
                         float radius) {
    eng::GameObject& trigger = Child(world, entryPoint, name);
    ContactTags::Set(trigger, tag);
    auto& sphere = trigger.AddComponent<eng::SphereCollider>(radius);
    // A trigger reports overlap without blocking, so the car can drive onto the pad and through
    // the wide zone.
    sphere.SetTrigger(true);
    sphere.SetCenter({0, 1, 0});
    return trigger;
}

// A dark disc with a glowing ring in the minigame's colour.
void Pad(eng::World& world, eng::GameObject& entryPoint, eng::Color colour) {
    auto base = std::make_shared<eng::Material>("Entry Pad");
    base->SetColor(eng::Color{0.16f, 0.17f, 0.2f});
    base->SetFloat("_Roughness", 0.8f);
    auto glow = std::make_shared<eng::Material>("Entry Ring");
    glow->SetColor(colour);
    glow->SetColor("_EmissionColor", colour * 1.6f);
    eng::GameObject& pad = Child(world, entryPoint, "Pad");
    // Half the disc's 0.08 thickness, which rests its underside on the entry point's origin. The
    // ring goes slightly higher so that the disc does not hide it.
    pad.transform().SetLocalPosition({0, 0.04f, 0});
    pad.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Cylinder(3.4f, 0.08f, 32), base);
    eng::GameObject& ring = Child(world, entryPoint, "Ring");
    ring.transform().SetLocalPosition({0, 0.1f, 0});
    ring.transform().SetLocalEulerAngles({90, 0, 0});
    ring.AddComponent<eng::MeshRenderer>(eng::MeshBuilder::Torus(3.0f, 0.14f, 40, 8), glow).castShadows = false;
}
}  // namespace

ArenaMinigames MinigameBuilder::Build(eng::World& world, const MinigameSceneRefs& refs,
                                      const std::array<eng::Vector3, 4>& sites) {
    auto& manager = world.CreateGameObject("MinigameManager").AddComponent<MinigameManager>();
    manager.audioManager = refs.audio;
    manager.softCurrencyFarmingManager = refs.farming;
    manager.canvasManager = refs.hud;
    manager.maxLevels = MinigameEconomy::kMaxLevels;
    manager.miniGameEntryCost = MinigameEconomy::EntryCosts();
    manager.miniGameRewards = MinigameEconomy::Rewards();
    manager.entryPointPsInstance_Y_Offset = kEffectHeight;
    std::array<eng::GameObject*, 4> entryPoints{};
    for (int type = 0; type < 4; ++type) {
        // Each pass appends one entry to both effect lists and, in AddEntryPoint, to the entry
        // point and zone lists. The four lists therefore share one index, the type, and skipping a
        // type would shift those after it.
        manager.entryPointIdlePsPrefab.push_back(MinigameTemplates::IdleEffect(type));
        manager.entryPointExplosionPsPrefab.push_back(MinigameTemplates::ExplosionEffect(type));
        const auto i = static_cast<std::size_t>(type);
        entryPoints[i] = &AddEntryPoint(world, manager, type, sites[i]);
    }
    DestructionMinigame& destruction = AddDestruction(world, *entryPoints[kDestruction], refs.audio);
    DryMinigame& dry = AddDry(world, *entryPoints[kDry]);
    ObstaclesFifoMinigame& obstacles = AddObstacles(world, *entryPoints[kObstacles]);
    RaceMinigame& race = AddRace(world, *entryPoints[kRace], refs.audio);
    // The values fill ArenaMinigames by position, so their order has to follow its members.
    return {manager, entryPoints, destruction, dry, obstacles, race};
}

eng::GameObject& MinigameBuilder::AddEntryPoint(eng::World& world, MinigameManager& manager, int miniGameType,
                                                eng::Vector3 site) {
    // The type must lie within 0 to 3, as it indexes the name table directly.
    eng::GameObject& entryPoint = world.CreateGameObject(std::string("EntryPoint ") + kEntryNames[miniGameType]);
    // The minigame methods read this position back later and hand it to the layouts as their
    // origin.
    entryPoint.transform().SetPosition(site);
    entryPoint.AddComponent<EntryPoint>();
    Pad(world, entryPoint, MinigameTemplates::TypeColour(miniGameType));
    Trigger(world, entryPoint, "Start", ContactTag::EntryPoint, kStartRadius);
    manager.entryPointsZones.push_back(&Trigger(world, entryPoint, "Zone", ContactTag::EntryPointZone, kZoneRadius));
    manager.entryPoints.push_back(&entryPoint);
    return entryPoint;
}

DestructionMinigame& MinigameBuilder::AddDestruction(eng::World& world, eng::GameObject& entryPoint,
                                                     AudioManager* audio) {
    auto& destruction = entryPoint.AddComponent<DestructionMinigame>();
    destruction.minigameId = kDestruction;
    destruction.miniGameType = kDestruction;
    destruction.audioManager = audio;
    // A red box throws the 1.2 t car off at about 10 m/s.
    destruction.forceMagnitude = kRedBoxThrow;
    // The container is an object of its own, not a child of the entry point, so what is put in it
    // does not follow the entry point when that is moved or switched off.
    destruction.collectablesContainer = &world.CreateGameObject("Destruction Boxes").transform();
    for (int colour = 0; colour < DestructionMinigame::kColours; ++colour) {
        // Box and break effect share the colour index, so a box of colour 2 finds its own shards
        // in slot 2.
        destruction.boxPrefabs[static_cast<std::size_t>(colour)] = MinigameTemplates::Box(colour);
        destruction.BreakBoxPrefabs[static_cast<std::size_t>(colour)] = MinigameTemplates::BreakEffect(colour);
    }
    DestructionLayouts::Apply(destruction, entryPoint.transform().position());
    return destruction;
}

DryMinigame& MinigameBuilder::AddDry(eng::World& world, eng::GameObject& entryPoint) {
    auto& dry = entryPoint.AddComponent<DryMinigame>();
    dry.minigameId = kDry;
    dry.miniGameType = kDry;
    dry.collectablesContainer = &world.CreateGameObject("Dry Elements").transform();
    dry.collectablePrefab = MinigameTemplates::DryCollectable(false);
    dry.collectableFinalPrefab = MinigameTemplates::DryCollectable(true);
    SetElements(dry.elements, PlatformTemplates::kDryTypes, &PlatformTemplates::DryElement);
    DryLayouts::Apply(dry, entryPoint.transform().position());
    return dry;
}

ObstaclesFifoMinigame& MinigameBuilder::AddObstacles(eng::World& world, eng::GameObject& entryPoint) {
    auto& obstacles = entryPoint.AddComponent<ObstaclesFifoMinigame>();
    obstacles.minigameId = kObstacles;
    obstacles.miniGameType = kObstacles;
    obstacles.collectablesContainer = &world.CreateGameObject("Obstacles Course").transform();
    AddRings(obstacles, kObstacles);
    SetElements(obstacles.elements, PlatformTemplates::kObstacleTypes, &PlatformTemplates::ObstacleElement);
    ObstaclesLayouts::Apply(obstacles, entryPoint.transform().position());
    return obstacles;
}

RaceMinigame& MinigameBuilder::AddRace(eng::World& world, eng::GameObject& entryPoint, AudioManager* audio) {
    auto& race = entryPoint.AddComponent<RaceMinigame>();
    race.minigameId = kRace;
    race.miniGameType = kRace;
    race.audioManager = audio;
    race.collectablesContainer = &world.CreateGameObject("Race Course").transform();
    AddRings(race, kRace);
    RaceCourses::Apply(race, entryPoint.transform().position());
    return race;
}

// Obstacles and race both derive from RingCourseMinigame, which lets one method fill the four ring
// slots. The type goes on to RingTemplates and the flag picks the final ring; each dissolve
// template is made with the same pair of arguments as the ring it belongs to.
void MinigameBuilder::AddRings(RingCourseMinigame& minigame, int miniGameType) {
    minigame.collectablePrefab = RingTemplates::Ring(miniGameType, false);
    minigame.collectableFinalPrefab = RingTemplates::Ring(miniGameType, true);
    minigame.collectableDissolvePrefab = RingTemplates::Dissolve(miniGameType, false);
    minigame.collectableFinalDissolvePrefab = RingTemplates::Dissolve(miniGameType, true);
}

DomoForceApplier& MinigameBuilder::AddDomoForceApplier(eng::World& world) {
    auto& applier = world.CreateGameObject("DomoForceApplier").AddComponent<DomoForceApplier>();
    // Enough to throw the 1.2 t car back at about 12 m/s, whatever speed it
    // came in at: a dome is a bumper, not a wall.
    applier.forceMagnitude = kDomeThrow;
    applier.explosionSound = SoundPalette::Clip("Dome Impact");
    applier.collisionEffectPrefab = MinigameTemplates::DomeFlash();
    return applier;
}
