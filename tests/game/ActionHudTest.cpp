/*
 * Checks what the player reads on the action-phase HUD over time: currency totals counting up,
 * notices, the minigame panel and the wiring the builder leaves behind. A typical test starts the
 * scene, writes the new totals into the progress record, tells the HUD the gain and then samples
 * labels and alphas at chosen moments. The record already holds the new total when the gain is
 * announced, so a count runs from total minus gain up to the total. The sample times follow from
 * the builder's timings plus a second shown before the count and a second held after it, so
 * changing one of those moves many expectations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ActionHudFixture.h"
#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

namespace {

// Adds short readers for the currency panel; index 0 is the soft currency, 1 the hard currency and
// 2 the power-ups.
class ActionHudTest : public ActionHudFixture {
protected:
    // The builder's timings: fades of 0.3 s in and 0.45 s out, a count-up
    // of 1.2 s and a requested panel that stays 3 s.
    void SetTotals(int soft, int hard, int powerUps) {
        // Writes the record only. The labels keep their old text until the HUD is asked to count
        // or refresh.
        progress().softCurrencyAvailable = soft;
        progress().hardCurrencyAvailable = hard;
        progress().powerUpsAvailable = powerUps;
    }
    std::string Total(int i) { return TextOf(hud().currencyTotalsText[i]); }
    std::string Delta(int i) { return TextOf(hud().deltaCurrencyTotalsText[i]); }
    float CurrencyAlpha() { return hud().currencyCanvasGroup->alpha(); }
};

TEST_F(ActionHudTest, ABankedGainCountsTheTotalUpWhileItsDeltaCountsDown) {
    Start();
    SetTotals(1000, 0, 0);
    hud().AddCurrencyUI({250, 0, 0});
    // The delta label is filled inside the call, before a frame has run.
    EXPECT_EQ(Delta(0), "+250");
    Advance(0.5f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 1.0f);
    // Now 1.02 s after the gain: the first second only shows the panel, so the count from 750 to
    // 1000 is about a frame old.
    Advance(0.52f);
    const int shown = std::stoi(Total(0));
    // Skips the plus sign in front of the number.
    const int delta = std::stoi(Delta(0).substr(1));
    EXPECT_GE(shown, 750);
    EXPECT_LT(shown, 800) << "the count-up has just begun";
    EXPECT_EQ(shown + delta, 1000) << "total and delta always add up to the new total";

    // At 1.62 s the count is 0.62 s into its 1.2 s; a linear count would stand near 879.
    Advance(0.6f);
    const int midway = std::stoi(Total(0));
    EXPECT_GT(midway, 850);
    EXPECT_LT(midway, 1000);
    // At 2.24 s the count, which ends at 2.2 s, is over and the panel is being held.
    Advance(0.62f);
    EXPECT_EQ(Total(0), "1000");
    EXPECT_EQ(Delta(0), "+0");
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 1.0f) << "held for a second";
    // At 3.74 s the hold (until 3.2 s) and the 0.45 s fade-out (until 3.65 s) are both past.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 0.0f);
    EXPECT_EQ(hud().deltaCurrencyTotalsText[0]->color().a, 0.0f);
}

TEST_F(ActionHudTest, AMinigameRewardCountsEntryByEntrySkippingTheZeroOnes) {
    Start();
    SetTotals(800, 3, 7);
    hud().AddCurrencyUI({300, 0, 2});
    EXPECT_EQ(Delta(0), "+300");
    EXPECT_EQ(Delta(2), "+0") << "one entry at a time";

    // 1 s shown, 1.2 s counting, 1 s held: then the power-ups, at once.
    Advance(3.3f);
    // At 3.3 s the first entry ended its turn 0.1 s ago, so only now does the power-up label carry
    // its gain.
    EXPECT_EQ(Total(0), "800");
    EXPECT_EQ(Delta(2), "+2");
    EXPECT_EQ(Delta(1), "+0") << "the hard currency entry was not touched";
    Advance(3.4f);
    EXPECT_EQ(Total(2), "7");
    EXPECT_EQ(Delta(2), "+0");
}

TEST_F(ActionHudTest, ALossShowsItsMinusSign) {
    Start();
    SetTotals(400, 0, 0);
    hud().AddCurrencyUI({-100, 0, 0});
    EXPECT_EQ(Delta(0), "-100");
    // The count runs down from 500 to 400 and is over at 2.2 s. It ends on a plain "0", whereas a
    // finished gain ends on "+0".
    Advance(2.5f);
    EXPECT_EQ(Total(0), "400");
    EXPECT_EQ(Delta(0), "0");
}

TEST_F(ActionHudTest, CountUpValuesRoundHalvesToTheEvenNeighbour) {
    struct Case {
        double value;
        long long shown;
    };
    // Halves go to the even side in both signs: 2.5 gives 2 where ordinary rounding gives 3, and
    // -2.5 gives -2. The values 2.49 and 2.51 show that only exact halves are treated this way.
    for (const Case c : {Case{1.5, 2}, Case{2.5, 2}, Case{0.5, 0}, Case{3.5, 4}, Case{2.49, 2}, Case{2.51, 3},
                         Case{-1.5, -2}, Case{-2.5, -2}, Case{749.5, 750}, Case{1000.0, 1000}})
        EXPECT_EQ(UIActionPhaseManager::RoundHalfToEven(c.value), c.shown) << c.value;
}

TEST_F(ActionHudTest, ASecondGainStopsTheFirstAndCountsFromTheUpdatedTotals) {
    Start();
    SetTotals(100, 0, 0);
    hud().AddCurrencyUI({100, 0, 0});
    Advance(1.5f);
    // At 1.5 s the first count is 0.5 s under way, somewhere between 0 and 100.
    const int stoppedAt = std::stoi(Total(0));
    SetTotals(150, 0, 0);
    hud().AddCurrencyUI({50, 0, 0});
    EXPECT_EQ(Delta(0), "+50");
    EXPECT_EQ(std::stoi(Total(0)), stoppedAt) << "the first count-up's labels stay where they were";
    // The second count starts from 150 - 50 = 100, and 1.1 s is just past its opening second, so a
    // total below 100 would mean it went on from the stopped label.
    Advance(1.1f);
    EXPECT_GE(std::stoi(Total(0)), 100);
    Advance(1.5f);
    EXPECT_EQ(Total(0), "150");
    Advance(1.0f);
    EXPECT_EQ(Total(0), "150") << "the first count-up never comes back to set its total";
}

// A minigame's fee charged while a gain counts up: the count ends on the
// balance as it is, and no total jumps ahead of its count-up.
TEST_F(ActionHudTest, ACountUpEndsOnTheLiveBalance) {
    Start();
    SetTotals(320, 0, 0);
    hud().AddCurrencyUI({200, 0, 0});
    // Half a second into the count from 120 to 320, so the label stands above 120 when the fee
    // brings the balance down to 120.
    Advance(1.5f);
    SetTotals(120, 0, 0);
    DataController::instance->UpdateSoftCurrencyAvailableUI();
    // The refresh must pull the label down at once; it may not go on showing money that has been
    // spent.
    EXPECT_LE(std::stoi(Total(0)), 120);
    Advance(3.0f);
    EXPECT_EQ(Total(0), "120");
}

TEST_F(ActionHudTest, AGemCountedUpNeverFlickersNorLeavesItsLabel) {
    Start();
    SetTotals(500, 1, 0);  // the gem is in the record; the HUD still shows 0
    hud().AddCurrencyUI({0, 1, 0});
    std::vector<int> shown;
    // 130 frames are 2.6 s, which covers the second shown, the 1.2 s count and part of the hold.
    // The refresh at frame 10 falls into the opening second, when the HUD still shows 0 although
    // the record says 1.
    for (int i = 0; i < 130; ++i) {
        if (i == 10) {
            // The minigame starts: the fee is charged and the totals refreshed.
            SetTotals(300, 1, 0);
            DataController::instance->UpdateSoftCurrencyAvailableUI();
        }
        Advance(kFrame);
        shown.push_back(std::stoi(Total(1)));
    }
    // Equal neighbours pass, but a label that jumps to 1 at the refresh and falls back to 0 for
    // its count would not.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the gem count only climbs";
    EXPECT_EQ(shown.back(), 1);
    // A gain of coins cuts the gem's count-up short.
    hud().AddCurrencyUI({100, 0, 0});
    // Enough for the whole coin count, its hold and the fade-out, about 3.65 s.
    Advance(5.0f);
    EXPECT_EQ(hud().deltaCurrencyTotalsText[1]->color().a, 0.0f) << "no leftover gain label";
    EXPECT_EQ(Total(1), "1");
}

TEST_F(ActionHudTest, TheMinigamePanelShowsTheTypesIconTheCollectablesAndTheTimeLeft) {
    Start();
    hud().MinigameStartUI(2, 10);
    EXPECT_EQ(hud().minigameCollectableTypeCurrentImage->sprite, hud().minigameCollectableTypeImages[2]);
    EXPECT_EQ(TextOf(hud().minigameCurrentCollectablesText), "0/10");
    EXPECT_TRUE(hud().miniGameCanvasGroup->interactable);

    hud().UpdateMiniGameUI(7.5f, 30.0f, 3, 10);
    // 7.5 s left of 30 s fills a quarter of the bar.
    EXPECT_FLOAT_EQ(hud().minigameTimeLeftBarImage->fillAmount(), 0.25f);
    EXPECT_EQ(TextOf(hud().minigameTimeLeftText), "7.5");
    EXPECT_EQ(TextOf(hud().minigameCurrentCollectablesText), "3/10");
    // The current culture is shared state. The label is formatted during the update, so the
    // culture can be put back before the text is checked and no later test inherits it.
    eng::Culture::SetCurrent(eng::Culture::SpanishSpain());
    // A limit of zero must not end in a division by zero.
    hud().UpdateMiniGameUI(7.5f, 0.0f, 3, 10);
    eng::Culture::SetCurrent(eng::Culture::Invariant());
    EXPECT_EQ(TextOf(hud().minigameTimeLeftText), "7,5") << "decimals in the player's culture";
    EXPECT_EQ(hud().minigameTimeLeftBarImage->fillAmount(), 0.0f) << "no time limit reads as an empty bar";

    Advance(0.5f);
    EXPECT_FLOAT_EQ(hud().miniGameCanvasGroup->alpha(), 1.0f);
    hud().MinigameEndUI();
    // Input is cut off inside the call, while the panel is still visible; only the alpha takes the
    // 0.45 s to fade.
    EXPECT_FALSE(hud().miniGameCanvasGroup->interactable);
    EXPECT_FALSE(hud().miniGameCanvasGroup->blocksRaycasts);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(hud().miniGameCanvasGroup->alpha(), 0.0f);
}

TEST_F(ActionHudTest, TheNoticeCutsInOverTheCurrencyPanelShakesAndReturnsToItsPlace) {
    Start();
    eng::Text& notice = *hud().notEnoughSoftCurrencyText;
    const eng::Vector3 home = notice.transform().position();
    EXPECT_EQ(hud().notEnoughSoftCurrencyTextOriginalPosition, home);
    hud().UIforeground();
    // Two frames of a 0.3 s fade leave the alpha near 0.13, which proves that the notice below
    // interrupts a fade still under way.
    Advance(0.04f);
    ASSERT_LT(CurrencyAlpha(), 0.5f) << "the requested panel is still fading in over 0.3 s";

    hud().NotEnoughSoftCurrency(500);
    EXPECT_EQ(notice.text(), "500");
    // A sixth of 0.3 s is 0.05 s, so three frames are enough.
    Advance(0.06f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 1.0f) << "in over a sixth of the fade-in time";
    EXPECT_FLOAT_EQ(notice.color().a, 1.0f);
    Advance(0.2f);
    EXPECT_NE(notice.transform().position(), home) << "the label shakes";

    // A second notice in mid-shake starts its own shake from wherever the
    // label stands; the label still ends at its captured position.
    hud().NotEnoughSoftCurrency(750);
    EXPECT_EQ(notice.text(), "750");
    // Half the foreground time, a sixth of it, then the panel fades out.
    Advance(1.7f);
    // The text is gone while the panel is still opaque: the label fades first and the panel after
    // it.
    EXPECT_EQ(notice.color().a, 0.0f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 1.0f);
    Advance(0.5f);
    EXPECT_EQ(CurrencyAlpha(), 0.0f);
    EXPECT_EQ(notice.transform().position(), home);
}

TEST_F(ActionHudTest, TheRequestedPanelShowsTheTotalsAndTheCameraButtonForAWhile) {
    Start();
    SetTotals(42, 7, 3);
    hud().UIforeground();
    EXPECT_EQ(Total(0), "42");
    EXPECT_EQ(Total(1), "7");
    EXPECT_EQ(Total(2), "3");
    Advance(1.0f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(hud().cameraButton->color().a, 1.0f);
    // 3.6 s in total covers a 3 s stay and the 0.45 s fade-out but not a further 0.3 s, so the
    // fade-in counts as part of the stay.
    Advance(2.6f);
    EXPECT_FLOAT_EQ(CurrencyAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(hud().cameraButton->color().a, 0.0f);
}

TEST_F(ActionHudTest, TextFieldsOfTheSceneAreSwitchedOffHiddenOnesToo) {
    // The hook adds the fields while the scene is being built, so they exist before the first
    // frame. One is active and one hidden, since a search of active objects alone would miss the
    // second.
    configure = [](ActionHud& h) {
        eng::World& w = h.canvas.world();
        for (bool active : {true, false}) {
            eng::GameObject& o = w.CreateGameObject(active ? "Field" : "HiddenField");
            o.transform().SetParent(&h.canvas.transform());
            o.AddComponent<eng::InputField>();
            o.SetActive(active);
        }
    };
    // Must exist before Start, because the messages are logged while the scene starts.
    eng::LogCapture log;
    Start();
    EXPECT_EQ(log.Count("inputFields desactivado"), 2);
    // Looks at direct children only, which is where the hook put both fields.
    for (eng::Transform* child : hud().gameObject().transform().children())
        if (auto* field = child->gameObject().GetComponent<eng::InputField>()) {
            EXPECT_FALSE(child->gameObject().activeSelf());
            EXPECT_FALSE(field->interactable());
        }
}

// The scene relies on the builder for every reference: a HUD built by it
// wakes without a single complaint and has every part it draws with.
TEST_F(ActionHudTest, TheBuiltHudHasEveryPartAndWakesWithoutComplaint) {
    eng::LogCapture log;
    Start();
    // Anything above Info counts as a complaint, and its text is printed to show which reference
    // is missing.
    for (const auto& e : log.entries()) EXPECT_EQ(e.level, eng::LogLevel::Info) << e.message;
    UIActionPhaseManager& h = hud();
    EXPECT_TRUE(h.dataController);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(h.currencyTotalsText[i]) << i;
        EXPECT_TRUE(h.deltaCurrencyTotalsText[i]) << i;
    }
    EXPECT_TRUE(h.currencyCanvasGroup && h.softCurrencyFarmingCanvasGroup && h.miniGameCanvasGroup);
    EXPECT_TRUE(h.minigameTimeLeftBarImage && h.minigameTimeLeftText && h.minigameCollectableTypeCurrentImage &&
                h.minigameCurrentCollectablesText && h.cameraButton && h.notEnoughSoftCurrencyText);
    EXPECT_EQ(h.minigameCollectableTypeImages.size(), 4u) << "one icon per minigame";
    SoftCurrencyFarmingManager& f = farming();
    EXPECT_TRUE(f.canvasManager && f.audioManager && f.timerText && f.SoftCurrencyCollectedText && f.multiplierText &&
                f.BarTimeLeft && f.CircleMultiplierImage && f.BackgroundMultpilierButton && f.warningGlowImage &&
                f.softCurrencyFarmingMultiplierBonusImage && f.softCurrencyFarmingMultiplierBonusValueText);
    EXPECT_FALSE(f.softCurrencyFarmingMultiplierBonusImage->activeSelf()) << "no bonus yet";
    HardCurrencyManager& hc = hardCurrency();
    EXPECT_TRUE(hc.canvasManager && hc.audioManager && hc.hcScText && hc.hcScImage && hc.canvasGroup &&
                hc.softCurrencyFarmingManager);
    // Whoever looks for the first slider must get this one, so a slider placed ahead of it in the
    // scene would break the gauge.
    const auto* nitrous = world.FindFirst<eng::Slider>();
    ASSERT_TRUE(nitrous) << "the car's nitrous store fills the scene's first slider";
    EXPECT_EQ(nitrous->gameObject().name(), "NitrousSlider");
    EXPECT_FALSE(nitrous->interactable()) << "a gauge, not a control";
    EXPECT_TRUE(nitrous->fillRect);
    EXPECT_FLOAT_EQ(h.currencyCanvasGroup->alpha(), 0.0f) << "panels start hidden";
    EXPECT_FALSE(h.softCurrencyFarmingCanvasGroup->blocksRaycasts) << "and let touches through";
}

}  // namespace
