/*
 * Runs the start-up sequence against test twins and checks the loading bar, the status line, the
 * log, the number of service calls and the scene that follows. SetUp installs the world's systems
 * and registers two scenes; loading a scene runs its builder, and AddManager points `manager` at
 * the newest InitializationManager. The tests then step frames until a condition holds or a limit
 * in game time runs out, often with a log line as the signal. The twins belong to the world's
 * systems, while `games`, `consent` and `ads` are borrowed pointers used to script them and count
 * their calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/AdsPlatform.h"
#include "engine/services/GamesServicesSystem.h"
#include "engine/services/NullAdService.h"
#include "engine/services/NullConsentService.h"
#include "engine/services/ScriptedGamesServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManagerStatic.h"
#include "game/audio/SceneSoundLists.h"
#include "game/startup/AdsController.h"
#include "game/startup/FadeTransition.h"
#include "game/startup/InitializationManager.h"
#include "game/startup/InternetChecker.h"
#include "game/startup/NewSceneLoad.h"
#include "game/state/CloudSaveSystem.h"
#include "game/state/DataController.h"
#include "game/state/InitialRecord.h"
#include "game/state/SceneIndex.h"
#include "StateTestSupport.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using Op = eng::ScriptedGamesServices::Operation;

// A start-up scene with the run's services (data controller with the
// cloud save, consent and ads controller, sound list) and the loading
// screen's parts, and a garage that may hold a manager of its own. The
// games services, consent and ads are the test twins; the probe goes to a
// local server. Frames are 1/50 s.
class StartupSequenceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    // Each twin's raw pointer is taken before the move, because the unique_ptr is empty
    // afterwards.
    void SetUp() override {
        world.MakeCurrent();
        eng::AudioSystem::Install(world, true);
        world.AddSystem<eng::TweenSystem>();
        auto twin = std::make_unique<eng::ScriptedGamesServices>();
        games = twin.get();
        eng::GamesServicesSystem::Install(world, std::move(twin));
        auto consentTwin = std::make_unique<eng::NullConsentService>();
        auto adTwin = std::make_unique<eng::NullAdService>();
        consent = consentTwin.get();
        ads = adTwin.get();
        world.AddSystem<eng::AdsPlatform>(std::move(consentTwin), std::move(adTwin));
        // This flag is static, so a value left by an earlier test in the same process would carry
        // over into this one.
        AdsController::initializationStarted = false;
        // The builders capture the fixture and run at each load, so flags such as
        // garageHoldsManager can be changed between two loads.
        world.scenes().Register(SceneIndex::kStartup, "Startup", [this](eng::World& w) { BuildStartup(w); });
        world.scenes().Register(SceneIndex::kGarage, "Garage", [this](eng::World& w) {
            if (garageHoldsManager) AddManager(w, nullptr);
        });
    }

    // The manager comes last because AddManager looks up the ads controller and the cloud save,
    // which must exist by then. The fader is made only when there is none, so a second start-up
    // load in one test does not add another.
    void BuildStartup(eng::World& w) {
        eng::GameObject& services = w.CreateGameObject("DataController");
        services.AddComponent<DataController>().gameData = InitialRecord::NewPlayer();
        services.AddComponent<CloudSaveSystem>();
        w.CreateGameObject("AdsController").AddComponent<AdsController>();
        SceneSoundLists::AddStartup(w);
        eng::GameObject& barObject = w.CreateGameObject("LoadingBar");
        eng::Slider& bar = barObject.AddComponent<eng::Slider>();
        w.CreateGameObject("Loader").AddComponent<NewSceneLoad>();
        if (!FadeTransition::Instance()) AddFader(w);
        AddManager(w, &bar);
    }

    static void AddFader(eng::World& w) {
        eng::GameObject& fader = w.CreateGameObject("Fader");
        fader.AddComponent<eng::Canvas>();
        eng::GameObject& panel = w.CreateGameObject("Panel");
        panel.transform().SetParent(&fader.transform(), false);
        fader.AddComponent<FadeTransition>().fadePanel = &panel.AddComponent<eng::Image>();
    }

    // Builds a manager with its checker and images in whichever scene is loading. `bar` is null in
    // the garage, which has no loading bar.
    void AddManager(eng::World& w, eng::Slider* bar) {
        eng::GameObject& holder = w.CreateGameObject("Feedback");
        auto& checker = holder.AddComponent<InternetChecker>();
        checker.probeUrl = server.url("/ok");
        // The flag is copied here, so a test has to set `offline` before it loads the scene; a
        // later change does not reach this checker.
        checker.offline = offline;
        // The order of the images matters to the tests: 0 flashes without a connection or when
        // consent fails, 1 pulses while waiting, 2 shows success and 3 a failed sign-in. They
        // start at alpha 0, so a higher value means the animation has run.
        for (int i = 0; i < 4; ++i) {
            eng::GameObject& image = w.CreateGameObject("Image" + std::to_string(i));
            image.transform().SetParent(&holder.transform(), false);
            auto& group = image.AddComponent<eng::CanvasGroup>();
            group.SetAlpha(0.0f);
            checker.canvasGroup.push_back(&group);
        }
        auto& m = w.CreateGameObject("Initialization").AddComponent<InitializationManager>();
        m.loadingSlider = bar;
        m.statusText = &w.CreateGameObject("LoadingStatus").AddComponent<eng::Text>();
        m.internetChecker = &checker;
        m.adsController = AdsController::instance ? AdsController::instance : w.FindFirst<AdsController>();
        m.cloudSaveSystem = w.FindFirst<CloudSaveSystem>();
        manager = &m;
    }

    // One frame, with a little real time for the probe's network.
    void Frame() {
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    double now() const { return world.clock().time; }
    // Frames until `done` or `limit` seconds of game time.
    template <class Fn>
    bool RunUntil(Fn done, float limit = 20.0f) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the limit. The limit counts game time: 20 s is about 1000 frames, with
        // at least 0.3 s of real sleep in total.
        for (const double end = now() + limit; now() < end; Frame())
            if (done()) return true;
        return done();
    }
    eng::Slider* bar() const { return world.FindFirst<eng::Slider>(); }
    bool Started(const char* sound) const {
        AudioManagerStatic* list = AudioManagerStatic::Instance();
        return list && AudioManagerStatic::IsPlayingTheClip(sound);
    }
    float imageAlpha(int i) const {
        return manager->internetChecker->canvasGroup[static_cast<std::size_t>(i)]->alpha();
    }

    // Members are destroyed in reverse order, so the server and the data folder declared ahead of
    // the world are still there while it is torn down.
    LocalHttpServer server;
    TempDataDir data;
    eng::World world;
    eng::LogCapture log;
    eng::ScriptedGamesServices* games = nullptr;
    eng::NullConsentService* consent = nullptr;
    eng::NullAdService* ads = nullptr;
    // A handle can be tested for null, which the tests do while no manager may exist yet.
    eng::Handle<InitializationManager> manager;
    bool offline = false;
    bool garageHoldsManager = false;
};

}  // namespace

TEST_F(StartupSequenceTest, TheBarRisesAQuarterPerServiceFillsAndTheGarageFollowsTwoSecondsLater) {
    // Sign-in takes a while, so the bar can be seen resting at its target.
    games->script.delay[Op::SignIn] = 75;
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    // A set keeps each distinct target once, however many frames it lasts.
    std::set<float> targets;
    double lastServiceDone = -1.0;
    ASSERT_TRUE(RunUntil([&] {
        if (manager) targets.insert(manager->currentProgress);
        // Keeps the time of the first frame in which the ads are ready; -1 means it has not
        // happened yet.
        if (manager && manager->isAdsReady && lastServiceDone < 0.0) lastServiceDone = now();
        // The wait until 1.2 s gives the bar time to travel, since it moves towards its target and
        // does not jump there.
        if (manager && manager->currentProgress == 0.25f && now() > 1.2 && !manager->isCloudReady) {
            EXPECT_FLOAT_EQ(bar()->value(), 0.25f) << "the bar rests at its target while sign-in runs";
        }
        if (bar()) {
            EXPECT_LE(bar()->value(), manager->isAdsReady ? 1.0f : manager->currentProgress);
        }
        return log.Has("Next Scene!!");
    }));
    // Three steps of a quarter end at 0.75; the last rise to 1 is seen on the bar and not in
    // currentProgress. Quarters are exact in binary, so the floats can be compared as a set.
    EXPECT_EQ(targets, (std::set<float>{0.0f, 0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(bar()->value(), 1.0f);
    // The tolerance of 0.1 s is five frames of 0.02 s.
    EXPECT_NEAR(now() - lastServiceDone, 2.0, 0.1);
    EXPECT_EQ(games->calls[Op::SignIn], 1);
    EXPECT_EQ(consent->gatherRequests, 1);
    EXPECT_EQ(ads->initializeRequests, 1);
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneIndex() == SceneIndex::kGarage; }, 2.0f));
    EXPECT_TRUE(log.Has("Cambio de escena: 1"));
}

// The line under the bar says what the start-up is doing, step by step.
TEST_F(StartupSequenceTest, TheLineUnderTheBarSaysWhatTheStartUpIsDoing) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(off ? "offline" : "online");
        offline = off;
        world.scenes().LoadSceneNow(SceneIndex::kStartup);
        std::vector<std::string> lines;
        ASSERT_TRUE(RunUntil([&] {
            const eng::Text* status = manager ? manager->statusText.get() : nullptr;
            // A line is recorded only when it differs from the last one, so text that rests for
            // many frames counts once. Text replaced within a single frame is not seen at all.
            if (status && !status->text().empty() && (lines.empty() || lines.back() != status->text()))
                lines.push_back(status->text());
            return world.scenes().activeSceneIndex() == SceneIndex::kGarage;
        }));
        const std::vector<std::string> online = {
            "Checking the connection...", "Signing in and loading the cloud save...",
            "Asking about personalised ads...", "Starting the ad services...", "Opening the garage..."};
        // Offline, the probe answers in the frame it is asked.
        const std::vector<std::string> local = {"Playing offline: loading the save file..."};
        EXPECT_EQ(lines, off ? local : online);
    }
}

TEST_F(StartupSequenceTest, WithoutAConnectionTheLocalSaveIsLoadedAndTheGarageFollowsAtOnce) {
    GameData saved = InitialRecord::NewPlayer();
    // The scene's data controller begins with a new player's record, so finding 4321 there later
    // shows that the file was read. The flush puts the save on disk before the scene loads.
    saved.progressData.softCurrencyAvailable = 4321;
    SaveSystem::SaveGameData(saved);
    SaveSystem::Flush();
    offline = true;
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    // The limit of 1 s is shorter than the two-second wait of an online start, so it also proves
    // that the wait is skipped.
    ASSERT_TRUE(RunUntil([&] { return log.Has("Next Scene!!"); }, 1.0f));
    EXPECT_TRUE(log.Has("No Internet ---> Loading local Data"));
    EXPECT_FLOAT_EQ(manager->currentProgress, 0.0f);
    EXPECT_FLOAT_EQ(bar()->value(), 0.0f);
    EXPECT_TRUE(Started("wrong"));
    EXPECT_EQ(DataController::instance->gameData.progressData.softCurrencyAvailable, 4321);
    EXPECT_EQ(games->calls[Op::SignIn], 0);
    EXPECT_EQ(consent->gatherRequests, 0);
    Frame();
    Frame();
    EXPECT_GT(imageAlpha(0), 0.0f) << "the no-connection image flashes";
}

TEST_F(StartupSequenceTest, ServicesThatAlreadySucceededAreSkippedWithoutAStep) {
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneIndex() == SceneIndex::kGarage; }));
    // Back in the start-up scene with every service up: nothing is asked
    // again and the bar takes no step.
    log.Clear();
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    ASSERT_TRUE(RunUntil([&] { return log.Has("Next Scene!!"); }));
    EXPECT_TRUE(log.Has("GpGp ya estaba inicializado"));
    EXPECT_TRUE(log.Has("AdsConsent ya estaba inicializado"));
    EXPECT_TRUE(log.Has("Ads ya estaba inicializado"));
    EXPECT_FLOAT_EQ(manager->currentProgress, 0.0f);
    // The twins outlive the scene change, so these counts cover both runs: 1 means the second run
    // asked for nothing.
    EXPECT_EQ(games->calls[Op::SignIn], 1);
    EXPECT_EQ(consent->gatherRequests, 1);
    EXPECT_EQ(ads->initializeRequests, 1);
}

// One outcome of the retry in the garage. `what` becomes part of the test's name, so it must be
// unique and hold only letters, digits or underscores; `image` is the index of the image expected
// to flash.
struct LaterSceneCase {
    const char* what;
    eng::SignInStatus signIn;
    bool consentFails;
    const char* sound;
    int image;
};

class StartupLaterSceneTest : public StartupSequenceTest, public ::testing::WithParamInterface<LaterSceneCase> {};

// A first start-up offline leaves every service to do; in the garage the
// manager retries them, pulses the waiting image, ends with a flash and
// never changes the scene.
TEST_P(StartupLaterSceneTest, InALaterSceneTheOutcomeIsAFlashAndTheSceneStays) {
    const LaterSceneCase& c = GetParam();
    offline = true;
    world.scenes().LoadSceneNow(SceneIndex::kStartup);
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneIndex() == SceneIndex::kGarage; }));

    // The outcome is scripted only after the offline start, which asked nothing of the services,
    // and before the garage loads again with a manager of its own.
    games->script.signIn = c.signIn;
    if (c.consentFails) consent->gatherError = "refused";
    offline = false;
    garageHoldsManager = true;
    log.Clear();
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    ASSERT_TRUE(RunUntil([&] { return log.Has("StartInfiniteImageAnimation"); }, 5.0f));
    EXPECT_TRUE(RunUntil([&] { return imageAlpha(1) > 0.5f; }, 1.0f)) << "the waiting image pulses";
    // The match is exact, so the flash must stand at full alpha in at least one frame that the
    // loop looks at.
    ASSERT_TRUE(RunUntil([&] { return imageAlpha(c.image) == 1.0f; }, 10.0f));
    EXPECT_TRUE(Started(c.sound));
    EXPECT_FALSE(log.Has("Next Scene!!"));
    EXPECT_FLOAT_EQ(manager->currentProgress, 0.0f);
    // The condition is never true, so this simply lets 1.5 s of game time pass, about 75 frames,
    // before the scene is checked again.
    RunUntil([] { return false; }, 1.5f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), SceneIndex::kGarage);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, StartupLaterSceneTest,
    ::testing::Values(LaterSceneCase{"AllSucceed", eng::SignInStatus::Success, false, "correct", 2},
                      LaterSceneCase{"SignInFails", eng::SignInStatus::NetworkError, false, "wrong", 3},
                      LaterSceneCase{"ConsentFails", eng::SignInStatus::Success, true, "wrong", 0}),
    [](const auto& info) { return std::string(info.param.what); });
