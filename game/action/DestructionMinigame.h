#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "game/action/Minigame.h"

class AudioManager;

// The minigame of coloured boxes laid out around the entry point. White
// boxes break on any touch, blue ones only while the car flips, green ones
// only while it smashes down; red boxes do not count: one touched explodes,
// slows time for a moment and throws the car away from it. The minigame is
// complete when every white, blue and green box is broken.
//
// Colour indexes: 0 white ("WhiteBox"), 1 blue ("BlueBox"), 2 green
// ("GreenBox"), 3 red ("RedBox"). Levels 1 to 6 have layouts of their own;
// level 0 and every level from 7 on play level 0's.
class DestructionMinigame : public Minigame {
public:
    static constexpr int kColours = 4;
    static constexpr int kLayouts = 7;

    eng::Handle<AudioManager> audioManager;
    std::array<eng::Prefab, kColours> boxPrefabs;       // each carries a MinigameCollectable trigger
    std::array<eng::Prefab, kColours> BreakBoxPrefabs;  // entry 3 is the red box's explosion
    std::vector<eng::Vector3> boxSpawnPositionsL0, boxSpawnPositionsL1, boxSpawnPositionsL2, boxSpawnPositionsL3,
        boxSpawnPositionsL4, boxSpawnPositionsL5, boxSpawnPositionsL6;
    std::vector<int> boxSpawnTypeL0, boxSpawnTypeL1, boxSpawnTypeL2, boxSpawnTypeL3, boxSpawnTypeL4, boxSpawnTypeL5,
        boxSpawnTypeL6;
    std::vector<int> boxSpawnTypeCurrent;
    std::array<float, kColours> boxTotalByType{};             // white, blue, green, red
    std::array<float, kColours> boxCurrentCollectedByType{};  // broken so far, same order
    float forceMagnitude = 3000.0f;
    float slowMotionDuration = 2.0f;  // real seconds
    float slowMotionScale = 0.2f;

    void OnDisable() override;
    void StartMinigame() override;
    void MiniGameCollectableCollected(ContactTag collectableTag, eng::Transform& collectableTr, bool isFliping,
                                      bool isSmashing, eng::GameObject& car) override;
    void CheckMinigameCompletion() override;
    // The nearest box still standing, a red one only when no other is left.
    std::optional<eng::Vector3> NextTarget(eng::Vector3 from) const override;

    void CountBoxTypes();
    bool AllBoxesDestroyed() const { return collectableTotals == currentCollectablesCollected; }
    eng::Routine ApplyForce(eng::Handle<eng::GameObject> car, eng::Vector3 ExplotionCenter);
    eng::Routine SlowMotionEffect();
    // Pushes every body within 5 m of the box and removes whatever it
    // touched except the player; for scene events.
    void Explode(eng::GameObject& box);

    // The positions and colours of a layout (0 to 6).
    std::vector<eng::Vector3>& PositionsOfLayout(int layout);
    std::vector<int>& TypesOfLayout(int layout);

private:
    void SpawnBoxes();
    void BreakBox(eng::Transform& box, int colour, const char* sound);

    int slowMotions_ = 0;  // slow motions under way
};
