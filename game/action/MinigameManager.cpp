/*
 * Takes an entry point's minigame through a whole play: StartMinigame checks level and cost,
 * BeginRun charges and starts the clock, MinigameTimer counts down, and EndMinigame clears up,
 * pays a success and tells the listeners. An end comes from the clock or from the minigame itself.
 * Both rely on currentMinigame, which is set for the length of a play, bars a second start and
 * makes a second end do nothing. The remaining methods add and remove the entry points' particle
 * effects and switch their approach zones.
 */
#include "game/action/MinigameManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "game/action/LevelTable.h"
#include "game/action/Minigame.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/state/DataController.h"

eng::Handle<MinigameManager> MinigameManager::instance;

namespace {
constexpr const char* kClockSound = "Minigame Clock";
constexpr const char* kIdleSound = "Entry Point Idle";
constexpr float kEmbersDelay = 0.7f;
constexpr float kEmbersSpeed = 50.0f;
constexpr float kExplosionLifetime = 5.0f;
constexpr float kClockPitchRange = 20.0f;
}  // namespace

void MinigameManager::Awake() {
    if (!instance) instance = this;
    dataController = DataController::instance;
}

// The id indexes the saved list. Without data, or with an id outside the list, the level reads 0,
// the same as a minigame not yet completed.
int MinigameManager::LevelOf(const Minigame& minigame) const {
    const DataController* data = dataController.get();
    if (!data) return 0;
    const auto& levels = data->gameData.progressData.minigameLevelsCompleted;
    if (minigame.minigameId < 0 || static_cast<std::size_t>(minigame.minigameId) >= levels.size()) {
        eng::Log::Error("MinigameManager: no saved level for minigame " + std::to_string(minigame.minigameId));
        return 0;
    }
    return levels[static_cast<std::size_t>(minigame.minigameId)];
}

void MinigameManager::StartMinigame(eng::Transform& entryPointTr) {
    Minigame* minigame = entryPointTr.gameObject().GetComponent<Minigame>();
    DataController* data = dataController.get();
    if (!minigame || !data) {
        eng::Log::Error("MinigameManager: entry point " + entryPointTr.gameObject().name() +
                        (minigame ? " has no data controller" : " has no minigame"));
        return;
    }
    // The car crosses its own entry point while it plays around it: a second
    // start would charge again and leave the first countdown ticking.
    if (currentMinigame) return;
    // Set before BeginRun, which looks up the time limit by it and starts a minigame that lays out
    // its level from it.
    minigame->timesCompleted = LevelOf(*minigame);
    const float cost = LevelTable::At(miniGameEntryCost, minigame->timesCompleted, "miniGameEntryCost");
    // A cost equal to the balance is accepted: 50 against 50 starts the play and leaves 0.
    if (cost > static_cast<float>(data->gameData.progressData.softCurrencyAvailable)) {
        if (UIActionPhaseManager* hud = canvasManager.get()) hud->NotEnoughSoftCurrency(static_cast<int>(cost));
        eng::Log::Info("Not enough currency to start the minigame");
        return;
    }
    BeginRun(*minigame, entryPointTr, static_cast<int>(cost));
}

void MinigameManager::BeginRun(Minigame& minigame, eng::Transform& entryPointTr, int cost) {
    eng::Log::Info("StartMinigame");
    // Set before the minigame starts, because IsRunning compares against it and would stop the
    // routines started there.
    currentMinigame = &minigame;
    timer = TimeLimitOf(minigame);
    // The first tick has no delay, so timer has to hold the limit by now.
    tick_ = InvokeRepeatingFixed([this] { MinigameTimer(); }, 0.0f, timeBtwInvoke);
    dataController->ChangeSoftCurrencyAvailable(-cost);
    dataController->UpdateSoftCurrencyAvailableUI();
    // A minigame such as DryMinigame sets collectableTotals here, which the HUD call below reads.
    minigame.StartMinigame();
    if (UIActionPhaseManager* hud = canvasManager.get())
        hud->MinigameStartUI(minigame.miniGameType, minigame.collectableTotals);
    AudioManager::Play(audioManager, kClockSound);
    DestroyAllEntryPointsIdletPs();
    DeactivateAllEntryPointsZones();
    InstanceateEntryPointPs(entryPointTr, 1);
    // A running series is banked now and the coins stay hidden meanwhile.
    SoftCurrencyFarmingManager* farming = softCurrencyFarmingManager.get();
    if (BF_ASSERT(farming, "MinigameManager: no SoftCurrencyFarmingManager to bank the series"))
        farming->ResetTimer(false);
}

float MinigameManager::TimeLimitOf(const Minigame& minigame) const {
    return LevelTable::At(minigame.timeLimitByLevel, minigame.timesCompleted, "timeLimitByLevel");
}

