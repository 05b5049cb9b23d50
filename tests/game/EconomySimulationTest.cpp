#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MinigameEconomy.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

namespace {

using namespace std::chrono_literals;

// A steady player, minute by minute of play from a new player's record:
// four minutes of coin farming and one minigame won (the four in turn, each
// at its level's fee and reward) in every five, a part taken every three
// minutes while a car needs parts, the arena's gems of the period taken one
// every five minutes, the garage's free offer taken whenever it shows, and
// a locked car unlocked as soon as it can be paid. The farming rate is a
// third of what the shipped tour banks: its straight and multiplier bring
// 350 coins in an 8 s series, a cycle of about 25 s with the drive back.
constexpr int kCoinsPerFarmingMinute = 300;
constexpr int kMinutesPerPart = 3;
constexpr int kMinutesPerGem = 5;
constexpr int kMinutesPerMinigame = 5;
// No car waits longer than this for a steady player.
constexpr int kReachMinutes = 8 * 60;

class EconomySimulationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::WallClock::SetUtcForTesting(start);
        eng::WallClock::SetZoneForTesting([](eng::WallClock::UtcTime) { return 1h; });
        eng::Random::InitState(7);
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        ui = &world.AddSystem<eng::UiSystem>(world);
        GameScenes::Register(world);
        world.scenes().LoadSceneNow(SceneIndex::kGarage);
    }
    void TearDown() override {
        eng::WallClock::SetUtcForTesting(std::nullopt);
        eng::WallClock::SetZoneForTesting({});
    }

    DataController& dc() { return *DataController::instance; }
    ProgressData& progress() { return dc().gameData.progressData; }

    // A minute of the wall clock with the garage open: its timers check
    // once a second.
    void PassAMinute(int minute) {
        eng::WallClock::SetUtcForTesting(start + std::chrono::minutes(minute));
        for (int i = 0; i < 4; ++i) world.Frame(0.25f);
    }

    void PlayAMinute(int minute) {
        if (minute % kMinutesPerMinigame == kMinutesPerMinigame - 1)
            WinAMinigame(minute / kMinutesPerMinigame % 4);
        else
            dc().ChangeSoftCurrencyAvailable(kCoinsPerFarmingMinute);
        if (minute % kMinutesPerPart == 0)
            for (std::size_t car = 0; car < dc().gameData.carDataList.size(); ++car)
                if (NeedsParts(dc().gameData.carDataList[car])) {
                    dc().CollectItemForCar(static_cast<int>(car));
                    break;
                }
        if (minute % kMinutesPerGem == 0 &&
            progress().hardCurrencyCollectedActionPhaseCurrent < progress().hardCurrencyInActionPhaseMax) {
            ++progress().hardCurrencyCollectedActionPhaseCurrent;
            dc().AddCurrenciesAfterMinigame(std::array<int, 3>{0, 1, 0});
        }
        // The offer's button is pressable only while the offer is there.
        offersTaken += ui->ClickByName("ShowRewardedVideo1") ? 1 : 0;
    }

    void WinAMinigame(int type) {
        const int level = std::min(progress().minigameLevelsCompleted[type], 7);
        const int fee = static_cast<int>(MinigameEconomy::EntryCosts()[level]);
        if (progress().softCurrencyAvailable < fee) return;
        dc().ChangeSoftCurrencyAvailable(-fee);
        const eng::Vector3 r = MinigameEconomy::Rewards()[level];
        dc().AddCurrenciesAfterMinigame(
            std::array<int, 3>{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.z)});
        dc().UpdateMinigameProgress(type);
    }

    static bool NeedsParts(const CarData& car) {
        return car.unlockItemType == 0 && !car.isUnlocked && !car.isReadyToUnlock;
    }

    // Ready cars and cars bought for coins are paid in coins, the others
    // for hard currency when that is enough.
    void BuyWhatCanBePaid(int minute) {
        for (std::size_t i = 0; i < dc().gameData.carDataList.size(); ++i) {
            const CarData car = dc().gameData.carDataList[i];
            if (car.isUnlocked) continue;
            dc().newCarSelected(static_cast<int>(i));
            const bool byCoins = car.isReadyToUnlock || car.unlockItemType == 2;
            if (byCoins && progress().softCurrencyAvailable >= car.itemsToUnlock)
                dc().UnlockCarAttempt(0);
            else if (car.hcToUnlock != 0 && progress().hardCurrencyAvailable >= car.hcToUnlock)
                dc().UnlockCarAttempt(1);
            if (dc().gameData.carDataList[i].isUnlocked) unlockedAt[i] = minute;
        }
        dc().newCarSelected(0);
    }

    TempDataDir dir;
    const eng::WallClock::UtcTime start = std::chrono::sys_days{std::chrono::year{2027} / 1 / 3} + 9h;
    eng::World world;
    eng::UiSystem* ui = nullptr;
    int offersTaken = 0;
    std::vector<int> unlockedAt = std::vector<int>(5, -1);
};

TEST_F(EconomySimulationTest, ASteadyPlayerUnlocksEveryCarWithinAnEveningOfPlay) {
    PassAMinute(0);
    ASSERT_EQ(dc().gameData.carDataList.size(), unlockedAt.size());
    unlockedAt[0] = 0;  // the starter
    for (int minute = 1; minute <= kReachMinutes; ++minute) {
        PassAMinute(minute);
        PlayAMinute(minute);
        BuyWhatCanBePaid(minute);
    }
    for (std::size_t car = 0; car < unlockedAt.size(); ++car) {
        const CarData& c = dc().gameData.carDataList[car];
        std::printf("car %zu (unlock type %d, %d to unlock, %d hard currency): unlocked after %d min\n", car,
                    c.unlockItemType, c.itemsToUnlock, c.hcToUnlock, unlockedAt[car]);
        EXPECT_GE(unlockedAt[car], 0) << "car " << car << " is out of a steady player's reach";
    }
    std::printf("offers taken: %d, videos counted: %d\n", offersTaken, progress().adsViewed);
    EXPECT_EQ(progress().adsViewed, offersTaken) << "every offer taken counts as a video";
}

}  // namespace
