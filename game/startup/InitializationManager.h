#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace eng {
class Slider;
class Text;
}  // namespace eng
class AdsController;
class CloudSaveSystem;
class InternetChecker;

// Drives the start-up: probes the connection, signs in to the games
// services (which loads and merges the cloud save), gathers consent and
// starts the advertising services, filling the loading bar a quarter per
// started step, and then loads the garage. Without a connection the save
// file is loaded and the garage follows at once. In a later scene that
// holds it, it retries the steps that have not succeeded, pulsing a
// waiting image, ends with a success or failure flash and stays put. A
// line under the bar (`statusText`) says what the start-up is doing.
class InitializationManager : public eng::Component {
public:
    static constexpr float TARGET_INCREMENT = 0.25f;
    // The bar's top speed, in bar lengths per second.
    static constexpr float kBarSpeed = 0.5f;

    eng::Handle<eng::Slider> loadingSlider;
    eng::Handle<eng::Text> statusText;
    eng::Handle<AdsController> adsController;
    eng::Handle<CloudSaveSystem> cloudSaveSystem;
    eng::Handle<InternetChecker> internetChecker;

    bool isCloudReady = false;
    bool isConsentReady = false;
    bool isAdsReady = false;
    float currentProgress = 0.0f;

    void Start() override { PluginsInitAttempt(); }

    // Returns at once; the check and what follows run as routines.
    void PluginsInitAttempt();
    void NextScene();
    void isPluginInitAttemptSuccessful();

private:
    bool InStartupScene() const;
    eng::Routine PluginsInit();
    eng::Routine InitializationRoutine();
    bool BeginSignIn();
    bool BeginConsent();
    bool BeginAds();
    bool BeginStep(const std::string& state, const char* alreadyDone, bool InitializationManager::*ready,
                   const std::function<void(std::function<void()>)>& start);
    static bool Missing(const char* service);
    void ContinueOffline();
    void ProgressStep();
    eng::Routine SmoothBarTo(float target);
    void Feedback(const char* sound, int image);
    void Status(const char* line);
};
