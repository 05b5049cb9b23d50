/*
 * Drives the ads controller through consent, initialisation and the privacy form, with null
 * services standing in for the real platform. A test sets the outcome on a null service, calls the
 * controller, runs some frames so that the answer can arrive, then reads the state strings, the
 * completion count, the log and the services' request counters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdsPlatform.h"
#include "engine/services/NullAdService.h"
#include "engine/services/NullConsentService.h"
#include "engine/ui/Button.h"
#include "game/startup/AdsController.h"
#include "game/startup/ConsentController.h"

namespace {

class AdsControllerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        world.MakeCurrent();
        auto consentService = std::make_unique<eng::NullConsentService>();
        auto adService = std::make_unique<eng::NullAdService>();
        // The raw pointers are taken before the move hands both services to the platform system,
        // which owns them from then on; afterwards the unique_ptrs are empty. They serve to set
        // outcomes and read counters while the world lives.
        consent = consentService.get();
        ads = adService.get();
        world.AddSystem<eng::AdsPlatform>(std::move(consentService), std::move(adService));
        // This flag is static, so without the reset a test would start with the value left by the
        // one before.
        AdsController::initializationStarted = false;
        world.BeginBatch();
        controller = &world.CreateGameObject("AdsController").AddComponent<AdsController>();
        controller->testDeviceIds = {"TEST-DEVICE"};
        world.EndBatch();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }

    eng::World world;
    eng::LogCapture log;
    eng::NullConsentService* consent = nullptr;
    eng::NullAdService* ads = nullptr;
    AdsController* controller = nullptr;
    int completions = 0;
};

struct ConsentCase {
    std::optional<std::string> error;
    const char* state;
    const char* logged;
};

}  // namespace

TEST_F(AdsControllerTest, ConsentReportsItsStateAndAlwaysCompletes) {
    const ConsentCase cases[] = {
        {std::nullopt, "success", "Consent status: Obtained"},
        {"no network", "failed", "Failed to gather consent with error: no network"},
    };
    for (const ConsentCase& c : cases) {
        // Both cases use one controller, so the state is emptied first; otherwise the second case
        // would begin with the "success" of the first and the check for an empty state right after
        // the call would fail.
        controller->isAdsConsentInitialized.clear();
        consent->gatherError = c.error;
        completions = 0;
        controller->InitAdsConsent([this] { ++completions; });
        EXPECT_TRUE(controller->isAdsConsentInitialized.empty()) << "reported inside the call";
        Frames(3);
        EXPECT_EQ(controller->isAdsConsentInitialized, c.state);
        // The count is exactly one for the failing case as well: a consent error must neither hold
        // up the caller nor call it back twice.
        EXPECT_EQ(completions, 1) << c.state;
        EXPECT_TRUE(log.Has(c.logged)) << c.logged;
    }
    EXPECT_EQ(consent->gatherRequests, 2);
    // The request configuration goes to the advertising service first.
    EXPECT_TRUE(ads->configuration.pauseWhileAdShows);
    EXPECT_EQ(ads->configuration.testDeviceIds, std::vector<std::string>{"TEST-DEVICE"});
}

TEST_F(AdsControllerTest, InitialisationLogsEveryAdapterAndSucceeds) {
    // One adapter is deliberately not ready: it is logged as such, while the initialisation as a
    // whole still counts as a success.
    ads->adapters = {{"LocalAdapter", "Ready"}, {"Other", "NotReady"}};
    controller->InitializeAds([this] { ++completions; });
    Frames(3);
    EXPECT_EQ(controller->isAdsInitialized, "success");
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(log.Has("Adapter LocalAdapter is Ready"));
    EXPECT_TRUE(log.Has("Adapter Other is NotReady"));
    EXPECT_TRUE(log.Has("Ads initialization complete."));
}

TEST_F(AdsControllerTest, ARetryAfterAFailedInitialisationEndsInTheNextFrameWithoutANewRequest) {
    ads->fail = true;
    controller->InitializeAds([this] { ++completions; });
    Frames(3);
    ASSERT_EQ(controller->isAdsInitialized, "failed");
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(log.CountContaining("Ads initialization failed"), 1);

    // The failure left the request count at one. This second call must still complete, but a frame
    // later and not inside the call, so the count of completions goes from 1 to 2 only after the
    // single frame below.
    controller->InitializeAds([this] { ++completions; });
    EXPECT_EQ(completions, 1) << "completed inside the call";
    Frames(1);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(ads->initializeRequests, 1);
    // Together with the request counter this shows that the second call did not start over:
    // neither the request nor its opening log line is repeated.
    EXPECT_EQ(log.Count("Initializing ads..."), 1);
}

TEST_F(AdsControllerTest, ThePrivacyFormReportsHowItOpened) {
    controller->OpenPrivacyOptions();
    // The outcome is logged by the time one frame has run, so the log is read after it. The second
    // opening fails on the same controller, and its message differs from the first, so the earlier
    // line cannot satisfy the later check.
    Frames(1);
    EXPECT_TRUE(log.Has("Privacy form opened successfully."));
    consent->privacyFormError = "form unavailable";
    controller->OpenPrivacyOptions();
    Frames(1);
    EXPECT_TRUE(log.Has("Failed to show consent privacy form with error: form unavailable"));
    EXPECT_EQ(consent->privacyFormRequests, 2);
}

TEST_F(AdsControllerTest, ResettingConsentForgetsItAndDisablesThePrivacyButton) {
    // No callback is passed, which the controller has to accept. Consent is gathered before the
    // consent controller exists, so that its button starts out enabled.
    controller->InitAdsConsent(nullptr);
    Frames(2);
    world.BeginBatch();
    eng::GameObject& holder = world.CreateGameObject("Consent");
    auto& button = world.CreateGameObject("OpenPrivacyOptions").AddComponent<eng::Button>();
    auto& consentController = holder.AddComponent<ConsentController>();
    consentController.privacyButton = &button;
    world.EndBatch();
    Frames(1);
    // Without this check, a button that had been disabled all along would pass the last
    // expectation.
    EXPECT_TRUE(button.interactable());
    consentController.ResetConsentInformation();
    EXPECT_EQ(consent->resets, 1);
    // No frame runs between the reset and this check, so the button has to be disabled within the
    // call itself.
    EXPECT_FALSE(button.interactable());
}
