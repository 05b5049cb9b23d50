/*
 * Runs the start-up as a chain of routines. PluginsInit waits for the connection probe and
 * branches to ContinueOffline or to InitializationRoutine, which takes sign-in, consent and ads
 * strictly in turn. Each Begin method hands BeginStep the service's state text and a ready flag;
 * the service's completion sets the flag, and the routine waits for it before going on. The same
 * code serves a later scene, where InStartupScene turns off the bar, the status line and the scene
 * change, and a closing sound and image take their place.
 */
#include "game/startup/InitializationManager.h"

#include <algorithm>
#include <functional>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/startup/AdsController.h"
#include "game/startup/InternetChecker.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/SceneIndex.h"

namespace {

constexpr float kPauseSeconds = 1.0f;
// The service state texts.
constexpr const char* kSuccess = "success";
// Both texts have to equal the ones the services write, such as AdsController::kSuccess and
// kFailed, because the states are compared by content.
constexpr const char* kFailed = "failed";

// Sets the flag a routine waits on, unless its owner is gone by then.
std::function<void()> SetLater(eng::Handle<InitializationManager> owner, bool InitializationManager::*flag) {
    return [owner, flag] {
        if (InitializationManager* m = owner.get()) m->*flag = true;
    };
}

}  // namespace

void InitializationManager::PluginsInitAttempt() { StartCoroutine(PluginsInit()); }

bool InitializationManager::InStartupScene() const {
    return world().scenes().activeSceneIndex() == SceneIndex::kStartup;
}

eng::Routine InitializationManager::PluginsInit() {
    eng::Log::Info("Plugins Init Attempt!!");
    Status("Checking the connection...");
    bool connected = false;
    InternetChecker* checker = internetChecker.get();
    // Without a checker `connected` stays false, so the start-up takes the offline path.
    if (BF_ASSERT(checker, "InitializationManager: no InternetChecker set"))
        connected = co_await checker->isInternetConnected();
    if (connected)
        StartCoroutine(InitializationRoutine());
    else
        ContinueOffline();
}

void InitializationManager::ContinueOffline() {
    eng::Log::Info("No Internet ---> Loading local Data");
    Status("Playing offline: loading the save file...");
    if (CloudSaveSystem* cloud = cloudSaveSystem.get()) cloud->LoadLocalData();
    AudioManagerStatic::Play("wrong");
    if (InternetChecker* checker = internetChecker.get()) checker->StartImageAnimation(0);
    // Does nothing in a later scene, where the local load, the sound and the image are the whole
    // offline reaction.
    NextScene();
}

void InitializationManager::NextScene() {
    if (!InStartupScene()) return;
    eng::Log::Info("Next Scene!!");
    NewSceneLoad* loader = world().FindFirst<NewSceneLoad>();
    if (!BF_ASSERT(loader, "InitializationManager: no NewSceneLoad in the start-up scene")) return;
    loader->StartCoroutine(loader->LoadNewSceneCoroutine(SceneIndex::kGarage));
}

eng::Routine InitializationManager::InitializationRoutine() {
    if (!InStartupScene())
        if (InternetChecker* checker = internetChecker.get()) checker->StartInfiniteImageAnimation(1);
    // A Begin method that returns false leaves nothing to wait for. Waiting regardless would hang
    // when the service is missing, since nothing would set the flag. The flag only says that the
    // completion ran; success or failure is read from the state texts afterwards.
    if (BeginSignIn()) co_await eng::WaitUntil{[this] { return isCloudReady; }};
    if (BeginConsent()) co_await eng::WaitUntil{[this] { return isConsentReady; }};
    if (BeginAds()) co_await eng::WaitUntil{[this] { return isAdsReady; }};
    if (InStartupScene()) {
        Status("Opening the garage...");
        // Three started steps bring the target to 0.75, and this fills the last quarter, which
        // takes about half a second at 0.5 lengths per second. Even from 0, when every step was
        // skipped, the bar needs about 2 seconds, the length of the two pauses below.
        StartCoroutine(SmoothBarTo(1.0f));
        co_await eng::WaitForSeconds{kPauseSeconds};
    }
    co_await eng::WaitForSeconds{kPauseSeconds};
    // This call and the next test the scene in opposite ways: on the start-up screen only the
    // scene change acts, in a later scene only the feedback.
    NextScene();
    isPluginInitAttemptSuccessful();
}

