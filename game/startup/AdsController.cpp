/*
 * Gathers ads consent and starts the ads platform, turning each callback's result into a status
 * that a coroutine polls once a frame. The callback writes kFailed or kSuccess, and the coroutine
 * then runs the caller's completion. The completion receives no result, so success and failure
 * must be told apart by the status. InitializeAds does not check consent itself; that order is up
 * to the caller.
 */
#include "game/startup/AdsController.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/services/AdsPlatform.h"

// Static, so the platform is initialized at most once per run, whichever controller asks.
bool AdsController::initializationStarted = false;

void AdsController::InitAdsConsent(std::function<void()> completion) {
    eng::AdsPlatform& platform = eng::AdsPlatform::Of(world());
    platform.ads().Configure({/*pauseWhileAdShows=*/true, testDeviceIds});
    eng::Log::Info("Gathering ads consent...");
    // The answer may come after this controller is destroyed; the handle then yields null and the
    // answer is dropped.
    eng::Handle<AdsController> self = this;
    platform.consent().GatherConsent(world(), [self](std::optional<std::string> error) {
        if (AdsController* controller = self.get()) controller->ConsentReported(error);
    });
    StartCoroutine(WaitForConsent(std::move(completion)));
}

void AdsController::ConsentReported(const std::optional<std::string>& error) {
    if (error) {
        eng::Log::Error("Failed to gather consent with error: " + *error);
        isAdsConsentInitialized = kFailed;
        return;
    }
    eng::Log::Info("Consent status: " + eng::AdsPlatform::Of(world()).consent().consentStatus());
    isAdsConsentInitialized = kSuccess;
}

void AdsController::InitializeAds(std::function<void()> completion) {
    // Waiting starts before the guard below, so a repeated call still gets its completion.
    StartCoroutine(WaitForAds(std::move(completion)));
    if (initializationStarted) return;
    initializationStarted = true;
    eng::Log::Info("Initializing ads...");
    eng::Handle<AdsController> self = this;
    eng::AdsPlatform::Of(world()).ads().Initialize([self](std::optional<std::vector<eng::AdapterStatus>> adapters) {
        if (AdsController* controller = self.get()) controller->AdsReported(adapters);
    });
}

void AdsController::AdsReported(const std::optional<std::vector<eng::AdapterStatus>>& adapters) {
    // Only a missing list is a failure; an empty one logs no adapters and still ends as kSuccess.
    if (!adapters) {
        eng::Log::Error("Ads initialization failed: no initialization status");
        isAdsInitialized = kFailed;
        return;
    }
    for (const eng::AdapterStatus& adapter : *adapters)
        eng::Log::Info("Adapter " + adapter.name + " is " + adapter.state);
    eng::Log::Info("Ads initialization complete.");
    isAdsInitialized = kSuccess;
}

void AdsController::OpenPrivacyOptions() {
    eng::AdsPlatform::Of(world()).consent().ShowPrivacyOptionsForm(world(), [](std::optional<std::string> error) {
        if (error)
            eng::Log::Error("Failed to show consent privacy form with error: " + *error);
        else
            eng::Log::Info("Privacy form opened successfully.");
    });
}

eng::Routine AdsController::WaitForConsent(std::function<void()> completion) {
    // The wait comes before the test, so completion runs a frame later at the earliest, even when
    // the status is already final.
    do co_await eng::NextFrame{};
    while (!Ended(isAdsConsentInitialized));
    if (completion) completion();
}

eng::Routine AdsController::WaitForAds(std::function<void()> completion) {
    do co_await eng::NextFrame{};
    while (!Ended(isAdsInitialized));
    if (completion) completion();
}
