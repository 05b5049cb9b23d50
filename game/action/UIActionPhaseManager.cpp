/*
 * Shows the action phase's HUD: currency totals, gains, the shortage notice and the farming and
 * minigame panels. Balances are read from the data controller and not stored here; notYetShown_
 * holds the part of a gain the labels still keep back, so a refresh during a count-up does not
 * jump ahead. The count-up, the foreground display and the notice are coroutines with a slot each,
 * so a new call replaces the earlier run of its own kind while the other two go on. They share the
 * currency panel, and their fades can overlap on it.
 */
#include "game/action/UIActionPhaseManager.h"

#include <cmath>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Culture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/action/HudLabel.h"
#include "game/startup/RewardedAdController.h"
#include "game/state/DataController.h"

using eng::Tweens;

namespace {

// An element that is not linked is skipped, so the routines below need no checks of their own
// before a fade.
void FadeGroup(const eng::Handle<eng::CanvasGroup>& group, float alpha, float duration) {
    if (eng::CanvasGroup* g = group.get()) Tweens::Fade(*g, alpha, duration);
}

template <class T>
void FadeGraphic(const eng::Handle<T>& graphic, float alpha, float duration) {
    if (T* g = graphic.get()) Tweens::Fade(*g, alpha, duration);
}

}  // namespace

void UIActionPhaseManager::Awake() {
    DisableInputFields();
    // Set before UpdateUICurrencies, which asserts that it is there.
    dataController = DataController::instance;
    // Recorded before a notice can shake the text, as the place to put it back to afterwards.
    if (eng::Text* notice = notEnoughSoftCurrencyText.get())
        notEnoughSoftCurrencyTextOriginalPosition = notice->transform().position();
    UpdateUICurrencies();
}

void UIActionPhaseManager::OnEnable() {
    // The callback captures this, so the id is kept for OnDisable to end the subscription; a
    // disabled HUD does not follow changes.
    changeSubscription_ = DataController::OnGameDataChanged.Subscribe(
        [this](const GameDataChange& change) { OnGameDataChanged(change); });
}

void UIActionPhaseManager::OnDisable() { DataController::OnGameDataChanged.Unsubscribe(changeSubscription_); }

// Gains are counted up by their callers; only these show the totals at once.
void UIActionPhaseManager::OnGameDataChanged(const GameDataChange& change) {
    using Kind = GameDataChange::Kind;
    if (change.kind == Kind::TotalsAsked || change.kind == Kind::RecordReplaced) UpdateUICurrencies();
}

// The action phase takes no typed text: every text field of the scene, the
// hidden ones too, is switched off.
void UIActionPhaseManager::DisableInputFields() {
    for (eng::GameObject* root : world().roots())
        for (eng::InputField* field : root->GetComponentsInChildren<eng::InputField>(true)) {
            eng::Log::Info("inputFields desactivado");
            field->SetInteractable(false);
            field->gameObject().SetActive(false);
        }
}

std::array<int, 3> UIActionPhaseManager::Totals() const {
    DataController* controller = dataController.get();
    // Zeros let a count-up that is already running go on without checking for the controller
    // itself.
    if (!controller) return {0, 0, 0};
    const ProgressData& p = controller->gameData.progressData;
    // This order, soft currency, hard currency, power-ups, is the index used for the label arrays,
    // the amounts and notYetShown_.
    return {p.softCurrencyAvailable, p.hardCurrencyAvailable, p.powerUpsAvailable};
}

void UIActionPhaseManager::UpdateUICurrencies() {
    // Raised ahead of the assertion, so listeners are told even when there is no controller to
    // read.
    currenciesUpdated.Invoke();
    if (!BF_ASSERT(dataController, "UIActionPhaseManager: no data controller")) return;
    const std::array<int, 3> totals = Totals();
    // With a balance of 150 and a gain of 50 not counted yet, the label reads 100.
    for (int i = 0; i < 3; ++i) SetTotal(i, RoundHalfToEven(totals[i] - notYetShown_[i]));
}

void UIActionPhaseManager::SetTotal(int index, long long value) {
    HudLabel::Set(currencyTotalsText[index], std::to_string(value));
}

void UIActionPhaseManager::SetDelta(int index, int amount, long long value) {
    // The sign comes from the whole gain, not from the value shown, so a gain keeps its plus down
    // to "+0". A negative value brings its own minus.
    HudLabel::Set(deltaCurrencyTotalsText[index], (amount > 0 ? "+" : "") + std::to_string(value));
}

// Shown: faded in from wherever it stands, and it takes touches again.
void UIActionPhaseManager::ShowPanel(eng::CanvasGroup* group) {
    if (!BF_ASSERT(group, "UIActionPhaseManager: a panel to show is not linked")) return;
    // A fade-out begun by HidePanel could still be running and would pull the alpha the other way.
    Tweens::Kill(*group);
    Tweens::Fade(*group, 1.0f, alphaFadeInTime);
    group->interactable = true;
    group->blocksRaycasts = true;
}

