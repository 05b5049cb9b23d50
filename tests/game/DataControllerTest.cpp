/*
 * Exercises the player's record end to end: balances, purchases, upgrades, unlocking, wheels and
 * paint, and how a stored record is loaded, repaired and written. A test first edits `initial` if
 * it needs another starting record, then calls Start, which loads the scenes and empties the
 * recorded saves, window switches and garage sounds. After that, progress() and car() change the
 * live record directly, without a save, so what is recorded later comes from the operations under
 * test. An operation is judged by four traces: the record, the number of saves, the windows
 * switched to, and the sounds "3" for a payment and "2" for a refusal.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "DataControllerFixture.h"
#include "engine/core/Log.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/CarTemplates.h"
#include "game/vehicle/VehicleRocket.h"

using DataControllerTest = DataControllerFixture;

// The start-up scene's builder gives its controller a fresh copy of `initial`, so 777 coins after
// the second load show that the first controller and its record survived, and the address check
// shows that `instance` was not moved to the newcomer. The frame after the load comes before the
// count, which must be back to one.
TEST_F(DataControllerTest, OneControllerLivesAcrossScenesWithItsRecord) {
    DataController& dc = Start(SceneIndex::kGarage);
    dc.gameData.progressData.softCurrencyAvailable = 777;
    world.scenes().LoadSceneNow(SceneIndex::kStartup);  // brings a second controller
    world.Frame(1 / 60.0f);
    EXPECT_EQ(DataController::instance, &dc);
    EXPECT_EQ(world.FindAll<DataController>().size(), 1u);
    EXPECT_EQ(progress().softCurrencyAvailable, 777);
}

// `initial` has to be edited before Start, since the start-up scene copies it into the controller
// while it loads. Car 1 and wheel 2 are picked because a fallback to the first model could not be
// mistaken for them.
TEST_F(DataControllerTest, TheGarageHandsOverItsModelsAndTheHudShowsTheTotalsWhenAsked) {
    initial.progressData.carSelected = 1;
    initial.carDataList[1].wheelSelected = 2;
    DataController& dc = Start(SceneIndex::kGarage);
    EXPECT_EQ(dc.CarPrefabSelected.name, "Car B");
    EXPECT_EQ(dc.WheelPrefabSelected.name, "Wheel 2");

    world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
    auto* hud = world.FindFirst<UIActionPhaseManager>();
    ASSERT_TRUE(hud);
    // The balance is written straight into the record, which does not touch the HUD, so the text
    // can read 12 only through the refresh call. Despite its name, that call also refreshes the
    // hard currency total, at index 1.
    dc.gameData.progressData.hardCurrencyAvailable = 12;
    dc.UpdateSoftCurrencyAvailableUI();
    EXPECT_EQ(hud->currencyTotalsText[1]->text(), "12");
}

// One table of cases runs against all three checks. A check does more than compare: when the
// balance suffices it applies the amount, saves and plays the payment sound, and when it does not
// it leaves the balance alone and begins a switch to window 6.
TEST_F(DataControllerTest, ChecksPayWhenTheBalanceSufficesAndOpenTheStoreOtherwise) {
    struct Case {
        const char* name;
        int balance;
        int amount;
        bool paid;
    };
    // A negative amount is a price and a positive one a gain. The first two rows sit on either
    // side of the limit: 99 - 100 is below zero and is refused, while 100 - 100 is exactly zero
    // and is paid.
    const Case cases[] = {{"short by one", 99, -100, false},
                          {"price equal to the balance", 100, -100, true},
                          {"plenty", 5000, -100, true},
                          {"a gain", 0, 50, true}};
    using Check = bool (DataController::*)(int);
    // Pointers to members let the same loop body call a different check and read the balance that
    // belongs to it. A new currency needs one more row that pairs the two correctly.
    struct Currency {
        const char* name;
        Check check;
        int ProgressData::*available;
    };
    const Currency currencies[] = {
        {"soft", &DataController::CheckIfSoftCurrencyEnaugh, &ProgressData::softCurrencyAvailable},
        {"hard", &DataController::CheckIfHardCurrencyEnaugh, &ProgressData::hardCurrencyAvailable},
        {"power-ups", &DataController::CheckIfpowerUpsEnaugh, &ProgressData::powerUpsAvailable}};
    DataController& dc = Start(SceneIndex::kGarage);
    for (const Currency& currency : currencies)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(currency.name) + ", " + c.name);
            // The balance and all recorded traces are set afresh for every pair, because a paid
            // case changes the balance and leaves a sound playing that the next case would
            // otherwise pick up.
            progress().*currency.available = c.balance;
            saves.clear();
            switches.clear();
            Hush();
            EXPECT_EQ((dc.*currency.check)(c.amount), c.paid);
            EXPECT_EQ(Playing("3"), c.paid);
            EXPECT_EQ(Playing("2"), !c.paid);
            EXPECT_EQ(progress().*currency.available, c.paid ? c.balance + c.amount : c.balance);
            EXPECT_EQ(saves.size(), c.paid ? 1u : 0u);
            EXPECT_EQ(switches, c.paid ? std::vector<int>{} : std::vector<int>{6});
        }
}

// A loss lowers the available balance but not the lifetime counter: from 1000 each, -100 gives 900
// available and 1000 accumulated. A change of 0 adds nothing yet still saves, which is why three
// calls make three saves.
TEST_F(DataControllerTest, LifetimeCountersGrowByGainsOnly) {
    DataController& dc = Start(SceneIndex::kGarage);
    ProgressData& p = progress();
    p.softCurrencyAvailable = p.softCurrencyAccumulated = 1000;
    dc.ChangeSoftCurrencyAvailable(-100);
    EXPECT_EQ(p.softCurrencyAvailable, 900);
    EXPECT_EQ(p.softCurrencyAccumulated, 1000);
    dc.ChangeHardCurrencyAvailable(3);
    EXPECT_EQ(p.hardCurrencyAccumulated, 3);
    dc.ChangePowerUpsAvailable(0);
    EXPECT_EQ(p.powerUpsAccumulated, 0);
    EXPECT_EQ(saves.size(), 3u);
    EXPECT_EQ(ShownCoins(), "900");

    // Minigame rewards count whatever their sign, and refresh nothing.
    dc.AddCurrenciesAfterMinigame({-50, 2, 7});
    // The minigame path adds the signed amount to both counters, so -50 takes the available coins
    // from 900 to 850 and the accumulated ones from 1000 to 950, unlike the ordinary change above.
    // The hard currency counter goes from 3 to 5.
    EXPECT_EQ(p.softCurrencyAvailable, 850);
    EXPECT_EQ(p.softCurrencyAccumulated, 950);
    EXPECT_EQ(p.hardCurrencyAccumulated, 5);
    EXPECT_EQ(p.powerUpsAvailable, 7);
    EXPECT_EQ(ShownCoins(), "900") << "no refresh";
    EXPECT_EQ(saves.size(), 4u);
}

// 2147483000 + 1000 is 353 past the largest int, so both the balance and the lifetime counter have
// to stop at 2147483647 instead of wrapping to a negative number.
TEST_F(DataControllerTest, BalancesStopAtTheIntegerRange) {
    DataController& dc = Start(SceneIndex::kActionPhase);
    progress().softCurrencyAvailable = progress().softCurrencyAccumulated = 2147483000;
    dc.ChangeSoftCurrencyAvailable(1000);
    EXPECT_EQ(progress().softCurrencyAvailable, 2147483647);
    EXPECT_EQ(progress().softCurrencyAccumulated, 2147483647);
}

TEST_F(DataControllerTest, PurchaseWritesThePriceAndTheGoodsInOneSave) {
    DataController& dc = Start(SceneIndex::kGarage);
    // One coin short of the price of 2500: the refusal must leave coins, goods and file untouched
    // and lead to the store. The window is read after the fade because the switch takes some
    // frames to complete.
    progress().softCurrencyAvailable = 2499;
    dc.BuyPowerUpsBySc();
    EXPECT_EQ(progress().softCurrencyAvailable, 2499);
    EXPECT_EQ(progress().powerUpsAvailable, 0);
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(Playing("2"));
    EXPECT_FALSE(Playing("3"));
    EXPECT_EQ(WindowAfterFade(), UIGarageWindowsFlow::kStoreWindow);

    progress().softCurrencyAvailable = 2500;
    dc.BuyPowerUpsBySc();
    ASSERT_EQ(saves.size(), 1u) << "a record with the price paid and no goods is never written";
    EXPECT_EQ(saves[0].progressData.softCurrencyAvailable, 0);
    EXPECT_EQ(saves[0].progressData.powerUpsAvailable, 10);
    EXPECT_EQ(saves[0].progressData.powerUpsAccumulated, 10);
    EXPECT_TRUE(Playing("3")) << "the payment is still heard";
    // The record read back must equal the one in memory with no Flush in between, so a load has to
    // reflect a save that was just made.
    EXPECT_EQ(SaveSystem::LoadGameData(), dc.gameData);

    progress().hardCurrencyAvailable = 1;
    dc.BuyPowerUpsByHc();
    EXPECT_EQ(progress().hardCurrencyAvailable, 0);
    EXPECT_EQ(progress().powerUpsAvailable, 20);
    EXPECT_EQ(saves.size(), 2u);
}

// Goods that the balance cannot hold (it stops at the top of the integer
// range) are not sold: the price buys all of them or nothing is charged.
TEST_F(DataControllerTest, PurchaseAtTheTopOfTheRangeChargesOnlyForWhatItGrants) {
    using Member = int ProgressData::*;
    const Member coins = &ProgressData::softCurrencyAvailable, hard = &ProgressData::hardCurrencyAvailable,
                 powerUps = &ProgressData::powerUpsAvailable;
    struct Case {
        const char* name;
        void (DataController::*buy)();
        Member price;
        int cost;
        Member goods;
        int gain;
        int held;  // goods held before
        bool bought;
    };
    // The rows come in pairs around the top of the range. With INT_MAX - 9 held, 10 more would
    // pass the top by one and the sale is refused; with INT_MAX - 10 held, they land exactly on
    // INT_MAX and it goes through. The coin rows do the same with 1499 and 1500.
    const Case cases[] = {
        {"power-ups for coins, room for 9", &DataController::BuyPowerUpsBySc, coins, 2500, powerUps, 10, INT_MAX - 9,
         false},
        {"power-ups for coins, room for 10", &DataController::BuyPowerUpsBySc, coins, 2500, powerUps, 10, INT_MAX - 10,
         true},
        {"power-ups for hard currency, full", &DataController::BuyPowerUpsByHc, hard, 1, powerUps, 10, INT_MAX, false},
        {"coins for hard currency, room for 1499", &DataController::ChangeHcToSc, hard, 1, coins, 1500, INT_MAX - 1499,
         false},
        {"coins for hard currency, room for 1500", &DataController::ChangeHcToSc, hard, 1, coins, 1500, INT_MAX - 1500,
         true},
    };
    DataController& dc = Start(SceneIndex::kGarage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgressData& p = progress();
        // Both prices are made affordable first, so a refusal can come only from the lack of room.
        // The held goods are written last because coins are the price in some rows and the goods
        // in others, where `held` must replace the 2500.
        p.softCurrencyAvailable = 2500;
        p.hardCurrencyAvailable = 1;
        p.powerUpsAvailable = 0;
        p.*c.goods = c.held;
        const ProgressData before = p;
        saves.clear();
        (dc.*c.buy)();
        // Comparing the whole progress record, not just the two balances, also catches a lifetime
        // counter that grew although the sale was refused.
        if (!c.bought) {
            EXPECT_EQ(p, before) << "nothing charged, nothing granted";
            EXPECT_TRUE(saves.empty());
            continue;
        }
        EXPECT_EQ(p.*c.price, before.*c.price - c.cost);
        EXPECT_EQ(p.*c.goods, before.*c.goods + c.gain);
        EXPECT_EQ(saves.size(), 1u);
    }
}

// With no hard currency held this exchange does nothing at all, neither sound nor store, unlike
// the purchases of power-ups. When it succeeds, 1500 coins count as a gain in the lifetime
// counter, while the hard currency counter stays at 9 because spending is not a gain.
TEST_F(DataControllerTest, ChangeHcToScPaysOneForFifteenHundred) {
    DataController& dc = Start(SceneIndex::kGarage);
    dc.ChangeHcToSc();
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(progress().softCurrencyAvailable, 0);
    EXPECT_TRUE(switches.empty()) << "no store window for this one";
    EXPECT_FALSE(Playing("2"));
    EXPECT_FALSE(Playing("3"));

    progress().hardCurrencyAvailable = 1;
    progress().hardCurrencyAccumulated = 9;
    dc.ChangeHcToSc();
    EXPECT_EQ(progress().softCurrencyAvailable, 1500);
    EXPECT_EQ(progress().softCurrencyAccumulated, 1500);
    EXPECT_EQ(progress().hardCurrencyAvailable, 0);
    EXPECT_EQ(progress().hardCurrencyAccumulated, 9);
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_TRUE(Playing("3"));
}

TEST_F(DataControllerTest, UpgradesCostOneMoreThanTheCountAndStopAtTheirBound) {
    DataController& dc = Start(SceneIndex::kGarage);
    // With 4 upgrades the next costs 5, so 1000 power-ups become 995. The slot bought below goes
    // by the same rule from its own count: at 29 slots it costs 30, leaving 965.
    car(0).currentEngineUpgrades = 4;
    progress().powerUpsAvailable = 1000;
    dc.UpgradeEngineAttempt();
    EXPECT_EQ(car(0).currentEngineUpgrades, 5);
    EXPECT_EQ(progress().powerUpsAvailable, 995);
    EXPECT_EQ(saves.size(), 1u);

    car(0).maxEngineUpgrades = 29;
    dc.BuySlotEngineAttempt();
    EXPECT_EQ(car(0).maxEngineUpgrades, 30);
    EXPECT_EQ(progress().powerUpsAvailable, 965);

    saves.clear();
    Hush();
    // 965 power-ups would easily pay for it, so this refusal is due to the bound of 30 alone.
    // Being at a bound is silent: no payment, no refusal sound and no store.
    dc.BuySlotEngineAttempt();  // the 31st
    EXPECT_EQ(car(0).maxEngineUpgrades, 30);
    EXPECT_EQ(progress().powerUpsAvailable, 965);
    EXPECT_TRUE(saves.empty());
    EXPECT_FALSE(Playing("3"));
    EXPECT_FALSE(Playing("2"));

    car(0).currentNitroUpgrades = car(0).maxNitroUpgrades;
    dc.UpgradeNitroAttempt();
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(switches.empty());

    // Below the bound but one power-up short, the attempt is refused for want of funds, and this
    // time the store does open.
    progress().powerUpsAvailable = 3;
    car(0).currentNitroUpgrades = 3;
    dc.UpgradeNitroAttempt();  // costs 4
    EXPECT_EQ(car(0).currentNitroUpgrades, 3);
    EXPECT_EQ(switches, std::vector<int>{6});
}

// The two cars are appended before Start and become indices 2 and 3: one gets ready after 3 ads,
// the other after 2 collected items. Car 1 is of the kind bought for coins and shows that ads
// leave such cars alone.
TEST_F(DataControllerTest, CarsBecomeReadyByTheirOwnProgress) {
    CarData byAds = initial.carDataList[1];
    byAds.unlockItemType = 1;
    byAds.itemsToUnlock = 3;
    CarData byItems = byAds;
    byItems.unlockItemType = 0;
    byItems.itemsToUnlock = 2;
    initial.carDataList.push_back(byAds);
    initial.carDataList.push_back(byItems);
    DataController& dc = Start(SceneIndex::kGarage);

    dc.NewAdViewed();
    dc.NewAdViewed();
    EXPECT_FALSE(car(2).isReadyToUnlock);
    saves.clear();
    dc.NewAdViewed();
    EXPECT_TRUE(car(2).isReadyToUnlock);
    EXPECT_EQ(saves.size(), 1u) << "the ad and the car it made ready, in one save";
    EXPECT_FALSE(car(1).isReadyToUnlock) << "a car bought for coins never gets ready by itself";

    dc.CollectItemForCar(3);
    EXPECT_FALSE(car(3).isReadyToUnlock);
    dc.CollectItemForCar(3);
    EXPECT_TRUE(car(3).isReadyToUnlock);
    EXPECT_EQ(car(3).itemsCollected, 2);

    // With four cars the valid indices are 0 to 3, so 4 and -1 are the nearest ones outside on
    // either side. Both must be reported and neither may cause a save.
    eng::LogCapture log;
    saves.clear();
    dc.CollectItemForCar(4);
    dc.CollectItemForCar(-1);
    EXPECT_EQ(log.Count("Índice de coche no válido"), 2);
    EXPECT_TRUE(saves.empty());
}

// The argument picks the currency: 0 pays in coins, 1 in hard currency. The 4000 coins held are
// exactly the car's price while hard currency is one short of 20, so neither the refused attempt
// nor the unknown choice 7 may fall back on coins.
TEST_F(DataControllerTest, UnlockingPaysInTheChosenCurrency) {
    initial.carDataList[1].hcToUnlock = 20;
    DataController& dc = Start(SceneIndex::kGarage);
    dc.newCarSelected(1);
    progress().softCurrencyAvailable = 4000;
    progress().hardCurrencyAvailable = 19;
    dc.UnlockCarAttempt(1);
    EXPECT_FALSE(car(1).isUnlocked);
    dc.UnlockCarAttempt(7);
    EXPECT_FALSE(car(1).isUnlocked);
    EXPECT_EQ(saves.size(), 0u);
    dc.UnlockCarAttempt(0);
    EXPECT_TRUE(car(1).isUnlocked);
    EXPECT_EQ(progress().softCurrencyAvailable, 0);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_TRUE(saves[0].carDataList[1].isUnlocked);
}

// A hard currency price of 0 marks the car as not offered that way. It needs a rule of its own,
// since a balance check alone would let a price of 0 pass even with nothing held.
TEST_F(DataControllerTest, CarNotOfferedForHardCurrencyIsNotGivenAwayForIt) {
    DataController& dc = Start(SceneIndex::kGarage);
    dc.newCarSelected(1);  // hcToUnlock 0
    dc.UnlockCarAttempt(1);
    EXPECT_FALSE(car(1).isUnlocked);
    EXPECT_TRUE(saves.empty());
}

// Wheel 0 costs nothing, so the skipped purchase shows in the missing save, sound and window
// switch, not in the coins. Wheel 2 then costs 2500 of the 3000, and the 500 left do not cover the
// 1000 for wheel 1.
TEST_F(DataControllerTest, NewWheelsAreChargedOnlyWhenTheyChange) {
    Start(SceneIndex::kGarage);
    progress().softCurrencyAvailable = 3000;
    wheelSwitcher()->currentWheelIndex = 0;  // already fitted
    garageUi()->ApplyWheelType();
    EXPECT_TRUE(saves.empty());
    EXPECT_TRUE(switches.empty());
    EXPECT_FALSE(Playing("3"));

    wheelSwitcher()->currentWheelIndex = 2;
    garageUi()->ApplyWheelType();
    EXPECT_EQ(car(0).wheelSelected, 2);
    EXPECT_EQ(progress().softCurrencyAvailable, 500);
    EXPECT_EQ(saves.size(), 1u);
    EXPECT_EQ(switches, std::vector<int>{1});
    EXPECT_TRUE(Playing("3"));
    // No frame runs between the purchase and this check, so camera set 1 has to replace set 0 as
    // soon as the switch to window 1 begins.
    auto* cameras = world.FindFirst<GarageCameraController>();
    EXPECT_FALSE(cameras->gameObjects[0]->activeSelf());
    EXPECT_TRUE(cameras->gameObjects[1]->activeSelf());

    wheelSwitcher()->currentWheelIndex = 1;
    garageUi()->ApplyWheelType();  // 1000 with 500 held
    EXPECT_EQ(car(0).wheelSelected, 2);
    EXPECT_EQ(switches, (std::vector<int>{1, 6}));
}

// A refused start must leave the prefabs already chosen alone. When the start is allowed, the
// wheel comes from the car's stored selection, not from the model being previewed, so wheels that
// were looked at but not bought do not reach the action phase.
TEST_F(DataControllerTest, ActionPhaseNeedsAnUnlockedCar) {
    DataController& dc = Start(SceneIndex::kGarage);
    dc.newCarSelected(1);
    EXPECT_FALSE(dc.goToActionPhase());
    EXPECT_EQ(dc.CarPrefabSelected.name, "Car A") << "kept from the garage's load";
    dc.newCarSelected(0);
    wheelSwitcher()->currentWheelIndex = 1;  // on show, not fitted
    EXPECT_TRUE(dc.goToActionPhase());
    EXPECT_EQ(dc.WheelPrefabSelected.name, "Wheel 0");
    EXPECT_TRUE(saves.empty()) << "choosing a car does not save";
}

TEST_F(DataControllerTest, MinigameProgressIsSavedButItsResetWaits) {
    DataController& dc = Start(SceneIndex::kActionPhase);
    dc.UpdateMinigameProgress(2);
    dc.UpdateMinigameProgress(2);
    EXPECT_EQ(progress().minigameLevelsCompleted, (std::vector<int>{0, 0, 2, 0}));
    // The reset clears the list in memory without saving, so the file still holds the 2 until some
    // later save writes the whole record.
    dc.ResetMinigamesProgress();
    EXPECT_EQ(progress().minigameLevelsCompleted, (std::vector<int>{0, 0, 0, 0}));
    auto file = SaveSystem::LoadGameData();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->progressData.minigameLevelsCompleted, (std::vector<int>{0, 0, 2, 0}));

    eng::LogCapture log;
    dc.UpdateMinigameProgress(4);
    EXPECT_EQ(log.entries().size(), 1u) << "an unknown minigame is reported, not written past the list";
}

TEST_F(DataControllerTest, LoadedRecordIsFilledInAgainstTheInitialOne) {
    DataController& dc = Start(SceneIndex::kStartup);
    // A record that differs from the initial one only in its coins has nothing to repair, so it
    // must be taken over unchanged and without a warning.
    GameData fits = initial;
    fits.progressData.softCurrencyAvailable = 42;
    {
        eng::LogCapture log;
        dc.ReplaceGameData(fits);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_EQ(dc.gameData, fits);
    }

    // Six departures are planted, matching the six warnings expected: a missing car, a missing
    // wheel colour, 50 upgrades where 10 is the bound, a bonus below 1, a minigame list that is
    // too short and a negative level in it.
    GameData older = initial;
    older.carDataList.resize(1);  // an older save with fewer cars
    older.carDataList[0].wheelColor.resize(1);
    older.carDataList[0].currentEngineUpgrades = 50;
    older.progressData.softCurrencyAvailable = 1234;
    older.progressData.softCurrencyFarmingBonus = INT_MIN;
    older.progressData.minigameLevelsCompleted = {3, -1};
    eng::LogCapture log;
    dc.ReplaceGameData(older);
    EXPECT_EQ(log.CountContaining("Saved record repaired: "), 6);
    EXPECT_EQ(log.CountContaining("farming bonus -2147483648 is below 1"), 1);
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, eng::LogLevel::Warning);

    const GameData& g = dc.gameData;
    ASSERT_EQ(g.carDataList.size(), 2u);
    EXPECT_EQ(g.carDataList[1], initial.carDataList[1]) << "the missing car comes as a new player has it";
    EXPECT_EQ(g.carDataList[0].wheelColor,
              (std::vector<eng::Color>{older.carDataList[0].wheelColor[0], initial.carDataList[0].wheelColor[1]}));
    EXPECT_EQ(g.carDataList[0].currentEngineUpgrades, 10);
    // The valid 3 is kept, the -1 becomes 0, and the two missing entries are filled in from the
    // initial list.
    EXPECT_EQ(g.progressData.minigameLevelsCompleted, (std::vector<int>{3, 0, 0, 0}));
    EXPECT_EQ(g.progressData.softCurrencyFarmingBonus, 1) << "a bonus below 1 would take coins";
    EXPECT_EQ(g.progressData.softCurrencyAvailable, 1234) << "progress that fits is kept";
}

// Too many entries are treated differently from too few: extra cars, colours and levels, and
// selections with no model here, stay in the record. Cutting them off would lose that progress at
// the next save, which writes the whole record.
TEST_F(DataControllerTest, StoredEntriesBeyondTheGaragesListsAreCarriedThrough) {
    GameData newer = initial;
    newer.carDataList.push_back(initial.carDataList[1]);  // a third car, which this garage has no model for
    newer.carDataList[2].itemsCollected = 7;
    newer.carDataList[0].wheelColor.push_back({0.5f, 0.5f, 0.5f, 1});
    newer.carDataList[0].wheelSelected = 9;  // no such wheel model here
    newer.progressData.minigameLevelsCompleted = {1, 2, 3, 4, 5, 6};
    newer.progressData.carSelected = 2;
    DataController& dc = Start(SceneIndex::kStartup);
    {
        eng::LogCapture log;
        dc.ReplaceGameData(newer);
        EXPECT_TRUE(log.entries().empty()) << "nothing to repair";
    }
    EXPECT_EQ(dc.gameData, newer);

    eng::LogCapture log;
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    world.Frame(1 / 60.0f);  // the garage hands its models over as it starts
    // The fallback applies to the prefab handed over, not to the record: index 2 has no model
    // among the two, so the first is shown, while carSelected must still be 2 in the file written
    // below.
    EXPECT_EQ(dc.CarPrefabSelected.name, "Car A") << "a selection with no model shows the first model";
    EXPECT_EQ(log.CountContaining("no car model 2; the first one is used"), 1);
    dc.ChangeSoftCurrencyAvailable(5);  // any save
    auto file = SaveSystem::LoadGameData();
    ASSERT_TRUE(file);
    ASSERT_EQ(file->carDataList.size(), 3u);
    EXPECT_EQ(file->carDataList[2].itemsCollected, 7);
    EXPECT_EQ(file->carDataList[0].wheelColor.size(), 3u);
    EXPECT_EQ(file->carDataList[0].wheelSelected, 9);
    EXPECT_EQ(file->progressData.minigameLevelsCompleted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(file->progressData.carSelected, 2) << "the stored selection is not rewritten";

    // Car 0 carries the wheel selection 9. The garage has three wheel models, so entering the
    // action phase falls back to the first of them and reports it once.
    dc.newCarSelected(0);
    EXPECT_TRUE(dc.goToActionPhase());
    EXPECT_EQ(dc.WheelPrefabSelected.name, "Wheel 0");
    EXPECT_EQ(log.CountContaining("no wheel model 9; the first one is used"), 1);
}

TEST_F(DataControllerTest, CorruptFileIsKeptAsideAndTheInitialRecordStays) {
    // The text breaks off in the middle of a value, so it cannot be parsed. Loading then gives no
    // record, and the controller goes on with the one it has.
    TempDataDir::Write(dir.savefile(), "{\"carDataList\": [ {\"isUnlocked\": tru");
    DataController& dc = Start(SceneIndex::kStartup);
    eng::LogCapture log;
    auto loaded = SaveSystem::LoadGameData();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(dc.gameData, initial);

    // The first change writes a new file; the unreadable one stays aside.
    dc.ChangeSoftCurrencyAvailable(10);
    // The directory is listed directly, so a write still pending has to reach the disk first.
    // Sorting removes the dependence on listing order and puts savefile.json ahead of the copy set
    // aside, whose contents must match the broken text exactly.
    SaveSystem::Flush();
    std::vector<std::string> names = dir.entries();
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "savefile.json");
    EXPECT_EQ(TempDataDir::Read(dir.file(names[1])), "{\"carDataList\": [ {\"isUnlocked\": tru");
}

TEST_F(DataControllerTest, StoreWindowOutsideTheWindowListIsReportedNotShown) {
    DataController& dc = Start(SceneIndex::kGarage);
    // Three windows leave 0 to 2 as valid indices, so the store's index lies past the end and -1
    // before the start. Both are reported with the same message, and window 0 stays on show.
    windows()->canvasGroups.resize(3);  // a garage without a store window
    eng::LogCapture log;
    dc.GoStoreMenu();
    windows()->SwitchCanvasGroup(-1);
    EXPECT_EQ(log.Count("Índice fuera de rango"), 2);
    EXPECT_TRUE(Playing("2")) << "the refusal is still heard";
    EXPECT_EQ(WindowAfterFade(), 0);
}

TEST_F(DataControllerTest, PaintIsTakenFromThePreviewAndChargedEachTime) {
    Start(SceneIndex::kGarage);
    auto& body = *world.FindFirst<ApplyColor>();
    auto& wheels = *world.FindFirst<ApplyWheelColor>();
    // The preview materials are the source of the paint: applying it copies their current
    // properties into the car. For the body that is the tint and metallic amount of material 0,
    // for the wheels the tint of both materials, in list order.
    body.materials[0]->SetColor("_TintColor", {0.2f, 0.4f, 0.6f, 1});
    body.materials[0]->SetFloat("_MetallicAmount", 0.75f);
    body.materials[1]->SetColor("_TintColor", {1, 1, 0, 1});  // only material 0 is the saved paint
    wheels.materials[0]->SetColor("_TintColor", {0.9f, 0.1f, 0.1f, 1});
    wheels.materials[1]->SetColor("_TintColor", {0.05f, 0.05f, 0.05f, 1});
    progress().softCurrencyAvailable = 1100;  // body 500, wheels 300

    garageUi()->ApplyBodyColour();
    EXPECT_EQ(car(0).BodyColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(car(0).metallicSlider, 0.75f);
    EXPECT_EQ(progress().softCurrencyAvailable, 600);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].carDataList[0].BodyColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_EQ(switches, std::vector<int>{1});
    EXPECT_TRUE(Playing("3"));

    garageUi()->ApplyWheelColour();
    garageUi()->ApplyWheelColour();  // the same colours again: charged again
    EXPECT_EQ(car(0).wheelColor, (std::vector<eng::Color>{{0.9f, 0.1f, 0.1f, 1}, {0.05f, 0.05f, 0.05f, 1}}));
    // 1100 - 500 leaves 600, and two wheel paints at 300 use it up. Paint is not compared with
    // what the car already has, unlike a change of wheel model.
    EXPECT_EQ(progress().softCurrencyAvailable, 0);

    Hush();
    saves.clear();
    // The preview turns black but cannot be paid for, so the car must keep its earlier colour: the
    // payment has to be settled before the paint is copied into the record.
    body.materials[0]->SetColor("_TintColor", {0, 0, 0, 1});
    garageUi()->ApplyBodyColour();  // 500 with nothing held
    EXPECT_EQ(car(0).BodyColor, (eng::Color{0.2f, 0.4f, 0.6f, 1}));
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(switches.back(), 6);
    EXPECT_TRUE(Playing("2"));
}

// The puff is detected by its sound. The car on display gets its own sound list, separate from the
// garage's, and one frame runs before the first attempt so that its components have started.
TEST_F(DataControllerTest, PaidUpgradeShowsTheRocketPuffOnTheCarOnDisplay) {
    DataController& dc = Start(SceneIndex::kGarage);
    AudioManager& carSounds = SceneSoundLists::AddActionPhase(world);
    eng::GameObject& shown = world.CreateGameObject("Car");
    shown.AddComponent<VehicleRocket>();
    CarTemplates::AddPresentation(shown, {}, &carSounds);
    world.Frame(1 / 60.0f);

    car(0).currentEngineUpgrades = car(0).maxEngineUpgrades;
    dc.UpgradeEngineAttempt();  // at its bound: no puff
    EXPECT_FALSE(carSounds.IsPlayingTheClip("Rocket Impulse"));
    progress().powerUpsAvailable = 100;
    dc.BuySlotNitroAttempt();
    EXPECT_TRUE(carSounds.IsPlayingTheClip("Rocket Impulse"));
}
