#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"

class AudioManager;
class DataController;
namespace eng {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace eng

// The parts of the car that unlocks by collected items: while a locked car
// still needs parts, one part pickup waits in the arena; taking it counts
// one part for that car (saved at once) and the next one appears at
// the next spawn position, in their order. The HUD shows the parts taken
// over the parts needed for as long as any are needed.
class CarPartManager : public eng::Component {
public:
    eng::Handle<eng::Transform> partContainer;
    eng::Prefab carPartPrefab;  // a trigger on layer 8 tagged "CarPart"
    std::vector<eng::Vector3> spawnPositions;
    eng::Prefab psPartCollectedPrefab;
    eng::Handle<eng::Text> partsText;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<AudioManager> audioManager;
    eng::Handle<DataController> dataController;

    void Start() override;
    // The car took `pickup`; a part counts once, however many of the car's
    // colliders touch it in one step.
    void CarPartCollected(eng::GameObject& pickup);
    // The car that the next part goes to: the first locked car that unlocks
    // by items and is not ready yet; -1 when none needs parts.
    int CarNeedingParts() const;
    // Where the part waiting now lies, -1 when none waits.
    int spawnIndex() const { return spawnIndex_; }

private:
    void SpawnPart();
    // The parts of `car` taken over those it needs.
    void ShowCount(int car);
    void BlinkCount();

    int spawnIndex_ = -1;
};
