/*
 * Runs economy operations on the garage and action phase scenes and compares the steps they cause
 * with a written list. Sounds reach the list through the recording audio device, panel refreshes,
 * window switches and HUD updates through the subscriptions made in Load. A test loads its scene
 * once and hands Check a table of cases; Check resets the record, clears the list, runs the
 * operation and compares at once. The scene itself is not reloaded between cases, so what is on
 * show, such as the wheel model, carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/action/UIActionPhaseManager.h"
#include "game/garage/GarageWheelswitcher.h"
#include "game/garage/UIGarageWindowsFlow.h"
#include "game/garage/UiMainMenuManager.h"
#include "game/scenes/GameScenes.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"

namespace {

// The silent device, also writing down the name of every clip it starts:
// the garage's "3" and "2", the car's "Rocket Impulse".
class RecordingAudioDevice : public eng::NullAudioDevice {
public:
    // Holds a reference to the fixture's list, so sounds and events end up in one sequence in the
    // order they happen.
    RecordingAudioDevice(const eng::Clock& clock, std::vector<std::string>& sequence)
        : NullAudioDevice(clock), sequence_(sequence) {}

    // Play gets only a voice, so the clip's name is remembered here for each voice. It has to be
    // read before the clip is moved on to the base class. A null clip is noted as an empty name.
    void SetClip(eng::AudioDevice::VoiceId voice, std::shared_ptr<const eng::AudioClip> clip) override {
        clips_[voice] = clip ? clip->name() : "";
        NullAudioDevice::SetClip(voice, std::move(clip));
    }
    void Play(eng::AudioDevice::VoiceId voice) override {
        // Written down as the start is requested, so a sound started twice appears twice.
        sequence_.push_back("sound " + clips_[voice]);
        NullAudioDevice::Play(voice);
    }

private:
    std::vector<std::string>& sequence_;
    std::unordered_map<eng::AudioDevice::VoiceId, std::string> clips_;
};

using Sequence = std::vector<std::string>;

// What the player sees and hears of each economy operation, in order, on
// the real garage and action phase scenes: the panels refreshed, the
// sounds started and the windows switched to. The sequences are those the
// game has always made; a change of who calls whom must leave them as
// they are.
class EconomySequenceTest : public ::testing::Test {
public:  // the cases' operations reach the scene through the fixture
    // Only registers the scenes; a test has to call Load before data() or garage() has something
    // to return.
    void SetUp() override {
        world.MakeCurrent();
        world.AddSystem<eng::PhysicsSystem>();
        world.AddSystem<eng::AudioSystem>(std::make_shared<RecordingAudioDevice>(world.clock(), sequence));
        world.AddSystem<eng::TweenSystem>();
        world.AddSystem<eng::UiSystem>(world);
        GameScenes::Register(world);
    }

    void Load(int scene) {
        world.scenes().LoadSceneNow(scene);
        // The scene settles before the subscriptions are made, so the refreshes of its start are
        // not reported.
        Run(0.1f);
        // The two scenes differ in which of these objects they hold, so one that is not found is
        // passed over.
        if (auto* ui = world.FindFirst<UiMainMenuManager>())
            ui->refreshed.Subscribe([this](const char* name) { sequence.push_back(name); });
        if (auto* windows = world.FindFirst<UIGarageWindowsFlow>())
            windows->switchStarted.Subscribe([this](int index) { sequence.push_back(WindowSwitch(index)); });
        if (auto* hud = world.FindFirst<UIActionPhaseManager>())
            hud->currenciesUpdated.Subscribe([this] { sequence.push_back("UpdateUICurrencies"); });
        // Taken after the settling frames, so it includes whatever loading did to the record.
        baseline = data().gameData;
    }

    // A switch, with what the store says was short as it opens ("window 6:
    // Not enough coins"; the price is the purchase's own business).
    std::string WindowSwitch(int index) {
        std::string step = "window " + std::to_string(index);
        const eng::Text* refusal = garage().refusalText.get();
        // The refusal is read as the switch starts, so its text must be set before the window
        // opens. The part from the colon on is cut off; a text without a colon is kept whole,
        // since find then returns npos.
        if (index == UIGarageWindowsFlow::kStoreWindow && refusal && !refusal->text().empty())
            step += ": " + refusal->text().substr(0, refusal->text().find(':'));
        return step;
    }

    void Run(float seconds) {
        // Steps whole frames of 1/60 s until the time is reached, so the last one may go slightly
        // past it.
        for (float t = 0; t < seconds; t += 1 / 60.0f) world.Frame(1 / 60.0f);
    }

    struct Case {
        const char* name;
        // May be null, which leaves the baseline as it is.
        std::function<void(GameData&)> record;  // the record before the operation
        // Gets the fixture as its argument, so the lambdas in the tables need no capture.
        std::function<void(EconomySequenceTest&)> operation;
        Sequence expected;
    };

    // Each case starts from the scene's record as loaded, changed by its
    // own `record`, and records only what its operation does.
    void Check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            GameData g = baseline;
            if (c.record) c.record(g);
            // Writing the record directly raises no event by itself; the frames after it let the
            // scene react before the list is cleared.
            data().gameData = g;
            Run(0.1f);
            sequence.clear();
            c.operation(*this);
            // No frame runs between the operation and this comparison, so only steps made within
            // the call count. One that moved to a later frame would be missing here.
            EXPECT_EQ(sequence, c.expected) << c.name << ": " << Written(sequence);
        }
    }

    static std::string Written(const Sequence& s) {
        std::string out = "{";
        // The size test finds the first step, when only the brace is there, and leaves out its
        // comma. The result reads like the tables below, for example {"UiGeneralDataRefresh",
        // "sound 3"}, so it can be compared with them directly.
        for (const std::string& step : s) out += (out.size() > 1 ? ", \"" : "\"") + step + "\"";
        return out + "}";
    }

    DataController& data() { return *DataController::instance; }
    // The wheel model on show becomes the one the car on show has fitted.
    void FitTheWheelsOnShow() {
        data().gameData.carDataList[0].wheelSelected = world.FindFirst<GarageWheelswitcher>()->currentWheelIndex;
    }
    UiMainMenuManager& garage() { return *world.FindFirst<UiMainMenuManager>(); }
    CloudSaveSystem& cloud() {
        // Made on the first call and owned by the world. The cases that use it come last in their
        // tables, so the others run without it.
        if (!cloud_) cloud_ = &world.CreateGameObject("Cloud").AddComponent<CloudSaveSystem>();
        return *cloud_;
    }

    // Declared before the world, so it is there first and is destroyed after it.
    TempDataDir dir;
    eng::World world;
    Sequence sequence;
    GameData baseline;
    CloudSaveSystem* cloud_ = nullptr;
};

// These three set a balance in the record alone, with no refresh and no sound, so they leave no
// steps of their own.
void Coins(GameData& g, int amount) { g.progressData.softCurrencyAvailable = amount; }
void Gems(GameData& g, int amount) { g.progressData.hardCurrencyAvailable = amount; }
void PowerUps(GameData& g, int amount) { g.progressData.powerUpsAvailable = amount; }
// The second car, locked, becomes the selected one.
void SecondCarSelected(GameData& g) {
    g.progressData.carSelected = 1;
    // Both flags are cleared, so a case that readies or unlocks the car sees a real change.
    g.carDataList[1].isUnlocked = g.carDataList[1].isReadyToUnlock = false;
}

// The steps of one successful payment: first the refreshed balances, then the sound. A refusal
// opens the store window first and then plays the other sound.
const Sequence kPaid{"UiGeneralDataRefresh", "sound 3"};
Sequence Refused(const std::string& balance) { return {"window 6: Not enough " + balance, "sound 2"}; }

// Takes the first list by value, so the shared constants stay unchanged when something is
// appended.
Sequence Then(Sequence first, const Sequence& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(EconomySequenceTest, GarageOperationsRefreshSoundAndSwitchInTheirOrder) {
    Load(SceneIndex::kGarage);
    // What follows the payment of an upgrade or a slot: the car's panel, the general one and the
    // car's own sound.
    const Sequence upgraded{"UiCarDataRefresh", "UiGeneralDataRefresh", "sound Rocket Impulse"};
    const Sequence customised{"window 1", "sound 3"};
    const Sequence carPanels{"UiCarDataRefresh", "UiGeneralDataRefresh"};
    // The first two cases hold the price at its edge: 2500 coins are enough, 2499 are refused.
    // Buying coins without a gem differs from the other short cases: it expects no steps, not even
    // a refusal.
    Check({
        {"power-ups for coins", [](GameData& g) { Coins(g, 2500); }, [](auto& t) { t.garage().BuyPuByScAttempt(); },
         Then(kPaid, kPaid)},
        {"power-ups for coins, short", [](GameData& g) { Coins(g, 2499); },
         [](auto& t) { t.garage().BuyPuByScAttempt(); }, Refused("coins")},
        {"power-ups for a gem", [](GameData& g) { Gems(g, 1); }, [](auto& t) { t.garage().BuyPuByHcAttempt(); },
         Then(kPaid, kPaid)},
        {"power-ups for a gem, short", [](GameData& g) { Gems(g, 0); }, [](auto& t) { t.garage().BuyPuByHcAttempt(); },
         Refused("gems")},
        {"coins for a gem", [](GameData& g) { Gems(g, 1); }, [](auto& t) { t.garage().BuyScByHcAttempt(); }, kPaid},
        {"coins for a gem, none", [](GameData& g) { Gems(g, 0); }, [](auto& t) { t.garage().BuyScByHcAttempt(); }, {}},
        {"engine upgrade", [](GameData& g) { PowerUps(g, 100); }, [](auto& t) { t.garage().UpgradeEngineAttempt(); },
         Then(kPaid, upgraded)},
        {"engine upgrade, short", [](GameData& g) { PowerUps(g, 0); },
         [](auto& t) { t.garage().UpgradeEngineAttempt(); }, Refused("power-ups")},
        {"engine upgrade at its bound",
         [](GameData& g) {
             // With 100 power-ups in hand only the bound can stop the upgrade, and it does so
             // without a window or a sound.
             PowerUps(g, 100);
             g.carDataList[0].currentEngineUpgrades = g.carDataList[0].maxEngineUpgrades;
         },
         [](auto& t) { t.garage().UpgradeEngineAttempt(); },
         {}},
        {"engine slot", [](GameData& g) { PowerUps(g, 100); }, [](auto& t) { t.garage().SlotEngineBuyAttempt(); },
         Then(kPaid, upgraded)},
        {"nitrous upgrade", [](GameData& g) { PowerUps(g, 100); }, [](auto& t) { t.garage().UpgradeNitroAttempt(); },
         Then(kPaid, upgraded)},
        {"nitrous slot", [](GameData& g) { PowerUps(g, 100); }, [](auto& t) { t.garage().SlotNitroBuyAttempt(); },
         Then(kPaid, upgraded)},
        {"nitrous slot, short", [](GameData& g) { PowerUps(g, 0); }, [](auto& t) { t.garage().SlotNitroBuyAttempt(); },
         Refused("power-ups")},
        {"unlock for coins",
         [](GameData& g) {
             SecondCarSelected(g);
             // Exactly the price, so the case also shows that a balance equal to it is enough.
             // UnlockCarAttempt takes 0 for coins and 1 for gems; the unknown 7 further down does
             // nothing.
             Coins(g, g.carDataList[1].itemsToUnlock);
         },
         [](auto& t) { t.garage().UnlockCarAttempt(0); }, Then(kPaid, carPanels)},
        {"unlock for coins, short", [](GameData& g) { SecondCarSelected(g); },
         [](auto& t) { t.garage().UnlockCarAttempt(0); }, Refused("coins")},
        {"unlock for gems",
         [](GameData& g) {
             SecondCarSelected(g);
             // The gem price is set here with a balance to match, so the case does not depend on
             // the car's own price.
             g.carDataList[1].hcToUnlock = 5;
             Gems(g, 5);
         },
         [](auto& t) { t.garage().UnlockCarAttempt(1); }, Then(kPaid, carPanels)},
        {"unlock in an unknown currency",
         [](GameData& g) { SecondCarSelected(g); },
         [](auto& t) { t.garage().UnlockCarAttempt(7); },
         {}},
        {"made ready to unlock", SecondCarSelected, [](auto& t) { t.data().MakeCarReadyToUnlock(); }, carPanels},
        {"a rewarded video readies a car",
         [](GameData& g) {
             SecondCarSelected(g);
             g.carDataList[1].unlockItemType = 1;
             // One video is enough for this car. The panels are expected twice: counting a video
             // refreshes them once, as the timed offer below shows with no car to ready, and
             // readying the car refreshes them again.
             g.carDataList[1].itemsToUnlock = 1;
         },
         [](auto& t) { t.data().NewAdViewed(); }, Then(carPanels, carPanels)},
        {"a collected item readies a car",
         [](GameData& g) {
             SecondCarSelected(g);
             g.carDataList[1].unlockItemType = 0;
             // A single part completes the car. The argument of CollectItemForCar is the car's
             // index, and 99, which matches no car, leaves no steps.
             g.carDataList[1].itemsToUnlock = 1;
         },
         [](auto& t) { t.data().CollectItemForCar(1); }, carPanels},
        {"an item for no car", nullptr, [](auto& t) { t.data().CollectItemForCar(99); }, {}},
        {"new wheels", [](GameData& g) { Coins(g, 100000); },
         [](auto& t) {
             // The template keyword is needed because t is a generic lambda's parameter, so the
             // compiler cannot know that FindFirst is a template.
             t.world.template FindFirst<GarageWheelswitcher>()->ChangeWheelsForward();
             // Drops the steps of browsing to another wheel, leaving those of the purchase.
             t.sequence.clear();
             t.garage().ApplyWheelType();
         },
         Then(kPaid, customised)},
        {"the wheels already fitted",
         [](GameData& g) { Coins(g, 100000); },
         [](auto& t) {
             // Makes the fitted model equal the one on show, whatever earlier cases left there.
             // Applying it again then costs nothing and leaves no steps, despite the full purse.
             t.FitTheWheelsOnShow();
             t.garage().ApplyWheelType();
         },
         {}},
        {"new wheels, short", [](GameData& g) { Coins(g, 0); },
         [](auto& t) {
             t.world.template FindFirst<GarageWheelswitcher>()->ChangeWheelsForward();
             t.sequence.clear();
             t.garage().ApplyWheelType();
         },
         Refused("coins")},
        {"wheel paint", [](GameData& g) { Coins(g, 100000); },
         [](auto& t) {
             // With the model on show fitted, paint brings only the payment and the switch,
             // without the extra refresh of the next case.
             t.FitTheWheelsOnShow();
             t.garage().ApplyWheelColour();
         },
         Then(kPaid, customised)},
        {"wheel paint on another wheel model, for the car's own wheels", [](GameData& g) { Coins(g, 100000); },
         [](auto& t) {
             // The model on show is now not the one the car has, which adds one
             // UiGeneralDataRefresh between the payment and the window switch.
             t.world.template FindFirst<GarageWheelswitcher>()->ChangeWheelsForward();
             t.sequence.clear();
             t.garage().ApplyWheelColour();
         },
         Then(Then(kPaid, {"UiGeneralDataRefresh"}), customised)},
        {"wheel paint, short", [](GameData& g) { Coins(g, 0); }, [](auto& t) { t.garage().ApplyWheelColour(); },
         Refused("coins")},
        {"body paint", [](GameData& g) { Coins(g, 100000); }, [](auto& t) { t.garage().ApplyBodyColour(); },
         Then(kPaid, customised)},
        {"body paint, short", [](GameData& g) { Coins(g, 0); }, [](auto& t) { t.garage().ApplyBodyColour(); },
         Refused("coins")},
        {"the timed gem offer, which counts as a video", nullptr, [](auto& t) { t.garage().ShowRewardedVideo("1"); },
         Then(kPaid, carPanels)},
        {"the timed gem offer readies the video car",
         [](GameData& g) {
             g.carDataList[1].unlockItemType = 1;
             // One more than the videos already viewed, so the offer's own video is the one that
             // readies the car: with 0 viewed the car needs 1.
             g.carDataList[1].itemsToUnlock = g.progressData.adsViewed + 1;
         },
         [](auto& t) { t.garage().ShowRewardedVideo("1"); }, Then(kPaid, Then(carPanels, carPanels))},
        {"a minigame reward",
         nullptr,
         [](auto& t) {
             // A reward changes the record silently, even with the garage's panels on screen.
             t.data().AddCurrenciesAfterMinigame({100, 1, 2});
         },
         {}},
        {"the cloud's record applied",
         nullptr,
         [](auto& t) { t.cloud().ApplyLoadedData(t.data().gameData); },
         {"UiGeneralDataRefresh"}},
    });
}

// The same data operations with the HUD in place of the garage. An empty list is a check in
// itself: the operation must not touch the HUD.
TEST_F(EconomySequenceTest, ActionPhaseOperationsUpdateTheHudOnlyWhenAsked) {
    Load(SceneIndex::kActionPhase);
    Check({
        {"an entry fee",
         [](GameData& g) { Coins(g, 1000); },
         [](auto& t) {
             // The change alone leaves no step, as the banked series below shows; the one HUD
             // update comes from the explicit call after it.
             t.data().ChangeSoftCurrencyAvailable(-100);
             t.data().UpdateSoftCurrencyAvailableUI();
         },
         {"UpdateUICurrencies"}},
        {"a banked series", nullptr, [](auto& t) { t.data().ChangeSoftCurrencyAvailable(250); }, {}},
        {"a car part picked up readies its car",
         [](GameData& g) {
             // The same setup readies a car in the garage and refreshes two panels there; here it
             // must leave no steps.
             g.carDataList[1].unlockItemType = 0;
             g.carDataList[1].itemsToUnlock = 1;
         },
         [](auto& t) { t.data().CollectItemForCar(1); },
         {}},
        {"a gem pickup",
         nullptr,
         [](auto& t) {
             t.data().AddCurrenciesAfterMinigame({0, 1, 0});
         },
         {}},
        {"a minigame won",
         nullptr,
         [](auto& t) {
             // The batch ends with the lambda, before Check compares, so whatever its end does is
             // covered by the empty list too.
             DataController::SaveBatch batch(t.data());
             t.data().AddCurrenciesAfterMinigame({300, 1, 5});
             t.data().UpdateMinigameProgress(0);
         },
         {}},
        {"a refused price",
         [](GameData& g) { Coins(g, 0); },
         [](auto& t) { EXPECT_FALSE(t.data().CheckIfSoftCurrencyEnaugh(-100)); },
         {}},
        {"the cloud's record applied",
         nullptr,
         [](auto& t) { t.cloud().ApplyLoadedData(t.data().gameData); },
         {"UpdateUICurrencies"}},
    });
}

}  // namespace
