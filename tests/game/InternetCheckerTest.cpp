/*
 * Drives InternetChecker through a real World: a small component awaits its connection check in a
 * coroutine while the test steps frames, and the image animations are read back from the alpha of
 * four canvas groups. Requests that are sent go to a local server or a closed port and need real
 * time as well as frames. The animations are stepped by simulated frames alone, without sleeping.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/WebRequestService.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/startup/InternetChecker.h"
#include "tests/support/LocalHttpServer.h"

namespace {

// Asks the checker once and keeps the answer.
class ProbeCaller : public eng::Component {
public:
    eng::Handle<InternetChecker> checker;
    // Empty until the coroutine resumes with a result, which keeps "no answer yet" apart from an
    // answer of false.
    std::optional<bool> answer;
    // Probe sets the checker after adding this component, so the question has to wait for Start
    // rather than be asked on construction.
    void Start() override { StartCoroutine(Ask()); }

private:
    eng::Routine Ask() { answer = co_await checker->isInternetConnected(); }
};

class InternetCheckerTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        world.MakeCurrent();
        world.AddSystem<eng::TweenSystem>();
        eng::GameObject& canvas = world.CreateGameObject("Feedback");
        checker = &canvas.AddComponent<InternetChecker>();
        // The order fixes the indices the tests use: 0 NoConnection, 1 Working, 2 AllGood, 3
        // SignInFailed. They begin dark, so any alpha above 0 comes from an animation.
        for (const char* name : {"NoConnection", "Working", "AllGood", "SignInFailed"}) {
            eng::GameObject& image = world.CreateGameObject(name);
            image.transform().SetParent(&canvas.transform(), false);
            auto& group = image.AddComponent<eng::CanvasGroup>();
            group.SetAlpha(0.0f);
            checker->canvasGroup.push_back(&group);
        }
    }

    // Frames with a little real time between them, for the network.
    std::optional<bool> Probe(double realLimit = 8.0) {
        auto& caller = world.CreateGameObject("Caller").AddComponent<ProbeCaller>();
        caller.checker = checker;
        const auto start = std::chrono::steady_clock::now();
        while (!caller.answer &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < realLimit) {
            world.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return caller.answer;
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame. 0.3 s is 15 frames, and a quotient a hair under
        // 15 would otherwise be cut to 14.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Frame(kFrame);
    }
    float alpha(int index) { return checker->canvasGroup[static_cast<std::size_t>(index)]->alpha(); }

    eng::World world;
    eng::LogCapture log;
    eng::Handle<InternetChecker> checker;
};

// One row of the probe table: what names it in failure messages, and connected is the answer
// expected.
struct ProbeCase {
    const char* what;
    std::string url;
    bool offline;
    bool connected;
};

}  // namespace

TEST_F(InternetCheckerTest, OnlyAnAnsweredProbeCountsAsAConnection) {
    LocalHttpServer server;
    const ProbeCase cases[] = {
        {"200", server.url("/ok"), false, true},
        {"404", server.url("/missing"), false, false},
        {"404 with a login in the address", "http://me:hunter2@" + server.url("/missing").substr(7), false, false},
        {"closed port", LocalHttpServer::closedUrl(), false, false},
        {"silent server past the time-out", server.url("/silent"), false, false},
        {"offline: no request at all", server.url("/ok"), true, false},
    };
    // Short, so that the silent server's row ends well within the 8 s that Probe waits.
    checker->timeoutSeconds = 0.4;
    for (const ProbeCase& c : cases) {
        // Clearing per row makes the counts below belong to this probe alone.
        log.Clear();
        checker->probeUrl = c.url;
        checker->offline = c.offline;
        const std::optional<bool> answer = Probe();
        ASSERT_TRUE(answer.has_value()) << c.what << ": the check never ended";
        EXPECT_EQ(*answer, c.connected) << c.what;
        EXPECT_EQ(log.Count("Conectado a Internet"), c.connected ? 1 : 0) << c.what;
        EXPECT_EQ(log.Count("No hay conexión a Internet"), c.connected ? 0 : 1) << c.what;
        // The password from the login row must not reach the log, even when the probe fails.
        EXPECT_EQ(log.CountContaining("hunter2"), 0) << c.what;
    }
}

TEST_F(InternetCheckerTest, OfflineSendsNoRequestAtAll) {
    checker->offline = true;
    checker->probeUrl = "http://192.0.2.1/";  // never reached
    // An unfinished check would give an empty optional and fail here too, not pass as offline.
    EXPECT_EQ(Probe(), std::optional<bool>(false));
    // With no request service in the world, nothing can have been sent through it.
    EXPECT_EQ(world.GetSystem<eng::WebRequestService>(), nullptr);
}

TEST_F(InternetCheckerTest, AFlashShowsItsImageHoldsAndFadesAway) {
    checker->StartImageAnimation(0);
    // The checks fall at 0.2 s (fully shown), 2.0 s (still held) and 3.3 s (faded out). A
    // coroutine id of 0 then means that no animation is current.
    Run(0.2f);
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);
    Run(1.8f);
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);
    Run(1.3f);
    EXPECT_FLOAT_EQ(alpha(0), 0.0f);
    EXPECT_EQ(checker->currentAnimationCoroutine, 0);
}

TEST_F(InternetCheckerTest, ThePulseSwingsBetweenFullAndFourFifths) {
    checker->StartInfiniteImageAnimation(1);
    // Lets the first rise from 0 finish; otherwise low would record that rise instead of the
    // bottom of the swing. The 150 frames after it cover 3 s.
    Run(0.6f);
    float low = 1.0f, high = 0.0f;
    for (int frame = 0; frame < 150; ++frame) {
        world.Frame(kFrame);
        low = std::min(low, alpha(1));
        high = std::max(high, alpha(1));
    }
    EXPECT_NEAR(high, 1.0f, 0.01f);
    EXPECT_NEAR(low, 0.8f, 0.01f);
    EXPECT_TRUE(checker->isInfiniteAnimationRunning);
}

TEST_F(InternetCheckerTest, AFlashDuringThePulseStopsItAndFadesEveryImageOutFirst) {
    checker->StartInfiniteImageAnimation(1);
    Run(0.7f);
    // The id is kept because starting the flash replaces the current coroutine, and the test must
    // ask about the old one.
    const int pulse = checker->currentAnimationCoroutine;
    ASSERT_NE(pulse, 0);
    checker->StartImageAnimation(2);
    EXPECT_FALSE(checker->isInfiniteAnimationRunning);
    EXPECT_FALSE(world.routines().IsRunning(pulse));
    EXPECT_EQ(log.Count("Canvas group to fade out: Working"), 1);
    // Ten frames are enough for both the old image to go dark and the new one to reach full.
    Run(0.2f);
    EXPECT_FLOAT_EQ(alpha(1), 0.0f);
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
    // The pulse stays stopped: its image is still dark a second later.
    Run(1.0f);
    EXPECT_FLOAT_EQ(alpha(1), 0.0f);
}

TEST_F(InternetCheckerTest, StopDuringThePulseEndsItAndCancelsItsRunningFade) {
    checker->StartInfiniteImageAnimation(1);
    Run(0.3f);  // half way up its first fade
    const float midFade = alpha(1);
    // A value strictly between 0 and 1 proves that a fade is under way when the stop comes, so
    // there is something to cancel.
    ASSERT_GT(midFade, 0.0f);
    ASSERT_LT(midFade, 1.0f);
    checker->StopImageAnimation();
    EXPECT_EQ(checker->currentAnimationCoroutine, 0);
    EXPECT_TRUE(log.Has("StopImageAnimation init"));
    EXPECT_EQ(log.CountContaining("StopImageAnimation current coroutine: "), 1);
    Run(0.12f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(alpha(i), 0.0f) << "image " << i;
    // A fade left running would lift the image again during this second.
    Run(1.0f);
    EXPECT_FLOAT_EQ(alpha(1), 0.0f);
}
