/*
 * Runs one coin series at a time. NewSoftCurrencyCollected starts a series when timer is 0, then
 * adds time and coins and picks the tier; SeriesManager, called on a fixed repeating tick, counts
 * the timer down, drives the warning and refreshes the labels. The clock running out and the
 * multiplier offer both go through ResetTimer to BankSeries, which pays the coins out and clears
 * the state. The timer at exactly 0 and tick_ at 0 both mean that no series runs, so they have to
 * change together.
 */
#include "game/action/SoftCurrencyFarmingManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action/HudLabel.h"
#include "game/action/HudTweens.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/state/DataController.h"

namespace {

constexpr const char* kClockSound = "Soft Currency Clock";
// Below this many seconds left the clock ticks faster and the warning shows.
constexpr float kPitchRiseSeconds = 20.0f;
constexpr float kWarningSeconds = 15.0f;

void SetFill(const eng::Handle<eng::Image>& image, float fill) {
    if (eng::Image* i = image.get()) i->SetFillAmount(fill);
}

// An amount is whole coins, truncated and held within the balance's range
// at both ends (a huge or negative farming bonus must not wrap it).
int WholeCoins(float amount) {
    // The limits are compared as doubles because a float cannot hold INT_MAX: it would round up to
    // 2147483648, and the cast back to int would overflow. 12.9 gives 12, and -3.7 gives -3.
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(amount)), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

// Goes through the whole tree because collected coins are switched off one by one; switching on
// their parent alone would leave them hidden.
void ActivateAll(eng::Transform& t) {
    t.gameObject().SetActive(true);
    for (eng::Transform* child : t.children()) ActivateAll(*child);
}

}  // namespace

void SoftCurrencyFarmingManager::Awake() {
    // Has to come before UpgradeScFarmingBonus, which reads the bonus through this handle.
    dataController = DataController::instance;
    UpgradeScFarmingBonus();
    if (ringsMultiplierThreshold.size() != multiplierValues.size())
        eng::Log::Error(
            "¡ATENCIÓN! Los arrays 'ringsMultiplierThreshold' y 'multiplierValues' no tienen el mismo tamaño. Esto "
            "causará errores. Por favor, ajústalos en el Inspector.");
    // Read before a pulse can change it, since the warning returns the button to this colour.
    if (eng::Button* button = BackgroundMultpilierButton.get()) defaultButtonColor = button->colors().normalColor;
    if (eng::Image* glow = warningGlowImage.get())
        glow->SetAlpha(0.0f);
    else
        eng::Log::Warning(
            "No se ha asignado una 'warningGlowImage' en el Inspector. La animación de alpha no se ejecutará.");
}

void SoftCurrencyFarmingManager::OnDestroy() {
    // Both animations loop without end, so they do not finish by themselves and are stopped with
    // the manager.
    warningAnimation.Kill();
    glowAnimation.Kill();
}

void SoftCurrencyFarmingManager::NewSoftCurrencyCollected(ContactTag /*softCurrencyTag*/,
                                                          eng::Vector3 softCurrencyPosition) {
    const int value = scValue;
    const int time = scTimeValue;
    if (AudioManager* audio = audioManager.get()) {
        audio->NewPitchValue("Soft Currency Collected", eng::Random::Range(minPitchScCollected, maxPitchScCollected));
        audio->Play("Soft Currency Collected");
    }
    SpawnCoinEffect(softCurrencyPosition);
    // The exact comparison works because BankSeries stores a literal 0. StartSeries sets the
    // initial time first and this coin's time is added after it: with the defaults, the first coin
    // leaves 60 + 1 = 61 seconds.
    if (timer == 0.0f) StartSeries();

    // The value for an amount below the first threshold; UpdateTier replaces it once a tier is
    // reached.
    multiplier = 1;
    timer = std::min(timer + static_cast<float>(time), static_cast<float>(maxTimeLeft));
    SoftCurrencyCollected += static_cast<float>(value) * static_cast<float>(softCurrencyFarmingmultiplierBonus);
    UpdateTier();
}

void SoftCurrencyFarmingManager::SpawnCoinEffect(eng::Vector3 position) {
    if (!psPrefabCoinCollected) return;
    eng::GameObject& effect = world().Instantiate(psPrefabCoinCollected, containerParticleSystem.get());
    effect.transform().SetPositionAndRotation(position, eng::Quaternion::identity());
    psInstantiatedCoinCollected = &effect;
    world().Destroy(effect, 5.0f);
}

