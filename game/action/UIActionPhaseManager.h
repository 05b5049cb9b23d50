#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Sprite.h"
#include "game/state/GameDataChange.h"

class DataController;
namespace eng {
class CanvasGroup;
class Graphic;
class Image;
class Text;
}  // namespace eng

// The action phase's HUD: the currency panel, the farming panel, the
// minigame panel and the notice of a minigame the player cannot afford.
// It takes no economy decisions: it is told after the record has changed,
// shows the totals and counts every gain up. While enabled it listens to
// the data controller and shows the totals again when a caller asks for
// it or a loaded record replaces the live one. Currency amounts are
// [coins, hard currency, power-ups].
//
// Its three timed routines (count-up, requested currency panel, notice)
// run on game time and are restarted, never queued: a new request stops
// the running one, which leaves its labels and alphas where they were.
class UIActionPhaseManager : public eng::Component {
public:
    eng::Handle<eng::CanvasGroup> currencyCanvasGroup;
    std::array<eng::Handle<eng::Text>, 3> currencyTotalsText;
    std::array<eng::Handle<eng::Text>, 3> deltaCurrencyTotalsText;
    eng::Handle<eng::CanvasGroup> softCurrencyFarmingCanvasGroup;
    eng::Handle<eng::CanvasGroup> miniGameCanvasGroup;
    eng::Handle<eng::Image> minigameTimeLeftBarImage;
    eng::Handle<eng::Text> minigameTimeLeftText;
    eng::Handle<eng::Image> minigameCollectableTypeCurrentImage;
    std::vector<eng::Sprite> minigameCollectableTypeImages;  // by minigame type
    eng::Handle<eng::Text> minigameCurrentCollectablesText;
    eng::Handle<eng::Image> cameraButton;
    eng::Handle<eng::Text> notEnoughSoftCurrencyText;
    eng::Vector3 notEnoughSoftCurrencyTextOriginalPosition;
    float foregroundTime = 3.0f;
    float alphaFadeInTime = 0.3f;
    float alphaFadeOutTime = 0.3f;
    float softCurrencyAddingTime = 1.0f;
    eng::Handle<DataController> dataController;
    // While a replay plays, the run's own multiplier offers are taken at
    // their steps (ReplayedMultiplier), and the watcher's presses of the
    // offer take none.
    bool replayTakesTheOffer = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Writes the three totals of the live record as plain integers; raises
    // `currenciesUpdated` as it begins.
    void UpdateUICurrencies();
    eng::Event<> currenciesUpdated;
    void SoftCurrencyFarmingeStart();
    // Hides the farming panel and counts the banked coins up; the currency
    // type is not used: a series always banks coins.
    void SoftCurrencyFarmingEnd(int softCurrencyCollected, int currencyType);
    // Counts up amounts already added to the record, entry by entry.
    void AddCurrencyUI(const std::array<int, 3>& currencyTotalCollected);
    void NotEnoughSoftCurrency(int softCurrencyNeeded);
    void MinigameStartUI(int miniGameType, int totalsCollectables);
    void UpdateMiniGameUI(float timer, float maxTimeLeft, int currentCollectables, int totalsCollectables);
    void MinigameEndUI();
    // Shows the currency panel and the camera button for `foregroundTime`.
    void UIforeground();
    // Asks the scene's rewarded offers for `adPlacement`.
    void ShowRewardedVideo(const std::string& adPlacement);

    // The whole number a count-up shows for `value`: the nearest one,
    // halves to the even neighbour (1.5 and 2.5 both show 2).
    static long long RoundHalfToEven(double value);

private:
    void OnGameDataChanged(const GameDataChange& change);
    void DisableInputFields();
    void ShowPanel(eng::CanvasGroup* group);
    void HidePanel(eng::CanvasGroup* group);
    // Restarts the routine kept in `slot`.
    void Restart(int& slot, eng::Routine routine);

    eng::Routine CountUp(std::array<int, 3> amounts);
    eng::Routine Foreground();
    eng::Routine NotEnoughNotice(int needed);

    std::array<int, 3> Totals() const;
    void SetTotal(int index, long long value);
    void SetDelta(int index, int amount, long long value);
    void ShowCountUpStep(int index, int amount, float u);

    int countUpRoutine_ = 0;
    // Per total, the part of the running count-up's gain not yet shown: the
    // totals always show the live balance less it, so a change made during
    // a count-up (a minigame's fee) neither flickers nor is lost.
    std::array<double, 3> notYetShown_{0.0, 0.0, 0.0};
    int foregroundRoutine_ = 0;
    int noticeRoutine_ = 0;
    int changeSubscription_ = 0;
};