void MinigameManager::MinigameTimer() {
    Minigame* minigame = currentMinigame.get();
    if (!minigame) return;
    // The pitch rises over the last 20 seconds: with 20 or more left it is 1, with 10 it is 2, and
    // towards 0 it nears 3.
    if (AudioManager* audio = audioManager.get())
        audio->NewPitchValue(kClockSound, 3.0f - 2.0f * std::min(timer, kClockPitchRange) / kClockPitchRange);
    timer -= timeBtwInvoke;
    // A rest below 0.1 counts as run out, so a sliver left by repeated float subtraction earns no
    // further tick.
    if (timer < 0.1f) {
        AudioManager::Play(audioManager, "Serie No Completed");
        EndMinigame(false);
        return;
    }
    if (UIActionPhaseManager* hud = canvasManager.get())
        hud->UpdateMiniGameUI(timer, TimeLimitOf(*minigame), minigame->currentCollectablesCollected,
                              minigame->collectableTotals);
}

// Both the clock and the last collectable can call this; the first call empties currentMinigame,
// so a later one returns at the test.
void MinigameManager::EndMinigame(bool success) {
    Minigame* minigame = currentMinigame.get();
    if (!minigame) return;
    eng::Log::Info(success ? "Minigame completed." : "Minigame ended without reward.");
    CancelInvoke(tick_);
    tick_ = 0;
    AudioManager::Stop(audioManager, kClockSound);
    if (UIActionPhaseManager* hud = canvasManager.get()) hud->MinigameEndUI();
    minigame->EndMinigame();
    // Has to come before the reset below, since RewardPlayer finds the minigame through
    // currentMinigame.
    if (success) RewardAndRaiseLevel(*minigame);
    currentMinigame.reset();
    timer = 0.0f;
    SoftCurrencyFarmingManager* farming = softCurrencyFarmingManager.get();
    if (BF_ASSERT(farming, "MinigameManager: no SoftCurrencyFarmingManager to bring the coins back"))
        farming->ScReset();
    ActivateAllEntryPointsZones();
    // Comes last, so listeners find no minigame running and the zones back on.
    ended.Invoke(success);
}

// The reward and the level it was won at reach the file in one save: a
// crash between two would leave the level to be won, and paid, again.
void MinigameManager::RewardAndRaiseLevel(Minigame& minigame) {
    DataController* data = dataController.get();
    if (!BF_ASSERT(data, "MinigameManager: no data controller to raise the level in")) return;
    // The batch lasts to the end of the function, so both calls have to stay within its scope.
    DataController::SaveBatch batch(*data);
    RewardPlayer();
    data->UpdateMinigameProgress(minigame.minigameId);
}

void MinigameManager::RewardPlayer() {
    Minigame* minigame = currentMinigame.get();
    DataController* data = dataController.get();
    if (!minigame || !BF_ASSERT(data, "MinigameManager: no data controller to pay the reward into")) return;
    // The level just played: progress is recorded after the reward.
    const eng::Vector3 reward = LevelTable::At(miniGameRewards, LevelOf(*minigame), "miniGameRewards");
    // Fractions are cut off: a reward of (100.9, 2, 0) pays 100, 2 and 0. The order is that of the
    // hard-currency pickups, with hard currency in the middle.
    const std::array<int, 3> amounts{static_cast<int>(reward.x), static_cast<int>(reward.y),
                                     static_cast<int>(reward.z)};
    data->AddCurrenciesAfterMinigame(amounts);
    if (UIActionPhaseManager* hud = canvasManager.get()) hud->AddCurrencyUI(amounts);
}

// Adds the explosion for 1 and the idle effect for 0 to an entry point. A level equal to maxLevels
// still gets its effect; one above it gets none.
void MinigameManager::InstanceateEntryPointPs(eng::Transform& entryPointTr, int TypeEntryPointPs) {
    Minigame* minigame = entryPointTr.gameObject().GetComponent<Minigame>();
    if (!minigame || LevelOf(*minigame) > maxLevels) return;
    const auto& templates = TypeEntryPointPs == 1 ? entryPointExplosionPsPrefab : entryPointIdlePsPrefab;
    if (minigame->miniGameType < 0 || static_cast<std::size_t>(minigame->miniGameType) >= templates.size() ||
        !templates[static_cast<std::size_t>(minigame->miniGameType)]) {
        eng::Log::Warning("MinigameManager: no entry point effect for minigame type " +
                          std::to_string(minigame->miniGameType));
        return;
    }
    const eng::Prefab& effectTemplate = templates[static_cast<std::size_t>(minigame->miniGameType)];
    // An effect is recognised by its name among the entry point's children. An explosion still
    // lingering from the last start therefore keeps a new one, and its sound, from starting.
    if (ChildNamed(entryPointTr, effectTemplate.name + "(Clone)")) {
        eng::Log::Info("EntryPoint ya existe entre los hijos. No se instanciará uno nuevo.");
        return;
    }
    eng::GameObject& effect = world().Instantiate(effectTemplate, &entryPointTr);
    const eng::Vector3 raised = entryPointTr.position() + eng::Vector3::up() * entryPointPsInstance_Y_Offset;
    effect.transform().SetPositionAndRotation(raised, entryPointTr.rotation());
    // The routine takes handles, since either object may be gone when its wait is over.
    if (TypeEntryPointPs == 1) StartCoroutine(MoveParticlesTowardsFirstCollectable(&effect, &entryPointTr));
    if (auto* particles = effect.GetComponent<eng::ParticleSystem>()) particles->Play();
    if (AudioManager* audio = audioManager.get()) {
        if (TypeEntryPointPs == 0) {
            // One idle sound serves all the entry points, so a further effect does not restart it.
            if (!audio->IsPlayingTheClip(kIdleSound)) audio->Play(kIdleSound);
        } else {
            audio->Play("Entry Point Explotion");
        }
    }
    eng::Log::Info("Nuevo EntryPoint instanciado con color actualizado.");
}