// Each step starts its service unless it already succeeded, and says
// whether there is a report to wait for. A step whose service is missing
// from the scene counts as ended: the start-up goes on with what it has.
bool InitializationManager::BeginSignIn() {
    CloudSaveSystem* cloud = cloudSaveSystem.get();
    if (!cloud) return Missing("CloudSaveSystem");
    Status("Signing in and loading the cloud save...");
    // BeginStep calls the lambda before it returns, so the raw pointer is used right after the
    // check above.
    return BeginStep(cloud->GpGpAuthInitialized, "GpGp ya estaba inicializado", &InitializationManager::isCloudReady,
                     [cloud](std::function<void()> done) { cloud->GpGpAuthenticate(std::move(done)); });
}

bool InitializationManager::BeginConsent() {
    AdsController* ads = adsController.get();
    if (!ads) return Missing("AdsController");
    Status("Asking about personalised ads...");
    return BeginStep(ads->isAdsConsentInitialized, "AdsConsent ya estaba inicializado",
                     &InitializationManager::isConsentReady,
                     [ads](std::function<void()> done) { ads->InitAdsConsent(std::move(done)); });
}

bool InitializationManager::BeginAds() {
    AdsController* ads = adsController.get();
    if (!ads) return Missing("AdsController");
    Status("Starting the ad services...");
    return BeginStep(ads->isAdsInitialized, "Ads ya estaba inicializado", &InitializationManager::isAdsReady,
                     [ads](std::function<void()> done) { ads->InitializeAds(std::move(done)); });
}

bool InitializationManager::BeginStep(const std::string& state, const char* alreadyDone,
                                      bool InitializationManager::*ready,
                                      const std::function<void(std::function<void()>)>& start) {
    // Only a recorded success skips the step. An empty or failed state starts it, which is what
    // makes another attempt a retry.
    if (state == kSuccess) {
        this->*ready = true;
        eng::Log::Info(alreadyDone);
        return false;
    }
    // The bar moves when a step starts, not when it ends, and a skipped step does not move it.
    ProgressStep();
    start(SetLater(this, ready));
    return true;
}

// Returns false so that a Begin method can pass it straight on as "nothing to wait for".
bool InitializationManager::Missing(const char* service) {
    BF_ASSERT(false, std::string("InitializationManager: no ") + service + " set");
    return false;
}

void InitializationManager::ProgressStep() {
    if (!InStartupScene()) return;
    currentProgress += TARGET_INCREMENT;
    StartCoroutine(SmoothBarTo(currentProgress));
}

eng::Routine InitializationManager::SmoothBarTo(float target) {
    // The handle is read again after each frame, because the slider may be gone by then. Routines
    // with different targets can overlap; each stops once the bar has reached its own target, so a
    // lower one cannot pull the bar back.
    for (eng::Slider* bar = loadingSlider.get(); bar && bar->value() < target; bar = loadingSlider.get()) {
        // The cap prevents overshooting: at 0.24 with a target of 0.25, a frame of 0.1 seconds
        // would give 0.29 and is cut to 0.25.
        bar->SetValue(std::min(target, bar->value() + kBarSpeed * eng::Time::deltaTime()));
        co_await eng::NextFrame{};
    }
}

void InitializationManager::isPluginInitAttemptSuccessful() {
    if (InStartupScene()) return;
    const CloudSaveSystem* cloud = cloudSaveSystem.get();
    const AdsController* ads = adsController.get();
    // Sign-in is tested first, so its failure image wins when a consent or ad step has failed as
    // well.
    if (cloud && cloud->GpGpAuthInitialized == kFailed)
        Feedback("wrong", 3);
    else if (ads && (ads->isAdsConsentInitialized == kFailed || ads->isAdsInitialized == kFailed))
        Feedback("wrong", 0);
    else
        Feedback("correct", 2);
}

void InitializationManager::Feedback(const char* sound, int image) {
    AudioManagerStatic::Play(sound);
    // Also ends the pulse begun by InitializationRoutine, so no separate stop is needed.
    if (InternetChecker* checker = internetChecker.get()) checker->StartImageAnimation(image);
}

// Only on the start-up screen: a retry in a later scene keeps quiet.
void InitializationManager::Status(const char* line) {
    if (eng::Text* t = statusText.get(); t && InStartupScene()) t->SetText(line);
}