void SoftCurrencyFarmingManager::StartSeries() {
    AudioManager::Play(audioManager, "ScFarmingInit");
    if (UIActionPhaseManager* hud = canvasManager.get()) hud->SoftCurrencyFarmingeStart();
    timer = InitTimerDuration;
    AudioManager::Play(audioManager, kClockSound);
    // The id is kept to cancel the tick later, and a value other than 0 is what seriesRunning
    // reports.
    tick_ = InvokeRepeatingFixed([this] { SeriesManager(); }, 0.0f, timeBtwInvoke);
    // Below the first tier's index, so that reaching tier 0 counts as a rise and plays its sound.
    scFarmingCicleCurrent = -1;
}

// The tier is the highest threshold the amount has reached; the ring shows
// how far the amount is on its way to the next one.
void SoftCurrencyFarmingManager::UpdateTier() {
    const std::vector<float>& t = ringsMultiplierThreshold;
    if (t.empty()) return;
    const float amount = SoftCurrencyCollected;
    // Below the first tier the ring fills towards t[0]. With thresholds 10, 30 and 60, an amount
    // of 5 gives 0.5.
    CircleMultiplierValue = amount / t[0];
    int tier = -1;
    // Searched from the top, so the first threshold met is the highest one reached.
    for (int i = static_cast<int>(t.size()) - 1; i >= 0; --i)
        if (amount >= t[static_cast<std::size_t>(i)]) {
            tier = i;
            break;
        }
    // Tiers beyond the multipliers given (arrays of different lengths,
    // already reported at creation) are not reached.
    if (tier < 0 || tier >= static_cast<int>(multiplierValues.size())) return;

    const auto i = static_cast<std::size_t>(tier);
    multiplier = multiplierValues[i];
    // The highest tier so far is remembered, so a tier's sound plays once in a series and not with
    // each further coin.
    if (tier > scFarmingCicleCurrent) {
        scFarmingCicleCurrent = tier;
        AudioManager::Play(audioManager, "ScFarmingCicle");
    }
    // With thresholds 10, 30 and 60, an amount of 20 is in tier 0 and gives (20 - 10) / (30 - 10)
    // = 0.5. The last tier has no next threshold to divide by, so its ring is full.
    CircleMultiplierValue = i + 1 < t.size() ? (amount - t[i]) / (t[i + 1] - t[i]) : 1.0f;
}

void SoftCurrencyFarmingManager::SeriesManager() {
    // The pitch is 1 down to 20 seconds left, then rises evenly: 2 at 10 seconds and 3 at 0.
    if (AudioManager* audio = audioManager.get())
        audio->NewPitchValue(kClockSound, 3.0f - 2.0f * std::min(timer, kPitchRiseSeconds) / kPitchRiseSeconds);
    timer -= timeBtwInvoke;
    ManageWarningAnimation();
    // Repeated float subtraction may miss 0 by a little. With the default step of 0.2 this limit
    // is half a step, so the series ends on the tick nearest to 0.
    if (timer < 0.1f) {
        ResetTimer(true);
        AudioManager::Play(audioManager, "Serie No Completed");
    }
    UpdateSoftCurrencyFarmingUI();
}

void SoftCurrencyFarmingManager::UpdateSoftCurrencyFarmingUI() {
    HudLabel::Set(timerText, eng::Culture::Current().FormatFixed(timer, 1));
    // Coin values, bonuses and multipliers are whole, and so is the amount.
    HudLabel::Set(SoftCurrencyCollectedText, std::to_string(WholeCoins(SoftCurrencyCollected)));
    HudLabel::Set(multiplierText, "x " + std::to_string(multiplier));
    SetFill(BarTimeLeft, maxTimeLeft > 0 ? timer / static_cast<float>(maxTimeLeft) : 0.0f);
    SetFill(CircleMultiplierImage, CircleMultiplierValue);
}

void SoftCurrencyFarmingManager::ResetTimer(bool spawnScAgain) {
    // A running series ends even when it gathered nothing (a saved farming
    // bonus of 0), so that its tick does not go on for ever.
    if (SoftCurrencyCollected > 0.0f || seriesRunning()) BankSeries();
    if (spawnScAgain)
        ScReset();
    else
        ScOff();
}