void MinigameManager::DestroyEntryPoinIdletPs(eng::Transform& entryPointTr) {
    Minigame* minigame = entryPointTr.gameObject().GetComponent<Minigame>();
    if (minigame && minigame->miniGameType >= 0 &&
        static_cast<std::size_t>(minigame->miniGameType) < entryPointIdlePsPrefab.size()) {
        const auto type = static_cast<std::size_t>(minigame->miniGameType);
        const std::string name = entryPointIdlePsPrefab[type].name + "(Clone)";
        // Each match leaves the parent inside the loop, so the search runs dry and duplicates go
        // too.
        while (eng::GameObject* effect = ChildNamed(entryPointTr, name)) {
            // Off the entry point at once, so that a new idle effect asked for
            // before the end of the frame is not taken for this one.
            effect->transform().SetParent(nullptr);
            world().Destroy(*effect);
            eng::Log::Info("EntryPoint Particles destruido");
        }
    }
    AudioManager::Stop(audioManager, kIdleSound);
    eng::Log::Info("No se han encontrado más Entry point particles que destruir");
}

void MinigameManager::DestroyAllEntryPointsIdletPs() {
    for (const auto& entryPoint : entryPoints)
        if (eng::GameObject* object = entryPoint.get()) DestroyEntryPoinIdletPs(object->transform());
}

void MinigameManager::ActivateAllEntryPointsZones() { SetZonesEnabled(true); }

void MinigameManager::DeactivateAllEntryPointsZones() { SetZonesEnabled(false); }

// Only the colliders are switched, so the zone objects stay as they are; a zone that is gone or
// has no collider is skipped.
void MinigameManager::SetZonesEnabled(bool enabled) {
    for (const auto& zone : entryPointsZones)
        if (eng::GameObject* object = zone.get())
            if (auto* collider = object->GetComponent<eng::Collider>()) collider->SetEnabled(enabled);
}

eng::Routine MinigameManager::MoveParticlesTowardsFirstCollectable(eng::Handle<eng::GameObject> entryPointParticles,
                                                                   eng::Handle<eng::Transform> entryPointTr) {
    co_await eng::WaitForSeconds{kEmbersDelay};
    eng::GameObject* effect = entryPointParticles.get();
    eng::Transform* entryPoint = entryPointTr.get();
    // An effect destroyed during the wait leaves nothing to do. A missing entry point does not
    // stop the routine, as the effect still needs its Destroy below.
    if (!effect) co_return;
    eng::Transform* embers = effect->transform().Find("Embers");
    auto* particles = embers ? embers->gameObject().GetComponent<eng::ParticleSystem>() : nullptr;
    const Minigame* minigame = entryPoint ? entryPoint->gameObject().GetComponent<Minigame>() : nullptr;
    if (particles && minigame && !minigame->collectablesPositionsCurrent.empty()) {
        // Normalised, so distance does not change the speed: a collectable 30 units straight up
        // gives (0, 1, 0) and a velocity of (0, 50, 0).
        const eng::Vector3 d = (minigame->collectablesPositionsCurrent.front() - entryPoint->position()).normalized();
        particles->velocityOverLifetime.enabled = true;
        // The direction is in world coordinates; in local space the effect's rotation would turn
        // it.
        particles->velocityOverLifetime.space = eng::ParticleSystem::Space::World;
        particles->velocityOverLifetime.x = d.x * kEmbersSpeed;
        particles->velocityOverLifetime.y = d.y * kEmbersSpeed;
        particles->velocityOverLifetime.z = d.z * kEmbersSpeed;
    }
    // The lifetime starts after the wait, so the effect lasts 0.7 + 5 = 5.7 seconds in all.
    world().Destroy(*effect, kExplosionLifetime);
}

eng::GameObject* MinigameManager::ChildNamed(eng::Transform& parent, const std::string& name) const {
    for (eng::Transform* child : parent.children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return nullptr;
}
