/*
 * Places the pickups still due when the scene wakes and turns each one taken into saved currency.
 * HardCurrencyCollected drives the rest: it retires the pickup, raises the saved count, pays,
 * rolls the bonus if the count has reached the limit, and only then shows the panel, which reads
 * the values these steps left. The data controller's progress record is the shared state, so
 * without a controller nothing is placed or paid.
 */
#include "game/action/HardCurrencyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/action/SoftCurrencyFarmingManager.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/audio/AudioManager.h"
#include "game/state/DataController.h"
#include "game/state/SaveSystem.h"

void HardCurrencyManager::Awake() {
    dataController = DataController::instance;
    DataController* controller = dataController.get();
    if (!BF_ASSERT(controller, "HardCurrencyManager: no data controller; no pickups placed")) return;
    const ProgressData& p = controller->gameData.progressData;
    // In 64 bits: the difference of two saved counts may not fit an int.
    const std::int64_t due = std::int64_t{p.hardCurrencyInActionPhaseMax} - p.hardCurrencyCollectedActionPhaseCurrent;
    // With a limit of 5 and 2 taken, 3 are placed; with 7 taken the difference is -2 and the clamp
    // makes it 0.
    SpawnHardCurrencies(static_cast<int>(std::clamp<std::int64_t>(due, 0, std::numeric_limits<int>::max())));
}

void HardCurrencyManager::SpawnHardCurrencies(int count) {
    if (count <= 0) return;
    const int positions = static_cast<int>(spawnPositions.size());
    // Distinct positions run out: drawing on for more would never end.
    if (count > positions) {
        eng::Log::Warning("HardCurrencyManager: " + std::to_string(count) + " pickups due but only " +
                          std::to_string(positions) + " spawn positions; placing " + std::to_string(positions));
        count = positions;
    }
    if (!BF_ASSERT(hardCurrencyPrefab, "HardCurrencyManager: no pickup template; no pickups placed")) return;
    std::vector<bool> taken(spawnPositions.size(), false);
    for (int placed = 0; placed < count;) {
        const auto index = static_cast<std::size_t>(eng::Random::Range(0, positions));
        // A position drawn twice costs only another draw. The loop ends because count is at most
        // the number of positions, so one is free while a pickup remains to be placed.
        if (taken[index]) continue;
        taken[index] = true;
        eng::GameObject& pickup = world().Instantiate(hardCurrencyPrefab, hardCurrencyContainer.get());
        pickup.transform().SetPositionAndRotation(spawnPositions[index], eng::Quaternion::identity());
        ++placed;
    }
}

void HardCurrencyManager::HardCurrencyCollected(eng::GameObject& pickup) {
    // A pickup already taken is inactive through the SetActive below, so further touches in the
    // same step stop here before they pay again.
    if (!pickup.activeInHierarchy()) return;
    AudioManager::Play(audioManager, "Hard Currency Collected");
    SpawnCollectedEffect(pickup.transform().position());
    pickup.SetActive(false);
    world().Destroy(pickup);

    DataController* controller = dataController.get();
    if (!BF_ASSERT(controller, "HardCurrencyManager: no data controller; the pickup grants nothing")) return;
    // The count goes into the same save as the gem: counted only in the
    // live record, a gem taken just before quitting would be placed again
    // at the next launch.
    ProgressData& p = controller->gameData.progressData;
    if (p.hardCurrencyCollectedActionPhaseCurrent < std::numeric_limits<int>::max())
        ++p.hardCurrencyCollectedActionPhaseCurrent;
    const std::array<int, 3> amounts{0, 1, 0};
    controller->AddCurrenciesAfterMinigame(amounts);
    if (UIActionPhaseManager* hud = canvasManager.get()) hud->AddCurrencyUI(amounts);

    // A bonus above 1 has been rolled already and is kept. With a limit of 3, the third pickup
    // makes the count 3 and rolls it.
    if (p.hardCurrencyCollectedActionPhaseCurrent == p.hardCurrencyInActionPhaseMax && p.softCurrencyFarmingBonus <= 1)
        RollFarmingBonus();
    // p refers to the live record, so a bonus just rolled is the one shown.
    ShowProgress(p.hardCurrencyCollectedActionPhaseCurrent, p.hardCurrencyInActionPhaseMax, p.softCurrencyFarmingBonus);
    AnimateCanvasGroup();
}

void HardCurrencyManager::SpawnCollectedEffect(eng::Vector3 position) {
    if (!psHcCollectedPrefab) return;
    eng::GameObject& effect = world().Instantiate(psHcCollectedPrefab, hardCurrencyContainer.get());
    effect.transform().SetPositionAndRotation(position, eng::Quaternion::identity());
    psHcCollectedInst = &effect;
    world().Destroy(effect, 5.0f);
}

// The last pickup of the period multiplies every coin until the period
// ends; the coins of this visit use it at once.
void HardCurrencyManager::RollFarmingBonus() {
    DataController& controller = *dataController;
    controller.gameData.progressData.softCurrencyFarmingBonus =
        eng::Random::Range(controller.scFarmingBonusMin, controller.scFarmingBonusMax);
    // The pickup's own save came before the roll, so the bonus needs this one to outlast the
    // session.
    SaveSystem::SaveGameData(controller.gameData);
    SoftCurrencyFarmingManager* farming = softCurrencyFarmingManager.get();
    if (BF_ASSERT(farming, "HardCurrencyManager: no SoftCurrencyFarmingManager for the new farming bonus"))
        farming->UpgradeScFarmingBonus();
}

void HardCurrencyManager::ShowProgress(int collected, int max, int bonus) {
    const bool last = collected == max;
    // Reads "2/5" while the count differs from the limit, and "x 3" for a bonus of 3 once they are
    // equal.
    if (eng::Text* text = hcScText.get())
        text->SetText(last ? "x " + std::to_string(bonus) : std::to_string(collected) + "/" + std::to_string(max));
    if (eng::Image* image = hcScImage.get()) image->sprite = hcScSprites[last ? 0 : 1];
}

void HardCurrencyManager::AnimateCanvasGroup() {
    eng::CanvasGroup* group = canvasGroup.get();
    if (!group) {
        eng::Log::Error("CanvasGroup no asignado.");
        return;
    }
    eng::Sequence& show = eng::Tweens::NewSequence();
    show.Append(eng::Tweens::Fade(*group, 1.0f, 0.3f));
    show.AppendInterval(2.0f);
    // Three yoyo loops take the alpha from 1 to 0, back to 1 and to 0 again. The whole sequence
    // lasts 0.3 + 2 + 0.3 + 0.5 + 0.3 = 3.4 seconds.
    show.Append(eng::Tweens::Fade(*group, 0.0f, 0.1f).SetLoops(3, eng::LoopType::Yoyo));
    show.AppendInterval(0.5f);
    show.Append(eng::Tweens::Fade(*group, 0.0f, 0.3f));
}
