#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/PersistentSingleton.h"
#include "engine/services/AdService.h"

// Gathers the player's advertising consent and starts the advertising
// services during start-up, and opens the privacy options on request. Its
// two states stay empty until their step reports, then hold "success" or
// "failed"; callers poll them once per frame. The advertising services are
// started at most once per run.
class AdsController : public eng::PersistentSingleton<AdsController> {
public:
    static constexpr const char* kSuccess = "success";
    static constexpr const char* kFailed = "failed";

    std::string isAdsConsentInitialized;
    std::string isAdsInitialized;
    // Set once the services' initialisation has been asked for in this run.
    static bool initializationStarted;

    std::vector<std::string> testDeviceIds;

    void InitAdsConsent(std::function<void()> completion);
    void InitializeAds(std::function<void()> completion);
    void OpenPrivacyOptions();

private:
    static bool Ended(const std::string& state) { return state == kSuccess || state == kFailed; }
    void ConsentReported(const std::optional<std::string>& error);
    void AdsReported(const std::optional<std::vector<eng::AdapterStatus>>& adapters);
    // Checks once per frame, from the next one on, until the state ends.
    eng::Routine WaitForConsent(std::function<void()> completion);
    eng::Routine WaitForAds(std::function<void()> completion);
};
