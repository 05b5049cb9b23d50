#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"

class AudioManager;
class DataController;
class SoftCurrencyFarmingManager;
class UIActionPhaseManager;
namespace eng {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

// The hard-currency pickups of the action phase: a limited number per
// restore period, kept in the saved progress (the limit and the count
// taken). Each visit places the pickups still due at distinct random spawn
// positions; each one taken grants 1 hard currency at once, and the last
// one of the period rolls the coin-farming bonus. Positions and the bonus
// are drawn from the game's random source, so a seed repeats them.
class HardCurrencyManager : public eng::Component {
public:
    eng::Handle<eng::Transform> hardCurrencyContainer;
    eng::Prefab hardCurrencyPrefab;  // a trigger on layer 8 tagged "HardCurrency"
    std::vector<eng::Vector3> spawnPositions;
    eng::Prefab psHcCollectedPrefab;
    eng::Handle<eng::GameObject> psHcCollectedInst;
    eng::Handle<UIActionPhaseManager> canvasManager;
    eng::Handle<eng::Text> hcScText;
    eng::Handle<eng::Image> hcScImage;
    // 0: shown with the farming bonus; 1: shown with the count taken.
    std::array<eng::Sprite, 2> hcScSprites;
    eng::Handle<eng::CanvasGroup> canvasGroup;
    eng::Handle<SoftCurrencyFarmingManager> softCurrencyFarmingManager;
    eng::Handle<AudioManager> audioManager;
    eng::Handle<DataController> dataController;

    void Awake() override;

    // Places `count` pickups at distinct spawn positions; never more than
    // there are positions.
    void SpawnHardCurrencies(int count);
    // The car took `pickup`. A pickup counts once, however many of the
    // car's colliders touch it in one step.
    void HardCurrencyCollected(eng::GameObject& pickup);
    // Shows the hard currency panel briefly, ending with a blink.
    void AnimateCanvasGroup();

private:
    void SpawnCollectedEffect(eng::Vector3 position);
    void ShowProgress(int collected, int max, int bonus);
    void RollFarmingBonus();
};