// Touches pass through at once, while it fades out over the fade-in time.
void UIActionPhaseManager::HidePanel(eng::CanvasGroup* group) {
    // Its link is asserted when it is shown; one already gone (the arena
    // being torn down) has nothing left to hide.
    if (!group) return;
    group->interactable = false;
    group->blocksRaycasts = false;
    Tweens::Fade(*group, 0.0f, alphaFadeInTime);
}

void UIActionPhaseManager::Restart(int& slot, eng::Routine routine) {
    // Two runs of one routine would write to the same labels in turn, so the old one is stopped
    // first. A slot of 0 means there is nothing to stop.
    if (slot) StopCoroutine(slot);
    slot = StartCoroutine(std::move(routine));
}

void UIActionPhaseManager::SoftCurrencyFarmingeStart() { ShowPanel(softCurrencyFarmingCanvasGroup.get()); }

void UIActionPhaseManager::SoftCurrencyFarmingEnd(int softCurrencyCollected, int /*currencyType*/) {
    HidePanel(softCurrencyFarmingCanvasGroup.get());
    // The caller has already added these coins to the balance; here they are only shown.
    AddCurrencyUI({softCurrencyCollected, 0, 0});
}

void UIActionPhaseManager::AddCurrencyUI(const std::array<int, 3>& currencyTotalCollected) {
    Restart(countUpRoutine_, CountUp(currencyTotalCollected));
}

eng::Routine UIActionPhaseManager::CountUp(std::array<int, 3> amounts) {
    if (eng::Text* notice = notEnoughSoftCurrencyText.get()) {
        Tweens::Kill(*notice);
        Tweens::Fade(*notice, 0.0f, alphaFadeOutTime / 3.0f);
    }
    // Filled for all three currencies before the first one counts, because they count one after
    // another. With {50, 0, 2}, the 2 power-ups stay held back while the 50 coins climb. It also
    // drops what an interrupted count-up still held back.
    for (int i = 0; i < 3; ++i) {
        notYetShown_[i] = amounts[i];
        // A count-up cut short leaves its gain label up; only the gains
        // counted now show one.
        if (amounts[i] == 0) FadeGraphic(deltaCurrencyTotalsText[i], 0.0f, alphaFadeInTime);
    }
    for (int i = 0; i < 3; ++i) {
        const int amount = amounts[i];
        if (amount == 0) continue;
        SetDelta(i, amount, amount);
        FadeGroup(currencyCanvasGroup, 1.0f, alphaFadeInTime);
        FadeGraphic(deltaCurrencyTotalsText[i], 1.0f, alphaFadeInTime);
        co_await eng::WaitForSeconds{1.0f};

        float t = 0.0f;
        while (t < 1.0f) {
            // Frame time becomes a share of the counting time: at 2 seconds and frames of 0.1, a
            // frame adds 0.05. The last step can pass 1, so it is clamped and the count ends on
            // the full amount.
            t += eng::Time::deltaTime() / softCurrencyAddingTime;
            ShowCountUpStep(i, amount, eng::Mathf::Clamp01(t));
            co_await eng::NextFrame{};
        }

        co_await eng::WaitForSeconds{1.0f};
        // Cleared before the final total is written from the live balance, so later refreshes hold
        // nothing back for this currency.
        notYetShown_[i] = 0.0;
        SetTotal(i, Totals()[i]);
        FadeGroup(currencyCanvasGroup, 0.0f, alphaFadeInTime);
        FadeGraphic(deltaCurrencyTotalsText[i], 0.0f, alphaFadeInTime);
    }
}

// The total climbs to the live balance while the delta runs down to zero;
// both show whole numbers.
void UIActionPhaseManager::ShowCountUpStep(int index, int amount, float u) {
    const double a = amount;
    // Stored for UpdateUICurrencies, so a refresh in mid-count shows the same total. With a
    // balance of 150, a gain of 50 and u at 0.5, 25 is held back, the total reads 125 and the
    // delta "+25".
    notYetShown_[index] = a - a * u;
    SetTotal(index, RoundHalfToEven(static_cast<double>(Totals()[index]) - a + a * u));
    SetDelta(index, amount, RoundHalfToEven(a - a * u));
}

long long UIActionPhaseManager::RoundHalfToEven(double value) {
    // Rounding down first keeps the fraction between 0 and 1 for negative values too: -2.5 gives
    // -3 and 0.5, and the odd -3 moves up to -2. Likewise 2.5 gives 2 and 3.5 gives 4.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    long long whole = static_cast<long long>(floor);
    // Tested against 0 and not 1, because the remainder of a negative odd number is -1.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) ++whole;
    return whole;
}

