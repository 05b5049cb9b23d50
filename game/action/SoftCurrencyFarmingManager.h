#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenHandle.h"
#include "game/startup/CoinMultiplierOffer.h"
#include "game/state/ContactTags.h"

class AudioManager;
class DataController;
class UIActionPhaseManager;
namespace eng {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace eng

// Coin farming in timed series. The first coin starts a series with its
// clock, every coin adds value and time (the clock capped), and the amount
// climbs through multiplier tiers shown as a ring. The series ends when
// its clock runs out, when the multiplier offer is taken (the amount is
// multiplied first) or when a minigame starts; only then is the whole
// amount banked into the saved coins, in one step. The manager also shows
// and hides every coin of the arena.
class SoftCurrencyFarmingManager : public CoinMultiplierOffer {
public:
    // Settings.
    eng::Handle<eng::GameObject> scContainer;  // parent of every coin
    int scValue = 1;
    int scTimeValue = 1;
    float InitTimerDuration = 60.0f;
    int maxTimeLeft = 90;
    std::vector<float> ringsMultiplierThreshold;  // lowest tier first
    std::vector<int> multiplierValues;            // one per tier
    float timeBtwInvoke = 0.2f;
    float minPitchScCollected = 1.0f;
    float maxPitchScCollected = 1.0f;
    eng::Color warningButtonColor{0.58f, 0.968f, 1.0f, 1.0f};
    eng::Color defaultButtonColor = eng::Color::white();  // taken from the button at creation

    // Scene references. The panel, the HUD and the sounds may be missing (a
    // series counts and banks the same without them, as a bare manager in
    // the car's contact tests does); the data controller may not.
    eng::Handle<UIActionPhaseManager> canvasManager;
    eng::Handle<AudioManager> audioManager;
    eng::Handle<eng::Text> timerText;
    eng::Handle<eng::Text> SoftCurrencyCollectedText;
    eng::Handle<eng::Text> multiplierText;
    eng::Handle<eng::Image> BarTimeLeft;
    eng::Handle<eng::Image> CircleMultiplierImage;
    eng::Handle<eng::Button> BackgroundMultpilierButton;
    eng::Handle<eng::Image> warningGlowImage;
    eng::Handle<eng::GameObject> softCurrencyFarmingMultiplierBonusImage;
    eng::Handle<eng::Text> softCurrencyFarmingMultiplierBonusValueText;
    eng::Prefab psPrefabCoinCollected;
    eng::Handle<eng::Transform> containerParticleSystem;

    // State.
    eng::Handle<DataController> dataController;
    float timer = 0.0f;  // exactly 0 while no series runs
    float SoftCurrencyCollected = 0.0f;
    int multiplier = 1;
    float CircleMultiplierValue = 0.0f;
    int scFarmingCicleCurrent = -1;
    int softCurrencyFarmingmultiplierBonus = 1;
    eng::Handle<eng::GameObject> psInstantiatedCoinCollected;
    eng::TweenHandle warningAnimation;
    eng::TweenHandle glowAnimation;
    bool isWarningAnimationActive = false;

    void Awake() override;
    void OnDestroy() override;

    // A coin was taken (its object already deactivated by the car).
    void NewSoftCurrencyCollected(ContactTag softCurrencyTag, eng::Vector3 softCurrencyPosition);
    // The multiplier offer: the amount times the tier's multiplier, banked.
    void MultiplyCoins() override;
    // Raised each time the offer is taken, before it multiplies.
    eng::Event<> multiplied;
    // Banks a running series, then shows every coin again or hides them all.
    void ResetTimer(bool spawnScAgain);
    void ScReset();
    void ScOff();
    // Takes the farming bonus from the saved progress and shows its badge.
    void UpgradeScFarmingBonus();

    // The series tick and its helpers.
    void SeriesManager();
    void UpdateSoftCurrencyFarmingUI();
    void ManageWarningAnimation();
    void StopWarningAnimation();
    void SetButtonNormalColor(eng::Color color);

    bool seriesRunning() const { return tick_ != 0; }

private:
    void StartSeries();
    void UpdateTier();
    void SpawnCoinEffect(eng::Vector3 position);
    void BankSeries();
    void StartWarningAnimation();

    int tick_ = 0;  // id of the repeating series tick while a series runs
};