void SoftCurrencyFarmingManager::BankSeries() {
    // Truncated like any whole amount, and kept within the balance's range.
    const int banked = WholeCoins(SoftCurrencyCollected);
    DataController* controller = dataController.get();
    // Without a controller the coins are not added, but the lines below still run, so the series
    // ends either way.
    if (BF_ASSERT(controller,
                  "SoftCurrencyFarmingManager: no data controller; " + std::to_string(banked) + " coins not banked"))
        controller->ChangeSoftCurrencyAvailable(banked);
    // Comes after the balance has changed: the HUD counts up to the live balance and takes these
    // coins to be in it already.
    if (UIActionPhaseManager* hud = canvasManager.get()) hud->SoftCurrencyFarmingEnd(banked, 0);
    // Lets the next coin start a new series.
    timer = 0.0f;
    SoftCurrencyCollected = 0.0f;
    multiplier = 1;
    UpdateSoftCurrencyFarmingUI();
    AudioManager::Stop(audioManager, kClockSound);
    CancelInvoke(tick_);
    tick_ = 0;
}

void SoftCurrencyFarmingManager::ScReset() {
    if (eng::GameObject* container = scContainer.get()) ActivateAll(container->transform());
}

void SoftCurrencyFarmingManager::ScOff() {
    if (eng::GameObject* container = scContainer.get()) container->SetActive(false);
}

void SoftCurrencyFarmingManager::MultiplyCoins() {
    multiplied.Invoke();
    AudioManager::Play(audioManager, "ScFarmingAd");
    // Has to happen before ResetTimer, because banking sets the multiplier back to 1. 20 coins at
    // tier multiplier 3 are banked as 60.
    SoftCurrencyCollected *= static_cast<float>(multiplier);
    ResetTimer(true);
}

void SoftCurrencyFarmingManager::UpgradeScFarmingBonus() {
    DataController* controller = dataController.get();
    // No record, no bonus to show; banking the coins, which would lose them, asserts.
    if (!controller) return;
    softCurrencyFarmingmultiplierBonus = controller->gameData.progressData.softCurrencyFarmingBonus;
    // A bonus of 1 changes nothing and one of 0 has no gain to advertise, so the badge starts at
    // 2.
    if (softCurrencyFarmingmultiplierBonus < 2) return;
    if (eng::GameObject* badge = softCurrencyFarmingMultiplierBonusImage.get()) badge->SetActive(true);
    HudLabel::Set(softCurrencyFarmingMultiplierBonusValueText,
                  "x" + std::to_string(softCurrencyFarmingmultiplierBonus));
}

void SoftCurrencyFarmingManager::ManageWarningAnimation() {
    // The flag makes a start or stop happen once per crossing, not on each tick. A coin can lift
    // the clock back over the limit: from 14.5 to 15.5 seconds, the next tick ends the warning.
    if (timer < kWarningSeconds && !isWarningAnimationActive)
        StartWarningAnimation();
    else if (timer >= kWarningSeconds && isWarningAnimationActive)
        StopWarningAnimation();
}

// The button's colour pulses to the warning colour and back, round after
// round, while the glow breathes in and out.
void SoftCurrencyFarmingManager::StartWarningAnimation() {
    isWarningAnimationActive = true;
    if (eng::Button* button = BackgroundMultpilierButton.get()) {
        eng::Sequence& pulse = eng::Tweens::NewSequence();
        pulse.Append(HudTweens::NormalColorTo(*button, warningButtonColor, 0.5f));
        pulse.Append(HudTweens::NormalColorTo(*button, defaultButtonColor, 0.5f));
        // The round ends on the default colour, the one it starts from, so restarting it makes no
        // visible jump.
        pulse.SetLoops(eng::Tween::kForever, eng::LoopType::Restart);
        warningAnimation = pulse;
    }
    if (eng::Image* glow = warningGlowImage.get())
        glowAnimation = eng::Tweens::Fade(*glow, 1.0f, 0.5f).SetLoops(eng::Tween::kForever, eng::LoopType::Yoyo);
}

void SoftCurrencyFarmingManager::StopWarningAnimation() {
    isWarningAnimationActive = false;
    // Killed before the colour is put back, or the running pulse would write over it.
    warningAnimation.Kill();
    SetButtonNormalColor(defaultButtonColor);
    glowAnimation.Kill();
    if (eng::Image* glow = warningGlowImage.get()) eng::Tweens::Fade(*glow, 0.0f, 0.1f);
}

void SoftCurrencyFarmingManager::SetButtonNormalColor(eng::Color color) {
    if (eng::Button* button = BackgroundMultpilierButton.get()) HudTweens::SetNormalColor(*button, color);
}
