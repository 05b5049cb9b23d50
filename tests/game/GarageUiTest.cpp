/*
 * Checks how the garage interface turns the data controller's record into labels, icons and
 * buttons, and how its buttons act on that record. Build() makes the widgets by hand when the
 * garage scene loads and keeps pointers to them, so a test reads the same objects that the manager
 * writes. After Start() a test changes the record, asks for a refresh, directly or through
 * ShowCar(), and compares the widgets with what it expects. The button test goes the other way: it
 * calls the manager's methods and reads the balances and upgrades.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UiMainMenuManager.h"
#include "GarageFixture.h"

namespace {

// The garage interface's widgets, each a named object, made in the garage.
struct Widgets {
    // Apart from this one, the single pointers hold no value until Start() has loaded the garage
    // and Build() has filled them in.
    UiMainMenuManager* ui = nullptr;
    eng::GameObject *play, *ready, *coinButton, *hcButton, *collect, *itemsIcon, *adsIcon, *personalise;
    eng::GameObject *engineUpgradeIcon, *engineSlotIcon, *nitroUpgradeIcon, *nitroSlotIcon;
    eng::Text *hc, *coins, *coins2, *powerUps, *wheelPrice, *coinPrice, *hcPrice, *progress, *how;
    eng::Text *engineUpgrade, *engineSlot, *nitroUpgrade, *nitroSlot;
    std::vector<eng::Image*> engineRow, engineRow1, nitroRow, nitroRow1;
};

class GarageUiTest : public GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        // Setting this after the base SetUp() is early enough, because the registered scene
        // builder reads it when the garage loads.
        buildGarage = [this](eng::World& w) { Build(w); };
    }

    void Build(eng::World& w) {
        auto& wheels = w.CreateGameObject("Wheels").AddComponent<GarageWheelswitcher>();
        // As many prefabs as wheelCost has entries, so that indices 0 to 2 have both a model and a
        // price.
        wheels.wheelPrefabs.resize(3);
        UiMainMenuManager& ui = w.CreateGameObject("UI").AddComponent<UiMainMenuManager>();
        ui.garageWheelswitcher = &wheels;
        ui.powerUpSlotAvailableAlpha = 0.4f;
        ui.powerUpSlotBuildedAlpha = 1.0f;
        auto object = [&w](const char* name) { return &w.CreateGameObject(name); };
        auto text = [&](const char* name) { return &Label(w, name); };
        Widgets& x = widgets;
        x.ui = &ui;
        // Here and below, one assignment puts a widget into the manager's field and into
        // `widgets`, so the two cannot end up naming different objects.
        ui.playButton = x.play = object("PlayButton");
        ui.readyToUnlockButton = x.ready = object("Ready");
        ui.softCurrencyButton = x.coinButton = object("UnlockCarAttemptSc");
        ui.hardCurrencyButton = x.hcButton = object("UnlockCarAttemptHc");
        ui.resourcesToUnlock = x.collect = object("Collect");
        ui.imagenRuedasConseguidas = x.itemsIcon = object("Items");
        ui.imagenAnunciosVistos = x.adsIcon = object("Ads");
        ui.Personaliza = x.personalise = object("Window1");
        ui.engineUpgradeUnitsImage = x.engineUpgradeIcon = object("EU icon");
        ui.engineSlotUnitsImage = x.engineSlotIcon = object("ES icon");
        ui.nitroUpgradeUnitsImage = x.nitroUpgradeIcon = object("NU icon");
        ui.nitroSlotUnitsImage = x.nitroSlotIcon = object("NS icon");
        ui.textoCurrentHardCurrency = x.hc = text("HC");
        // Two coin labels, so that a refresh which reached just the first of the list would be
        // noticed.
        ui.textoCurrentSoftCurrency = {x.coins = text("Coins"), x.coins2 = text("Coins 2")};
        ui.textoCurrentPowerUps = {x.powerUps = text("PU")};
        ui.softCurrencyText_WheelType = x.wheelPrice = text("Wheel price");
        ui.softCurrencyText = x.coinPrice = text("Coin price");
        ui.hardCurrencyText = x.hcPrice = text("HC price");
        ui.textoItemsActualesDesbloqueo = x.progress = text("Progress");
        ui.unlockHowText = x.how = text("How");
        ui.engineUpgradeCostValue = x.engineUpgrade = text("EU");
        ui.engineSlotCostValue = x.engineSlot = text("ES");
        ui.nitroUpgradeCostValue = x.nitroUpgrade = text("NU");
        ui.nitroSlotCostValue = x.nitroSlot = text("NS");
        // Makes the eight images of one row and adds them to both lists in the same order, so
        // index i is the same slot for the test and for the manager.
        auto row = [&w](std::vector<eng::Image*>& images, std::vector<eng::Handle<eng::Image>>& field) {
            for (int i = 0; i < 8; ++i) {
                auto& image = w.CreateGameObject("Slot").AddComponent<eng::Image>();
                // An alpha of 0.7 is none of the values the slot test expects (0, 0.4 or 1), so a
                // slot that the refresh missed fails there.
                image.SetColor({0.2f, 0.9f, 0.4f, 0.7f});
                images.push_back(&image);
                field.push_back(&image);
            }
        };
        row(x.engineRow, ui.enginePowerUpSlots);
        row(x.engineRow1, ui.enginePowerUpSlots_1);
        row(x.nitroRow, ui.no2PowerUpSlots);
        row(x.nitroRow1, ui.no2PowerUpSlots_1);
    }

    // Shows car 1 after giving it `car`.
    void ShowCar(const CarData& car) {
        // Stored before it is selected, so that the selection and the refresh after it both work
        // on the new data. Car 0 stays as it was.
        data().gameData.carDataList[1] = car;
        data().newCarSelected(1);
        widgets.ui->UiCarDataRefresh();
    }

    Widgets widgets;
};

TEST_F(GarageUiTest, BalancesShowWithinTheirDisplayCaps) {
    Start();
    struct Case {
        int hc, coins, powerUps;
        const char *hcShown, *coinsShown, *powerUpsShown;
    };
    // Outside, at and within the limits: -3 shows as 0, 12000000 as 9999999 and 100000 as 99999,
    // while a value exactly at its limit is shown unchanged.
    const Case cases[] = {{-3, 12000000, 100000, "0", "9999999", "99999"},
                          {9999, 9999999, 99999, "9999", "9999999", "99999"},
                          {12, 2500, 0, "12", "2500", "0"}};
    for (const Case& c : cases) {
        ProgressData& p = data().gameData.progressData;
        p.hardCurrencyAvailable = c.hc;
        p.softCurrencyAvailable = c.coins;
        p.powerUpsAvailable = c.powerUps;
        widgets.ui->UiGeneralDataRefresh();
        EXPECT_EQ(widgets.hc->text(), c.hcShown);
        EXPECT_EQ(widgets.coins->text(), c.coinsShown);
        EXPECT_EQ(widgets.coins2->text(), c.coinsShown) << "every coin label";
        EXPECT_EQ(widgets.powerUps->text(), c.powerUpsShown);
        EXPECT_EQ(p.softCurrencyAvailable, c.coins) << "the caps limit only what is shown";
    }
}

TEST_F(GarageUiTest, UnlockWidgetsFollowTheCarsState) {
    Start();
    struct Case {
        const char* name;
        bool unlocked, ready;
        int type, items, collected, hc;
        bool play, readyButton, coinButton, hcButton, collect, itemsIcon, adsIcon;
        const char *coinPrice, *hcPrice, *progress, *how;
    };
    // An unlockItemType of 0 asks for items, 1 for videos and 2 for coins, with itemsToUnlock as
    // the amount. The ready row shows that isReadyToUnlock goes before the type: the car has a
    // price of 100 coins, yet neither the coin button nor the price appears. The hard currency
    // button shows in the items row, where hcToUnlock is 50, and stays hidden in the video rows,
    // where it is 0. The last row covers the singular wording.
    const Case cases[] = {
        {"unlocked", true, true, 0, 10, 3, 50, true, false, false, false, false, false, false, "", "", "", ""},
        {"ready", false, true, 2, 100, 0, 50, false, true, false, false, false, false, false, "", "", "", ""},
        {"for coins", false, false, 2, 20000, 0, 0, false, false, true, false, false, false, false, "20000", "", "",
         ""},
        {"by items", false, false, 0, 10, 3, 50, false, false, false, true, true, true, false, "", "50", "3/10",
         "Collect 10 parts"},
        {"by videos", false, false, 1, 3, 1, 0, false, false, false, false, true, false, true, "", "", "1/3",
         "Watch 3 videos"},
        {"by one video", false, false, 1, 1, 0, 0, false, false, false, false, true, false, true, "", "", "0/1",
         "Watch 1 video"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The labels keep their text between cases, so a price left by the car before could
        // otherwise be taken for this one's.
        for (eng::Text* t : {widgets.coinPrice, widgets.hcPrice, widgets.progress, widgets.how}) t->SetText("");
        CarData car = Car(c.unlocked);
        car.isReadyToUnlock = c.ready;
        car.unlockItemType = c.type;
        car.itemsToUnlock = c.items;
        car.itemsCollected = c.collected;
        car.hcToUnlock = c.hc;
        ShowCar(car);
        const Widgets& x = widgets;
        EXPECT_EQ(x.play->activeSelf(), c.play);
        EXPECT_EQ(x.ready->activeSelf(), c.readyButton);
        EXPECT_EQ(x.coinButton->activeSelf(), c.coinButton);
        EXPECT_EQ(x.hcButton->activeSelf(), c.hcButton);
        EXPECT_EQ(x.collect->activeSelf(), c.collect);
        // The two icons matter just while the collect panel shows, so with the panel hidden their
        // columns in the table are not checked.
        if (c.collect) {
            EXPECT_EQ(x.itemsIcon->activeSelf(), c.itemsIcon);
            EXPECT_EQ(x.adsIcon->activeSelf(), c.adsIcon);
        }
        EXPECT_EQ(x.coinPrice->text(), c.coinPrice);
        EXPECT_EQ(x.hcPrice->text(), c.hcPrice);
        EXPECT_EQ(x.progress->text(), c.progress);
        EXPECT_EQ(x.how->text(), c.how) << "how the car unlocks, in words";
    }
}

TEST_F(GarageUiTest, AnUnknownUnlockTypeLeavesTheWidgetsAsTheyWere) {
    Start();
    CarData car = Car(false);
    car.unlockItemType = 2;
    car.itemsToUnlock = 900;
    // Gives the widgets a known state to keep: the coin button with a price of 900.
    ShowCar(car);
    car.unlockItemType = 7;
    // The amount changes along with the type, so a label that was refreshed after all would not
    // still read 900.
    car.itemsToUnlock = 5;
    ShowCar(car);
    EXPECT_TRUE(widgets.coinButton->activeSelf());
    EXPECT_EQ(widgets.coinPrice->text(), "900");
    EXPECT_FALSE(widgets.play->activeSelf());
}

TEST_F(GarageUiTest, PersonalisationEntryNeedsOneOfItsThreeFlags) {
    Start();
    struct Case {
        bool body, wheels, wheelPaint, shown;
    };
    // No flag at first, then each flag alone, so a flag that the refresh ignored would fail in its
    // own row.
    for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                          Case{false, true, false, true}, Case{false, false, true, true}}) {
        CarData car = Car(true);
        car.isBodyPaintAvailable = c.body;
        car.iswheelChangeAvailabe = c.wheels;
        car.isWheelPaintAvailable = c.wheelPaint;
        ShowCar(car);
        EXPECT_EQ(widgets.personalise->activeSelf(), c.shown);
    }
}

TEST_F(GarageUiTest, PowerUpsPanelShowsNextPricesAndSlotAlphas) {
    Start();
    CarData car = Car(true);
    // A price is one more than the count it raises: from 2 upgrades the next costs 2 + 1 = 3, and
    // from 4 slots the next costs 4 + 1 = 5. With 0 of 0 nitrous upgrades there is no free slot to
    // upgrade, so that price reads Max, while the first slot costs 0 + 1 = 1.
    car.currentEngineUpgrades = 2;
    car.maxEngineUpgrades = 4;
    car.currentNitroUpgrades = 0;
    car.maxNitroUpgrades = 0;
    ShowCar(car);
    EXPECT_EQ(widgets.engineUpgrade->text(), "3");
    EXPECT_EQ(widgets.engineSlot->text(), "5");
    EXPECT_EQ(widgets.nitroUpgrade->text(), "Max") << "no nitrous slot bought yet";
    EXPECT_FALSE(widgets.nitroUpgradeIcon->activeSelf());
    EXPECT_EQ(widgets.nitroSlot->text(), "1");
    // Index i shows as built up to the current count, as available up to the maximum, and is
    // hidden beyond it. With 2 of 4 that makes 0 to 2 built (1), 3 and 4 available (0.4) and 5 to
    // 7 hidden (0).
    const float engine[8] = {1, 1, 1, 0.4f, 0.4f, 0, 0, 0};
    const float nitro[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(widgets.engineRow[i]->color().a, engine[i]);
        EXPECT_FLOAT_EQ(widgets.engineRow1[i]->color().a, engine[i]);
        EXPECT_FLOAT_EQ(widgets.nitroRow[i]->color().a, nitro[i]) << "slot 0 always shows as upgraded";
        EXPECT_FLOAT_EQ(widgets.nitroRow1[i]->color().a, nitro[i]);
        EXPECT_FLOAT_EQ(widgets.engineRow[i]->color().g, 0.9f) << "only the alpha changes";
    }
}

TEST_F(GarageUiTest, CostsReadMaxAtTheirBounds) {
    Start();
    struct Case {
        int ce, me;
        const char *upgrade, *slot;
        bool upgradeIcon, slotIcon;
    };
    // Slots stop at 30. At 3 of 30 no slot can be added, but the next upgrade costs 4; at 30 of 30
    // both prices read Max; at 29 of 29 the upgrade lacks a free slot, while the last slot still
    // costs 29 + 1 = 30.
    const Case cases[] = {
        {3, 30, "4", "Max", true, false}, {30, 30, "Max", "Max", false, false}, {29, 29, "Max", "30", false, true}};
    for (const Case& c : cases) {
        CarData car = Car(true);
        // Engine and nitrous get the same counts, so one row of the table covers both.
        car.currentEngineUpgrades = car.currentNitroUpgrades = c.ce;
        car.maxEngineUpgrades = car.maxNitroUpgrades = c.me;
        ShowCar(car);
        EXPECT_EQ(widgets.engineUpgrade->text(), c.upgrade);
        EXPECT_EQ(widgets.engineSlot->text(), c.slot);
        EXPECT_EQ(widgets.nitroUpgrade->text(), c.upgrade);
        EXPECT_EQ(widgets.nitroSlot->text(), c.slot);
        EXPECT_EQ(widgets.engineUpgradeIcon->activeSelf(), c.upgradeIcon);
        EXPECT_EQ(widgets.engineSlotIcon->activeSelf(), c.slotIcon);
        EXPECT_EQ(widgets.nitroUpgradeIcon->activeSelf(), c.upgradeIcon);
        EXPECT_EQ(widgets.nitroSlotIcon->activeSelf(), c.slotIcon);
    }
}

TEST_F(GarageUiTest, WheelPriceIsThatOfTheModelOnShow) {
    Start();
    auto* wheels = world.FindFirst<GarageWheelswitcher>();
    // The label has to change on each pass, from 2500 to 0 to 1000, so a price left from the pass
    // before cannot match. A price of zero is written out as a number.
    for (int w : {2, 0, 1}) {
        wheels->currentWheelIndex = w;
        widgets.ui->UiGeneralDataRefresh();
        EXPECT_EQ(widgets.wheelPrice->text(), std::to_string(wheelCost[w]));
    }
}

// Each button reaches its data controller operation unchanged.
TEST_F(GarageUiTest, ButtonsForwardToTheDataController) {
    Start();
    // Both names refer to the live record. Resetting `owned` by assignment replaces the car's
    // contents in place, so the reference stays valid through the loop.
    ProgressData& p = data().gameData.progressData;
    CarData& owned = data().gameData.carDataList[0];
    struct Case {
        const char* name;
        // Lambdas without captures convert to this plain function pointer.
        void (*press)(UiMainMenuManager&);
        int coins, hc, powerUps, engine, maxEngine, nitro, maxNitro;
    };
    // Balances after each press, starting from 5000 coins, 3 hard currency
    // and 100 power-ups with car 0 at 0 of 4 upgrades.
    const Case cases[] = {
        {"BuyPuByScAttempt", [](UiMainMenuManager& u) { u.BuyPuByScAttempt(); }, 2500, 3, 110, 0, 4, 0, 4},
        {"BuyPuByHcAttempt", [](UiMainMenuManager& u) { u.BuyPuByHcAttempt(); }, 5000, 2, 110, 0, 4, 0, 4},
        {"BuyScByHcAttempt", [](UiMainMenuManager& u) { u.BuyScByHcAttempt(); }, 6500, 2, 100, 0, 4, 0, 4},
        {"UpgradeEngineAttempt", [](UiMainMenuManager& u) { u.UpgradeEngineAttempt(); }, 5000, 3, 99, 1, 4, 0, 4},
        {"UpgradeNitroAttempt", [](UiMainMenuManager& u) { u.UpgradeNitroAttempt(); }, 5000, 3, 99, 0, 4, 1, 4},
        {"SlotEngineBuyAttempt", [](UiMainMenuManager& u) { u.SlotEngineBuyAttempt(); }, 5000, 3, 95, 0, 5, 0, 4},
        {"SlotNitroBuyAttempt", [](UiMainMenuManager& u) { u.SlotNitroBuyAttempt(); }, 5000, 3, 95, 0, 4, 0, 5},
    };
    // The prices behind the table: ten power-ups cost 2500 coins or 1 hard currency, 1 hard
    // currency buys 1500 coins, the first upgrade costs 1 power-up and a fifth slot costs 5.
    // Balances and car are reset on each pass, so the rows do not depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        p.softCurrencyAvailable = 5000;
        p.hardCurrencyAvailable = 3;
        p.powerUpsAvailable = 100;
        owned = Car(true);
        c.press(*widgets.ui);
        EXPECT_EQ(p.softCurrencyAvailable, c.coins);
        EXPECT_EQ(p.hardCurrencyAvailable, c.hc);
        EXPECT_EQ(p.powerUpsAvailable, c.powerUps);
        EXPECT_EQ(owned.currentEngineUpgrades, c.engine);
        EXPECT_EQ(owned.maxEngineUpgrades, c.maxEngine);
        EXPECT_EQ(owned.currentNitroUpgrades, c.nitro);
        EXPECT_EQ(owned.maxNitroUpgrades, c.maxNitro);
    }
    // The presses so far acted on car 0, so the locked car has to be selected first. The last case
    // spent just power-ups and left 5000 coins, so paying 4000 with method 0, coins, leaves 1000.
    data().newCarSelected(1);
    data().gameData.carDataList[1].itemsToUnlock = 4000;
    widgets.ui->UnlockCarAttempt(0);
    EXPECT_TRUE(data().gameData.carDataList[1].isUnlocked);
    EXPECT_EQ(p.softCurrencyAvailable, 1000);
}

}  // namespace
