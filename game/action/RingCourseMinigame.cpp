/*
 * Moves a ring course forward one ring at a time. A touch reaches OnCollectableReached, which
 * counts the ring, bursts it and either places the next one or ends the minigame, leaving a
 * dissolve at the old place in both cases. The ring in place and the one bursting are held in
 * separate handles, so the burst can go on while the next ring already stands. Derived courses add
 * their own steps through the two hooks, one after the burst and one after the placing.
 */
#include "game/action/RingCourseMinigame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/action/MinigameManager.h"

namespace {
constexpr float kBurstSpeed = 100.0f;
constexpr float kBurstLifetime = 2.0f;
constexpr float kDissolveLifetime = 2.0f;

// The sign is tested before the cast, which would turn -1 into a huge index.
bool InRange(const std::vector<eng::Vector3>& positions, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < positions.size();
}
}  // namespace

void RingCourseMinigame::MiniGameCollectableCollected(ContactTag, eng::Transform&, bool, bool, eng::GameObject&) {
    OnCollectableReached();
}

void RingCourseMinigame::OnCollectableReached() {
    // The new count is also the index of the next ring, and n - 1 that of the ring just passed.
    // With a total of 3, n = 1 places ring 1 and dissolves ring 0, n = 2 places ring 2 from the
    // final template, and n = 3 ends the course and dissolves ring 2.
    const int n = ++currentCollectablesCollected;
    const int total = collectableTotals;
    eng::Log::Info("Ring passed: " + std::to_string(n) + " of " + std::to_string(total));
    // Must come before SpawnCollectable, which overwrites collectablePrefabInst: the other way
    // round, the new ring would burst and the old one stay.
    DestroyCollectable();
    OnRingPassed(n);
    if (n >= total) {
        if (MinigameManager* manager = MinigameManager::instance.get()) manager->EndMinigame(true);
        SpawnDissolveCollectable(collectablesPositionsCurrent, n - 1, true);
        OnRingsPlaced(true);
        return;
    }
    SpawnCollectable(collectablesPositionsCurrent, n, n == total - 1);
    SpawnDissolveCollectable(collectablesPositionsCurrent, n - 1, false);
    OnRingsPlaced(false);
}

void RingCourseMinigame::SpawnCollectable(const std::vector<eng::Vector3>& checkpointsPositions, int index,
                                          bool isFinalCheckpoint) {
    // With no position for the index nothing is placed, and collectablePrefabInst keeps what it
    // held.
    if (!InRange(checkpointsPositions, index)) return;
    collectablePrefabInst = SpawnInContainer(isFinalCheckpoint ? collectableFinalPrefab : collectablePrefab,
                                             checkpointsPositions[static_cast<std::size_t>(index)]);
}

void RingCourseMinigame::SpawnDissolveCollectable(const std::vector<eng::Vector3>& checkpointsPositions, int index,
                                                  bool isFinalCheckpoint) {
    const eng::Prefab& effect = isFinalCheckpoint ? collectableFinalDissolvePrefab : collectableDissolvePrefab;
    // A course may leave a dissolve template empty; the ring then goes without one.
    if (!InRange(checkpointsPositions, index) || !effect) return;
    // The final dissolve has no parent, so that the end of the minigame,
    // which empties the container, leaves it to play out.
    eng::GameObject& dissolve = world().Instantiate(effect, isFinalCheckpoint ? nullptr : collectablesContainer.get());
    dissolve.transform().SetPositionAndRotation(checkpointsPositions[static_cast<std::size_t>(index)],
                                                eng::Quaternion::identity());
    collectablePrefabDissolveInst = &dissolve;
    world().Destroy(dissolve, kDissolveLifetime);
}

void RingCourseMinigame::DestroyCollectable() {
    eng::GameObject* ring = collectablePrefabInst.get();
    // StopAllChildParticleSystems works on this handle, so it has to be set before that call
    // below. With no ring in place it becomes empty too.
    collectablePrefabPreviousInst = ring;
    collectablePrefabInst.reset();
    if (!ring) return;
    // Off the container, under the minigame: the last ring's burst ends
    // the minigame, whose end empties the container, and would vanish with
    // it before the fire had left the ring.
    ring->transform().SetParent(&transform());
    if (eng::Transform* fire = ring->transform().Find("Fire Circle")) {
        if (auto* particles = fire->gameObject().GetComponent<eng::ParticleSystem>()) {
            particles->velocityOverLifetime.enabled = true;
            particles->velocityOverLifetime.z = kBurstSpeed;
        }
    }
    StopAllChildParticleSystems();
    world().Destroy(*ring, kBurstLifetime);
}

void RingCourseMinigame::StopAllChildParticleSystems() {
    eng::GameObject* ring = collectablePrefabPreviousInst.get();
    if (!ring) return;
    for (eng::ParticleSystem* particles : ring->GetComponentsInChildren<eng::ParticleSystem>()) particles->Stop(false);
}
