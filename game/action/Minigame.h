#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "game/state/ContactTags.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

// The base of the arena's minigames. The minigame manager drives a running
// minigame through the four operations below; a minigame's level is how
// often it has been completed, and every per-level table is looked up by it.
class Minigame : public eng::Component {
public:
    // Levels 1 to 6 have tables of their own; 0 and every level from 7 on
    // play level 0's.
    static constexpr int kLayouts = 7;
    static int LayoutOf(int level) { return level >= 1 && level < kLayouts ? level : 0; }

    int minigameId = 0;    // entry of the saved minigame levels
    int miniGameType = 0;  // HUD icon and entry point effects
    std::vector<float> timeLimitByLevel;
    int timesCompleted = 0;  // the level being played, set by the manager
    int collectableTotals = 0;
    int currentCollectablesCollected = 0;
    eng::Handle<eng::Transform> collectablesContainer;
    std::vector<eng::Vector3> collectablesPositionsCurrent;  // entry 0 is the first collectable

    // Logs the start and resets the count; a minigame calls it first and
    // then lays out the level `timesCompleted`.
    virtual void StartMinigame();
    // Removes everything the minigame spawned under its container.
    virtual void EndMinigame();
    // Calls MinigameManager::EndMinigame(true) once the minigame is complete.
    virtual void CheckMinigameCompletion() = 0;
    virtual void MiniGameCollectableCollected(ContactTag collectableTag, eng::Transform& collectableTr, bool isFliping,
                                              bool isSmashing, eng::GameObject& car) = 0;
    // Where the player goes next, seen from `from`: the collectable due
    // (the courses take theirs in order); none once all are taken.
    virtual std::optional<eng::Vector3> NextTarget(eng::Vector3 from) const;

protected:
    // The play under way: every start raises it. A routine started in one
    // play keeps its number, and ends when it wakes into another one or
    // after the minigame has ended, so that a play cut short by the clock
    // or the water does not act on the next.
    int run() const { return run_; }
    bool IsRunning(int run) const;
    // `prefab` at `position`, unturned, under the collectables container;
    // none (logged) without a container or a template.
    eng::GameObject* SpawnInContainer(const eng::Prefab& prefab, eng::Vector3 position);

private:
    int run_ = 0;
};
