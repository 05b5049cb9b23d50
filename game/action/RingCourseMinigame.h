#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "game/action/Minigame.h"

// The base of the minigames that send the car through a course of rings,
// one ring at a time: the ring in place, the burst of a ring passed and
// the dissolve left where it stood. A ring template carries a
// MinigameCollectable trigger and a child "Fire Circle" with a particle
// system; the last ring of a course has a template of its own.
class RingCourseMinigame : public Minigame {
public:
    eng::Prefab collectablePrefab;
    eng::Prefab collectableFinalPrefab;
    eng::Prefab collectableDissolvePrefab;
    eng::Prefab collectableFinalDissolvePrefab;
    eng::Handle<eng::GameObject> collectablePrefabInst;          // the ring in place
    eng::Handle<eng::GameObject> collectablePrefabPreviousInst;  // the ring just passed, bursting
    eng::Handle<eng::GameObject> collectablePrefabDissolveInst;  // the dissolve spawned last

    // Which ring was touched, and how, does not matter: the one in place
    // is the only one, and it is passed.
    void MiniGameCollectableCollected(ContactTag collectableTag, eng::Transform& collectableTr, bool isFliping,
                                      bool isSmashing, eng::GameObject& car) override;
    // Completion is decided as a ring is passed.
    void CheckMinigameCompletion() override {}

    void SpawnCollectable(const std::vector<eng::Vector3>& checkpointsPositions, int index, bool isFinalCheckpoint);
    void SpawnDissolveCollectable(const std::vector<eng::Vector3>& checkpointsPositions, int index,
                                  bool isFinalCheckpoint);
    // The ring in place bursts: its fire shoots on through it, its effects
    // stop emitting and it is gone 2 s later.
    void DestroyCollectable();
    void StopAllChildParticleSystems();

    // A ring passed: it bursts, and the course goes on with the next ring
    // (the final template for the last), leaving a dissolve where it stood;
    // after the last ring the minigame is complete and the final dissolve
    // shows.
    void OnCollectableReached();

protected:
    // After the burst of ring `passed` (the count so far).
    virtual void OnRingPassed(int passed) { (void)passed; }
    // After the next ring and the dissolve are in place, or after the
    // course is finished.
    virtual void OnRingsPlaced(bool finished) { (void)finished; }
};