void UIActionPhaseManager::UIforeground() { Restart(foregroundRoutine_, Foreground()); }

eng::Routine UIActionPhaseManager::Foreground() {
    UpdateUICurrencies();
    FadeGroup(currencyCanvasGroup, 1.0f, alphaFadeInTime);
    FadeGraphic(cameraButton, 1.0f, alphaFadeInTime);
    // Counted from the start of the fade-in, so the time at full alpha is shorter by
    // alphaFadeInTime.
    co_await eng::WaitForSeconds{foregroundTime};
    FadeGroup(currencyCanvasGroup, 0.0f, alphaFadeInTime);
    FadeGraphic(cameraButton, 0.0f, alphaFadeOutTime);
    co_await eng::WaitForSeconds{alphaFadeOutTime};
}

void UIActionPhaseManager::NotEnoughSoftCurrency(int softCurrencyNeeded) {
    Restart(noticeRoutine_, NotEnoughNotice(softCurrencyNeeded));
}

eng::Routine UIActionPhaseManager::NotEnoughNotice(int needed) {
    // This ends running fades on the shared panel, not the count-up or foreground routines, which
    // may fade it again later.
    if (eng::CanvasGroup* group = currencyCanvasGroup.get()) Tweens::Kill(*group);
    if (eng::Text* notice = notEnoughSoftCurrencyText.get()) Tweens::Kill(*notice);
    UpdateUICurrencies();
    FadeGroup(currencyCanvasGroup, 1.0f, alphaFadeInTime / 6.0f);
    if (eng::Text* notice = notEnoughSoftCurrencyText.get()) {
        notice->SetText(std::to_string(needed));
        Tweens::Fade(*notice, 1.0f, alphaFadeInTime / 6.0f);
        Tweens::ShakePosition(notice->transform(), alphaFadeInTime / 6.0f + foregroundTime / 6.0f, 10.0f, 10, 90.0f,
                              true);
    }
    // With foregroundTime at 3, the text starts to fade after 1.5 seconds and the panel 0.5
    // seconds later, at 2 seconds.
    co_await eng::WaitForSeconds{foregroundTime * 0.5f};

    FadeGraphic(notEnoughSoftCurrencyText, 0.0f, alphaFadeOutTime / 3.0f);
    co_await eng::WaitForSeconds{foregroundTime / 6.0f};

    FadeGroup(currencyCanvasGroup, 0.0f, alphaFadeOutTime / 3.0f);
    if (eng::Text* notice = notEnoughSoftCurrencyText.get())
        notice->transform().SetPosition(notEnoughSoftCurrencyTextOriginalPosition);
}

void UIActionPhaseManager::MinigameStartUI(int miniGameType, int totalsCollectables) {
    ShowPanel(miniGameCanvasGroup.get());
    if (eng::Image* icon = minigameCollectableTypeCurrentImage.get()) {
        // A type outside the list keeps the icon's former sprite and logs an error; the panel and
        // its counter still work.
        if (miniGameType >= 0 && miniGameType < static_cast<int>(minigameCollectableTypeImages.size()))
            icon->sprite = minigameCollectableTypeImages[static_cast<std::size_t>(miniGameType)];
        else
            eng::Log::Error("UIActionPhaseManager: no collectable icon for minigame type " +
                            std::to_string(miniGameType));
    }
    HudLabel::Set(minigameCurrentCollectablesText, "0/" + std::to_string(totalsCollectables));
}

void UIActionPhaseManager::UpdateMiniGameUI(float timer, float maxTimeLeft, int currentCollectables,
                                            int totalsCollectables) {
    // A zero time limit would make the fill NaN; the bar then reads empty.
    if (eng::Image* bar = minigameTimeLeftBarImage.get())
        bar->SetFillAmount(maxTimeLeft > 0.0f ? timer / maxTimeLeft : 0.0f);
    HudLabel::Set(minigameTimeLeftText, eng::Culture::Current().FormatFixed(timer, 1));
    HudLabel::Set(minigameCurrentCollectablesText,
                  std::to_string(currentCollectables) + "/" + std::to_string(totalsCollectables));
}

void UIActionPhaseManager::MinigameEndUI() { HidePanel(miniGameCanvasGroup.get()); }

void UIActionPhaseManager::ShowRewardedVideo(const std::string& adPlacement) {
    // Dropped before the lookup, so this case gives no warning about an absent ad controller.
    if (replayTakesTheOffer && adPlacement == "2") return;
    // Looked up at the time of the call, so a scene without one logs a warning and carries on.
    RewardedAdController* ads = world().FindFirst<RewardedAdController>();
    if (!ads) {
        eng::Log::Warning("UIActionPhaseManager: no RewardedAdController in the scene for placement " + adPlacement);
        return;
    }
    ads->ShowAd(adPlacement);
}
