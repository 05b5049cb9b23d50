/*
 * Runs the startup components against a faked Android runtime and a scripted games service, and
 * judges them by active objects, engine settings and logged lines. The parameterised test installs
 * its case's runtime, builds a scene in one batch and compares it with the case's values; the
 * plain tests build their own worlds. Runtime, frame rate and gyroscope are set through static
 * calls, so a test that changes one sets it again at its end.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Gyroscope.h"
#include "engine/services/AndroidBridge.h"
#include "engine/services/GamesServicesSystem.h"
#include "engine/services/ScriptedGamesServices.h"
#include "game/startup/DisableOnGooglePlayPC.h"
#include "game/startup/FpsManager.h"
#include "game/startup/GooglePlayServicesInit.h"
#include "game/startup/PcFeature.h"
#include "game/startup/PlatformDetector.h"

namespace {

// None leaves the bridge without a runtime, which is expected to log warnings; Phone has one that
// answers no, and logs none.
enum class Runtime { None, Phone, Pc };

struct DetectionCase {
    const char* what;
    Runtime runtime;
    bool buttonShown;
    bool objectActive;
    // Expected count for each of two warning texts, not their sum.
    int warnings;
};

// A scene with a PC-only button and an object hidden on PC, as the
// runtime of the case reports the PC feature.
class PlatformDetectionTest : public ::testing::TestWithParam<DetectionCase> {
protected:
    void SetUp() override { world.MakeCurrent(); }
    // Static state would otherwise carry over into the next test.
    void TearDown() override { eng::AndroidBridge::SetRuntime(nullptr); }

    static void Install(Runtime runtime) {
        if (runtime == Runtime::None) return eng::AndroidBridge::SetRuntime(nullptr);
        const bool pc = runtime == Runtime::Pc;
        // `pc` is captured by value, since the function is called after Install has returned.
        eng::AndroidBridge::SetRuntime(
            [pc](const std::string& feature) { return pc && feature == PcFeature::kFeature; });
    }

    eng::World world;
    eng::LogCapture log;
};

}  // namespace

TEST_P(PlatformDetectionTest, ThePcButtonShowsAndTheObjectHidesOnlyOnPc) {
    const DetectionCase& c = GetParam();
    Install(c.runtime);
    // The two references are assigned after AddComponent has returned, so the components must not
    // act before EndBatch. The results are read straight after it, with no frame run.
    world.BeginBatch();
    eng::GameObject& button = world.CreateGameObject("PcButton");
    eng::GameObject& hidden = world.CreateGameObject("MobileHint");
    eng::GameObject& flow = world.CreateGameObject("Platform");
    flow.AddComponent<PlatformDetector>().miBoton = &button;
    flow.AddComponent<DisableOnGooglePlayPC>().objectToDisable = &hidden;
    world.EndBatch();
    EXPECT_EQ(button.activeSelf(), c.buttonShown);
    EXPECT_EQ(hidden.activeSelf(), c.objectActive);
    EXPECT_EQ(log.CountContaining("No se pudo comprobar si es Google Play PC (esto es normal en el editor): "),
              c.warnings);
    // The text above has a parenthesis between PC and the colon, so it does not match this one and
    // the two warnings are counted apart.
    EXPECT_EQ(log.CountContaining("No se pudo comprobar si es Google Play PC: "), c.warnings);
    EXPECT_EQ(log.Count("Plataforma Google Play PC detectada. Desactivando el objeto: MobileHint"),
              c.runtime == Runtime::Pc ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Runtimes, PlatformDetectionTest,
                         ::testing::Values(DetectionCase{"NoAndroidRuntime", Runtime::None, false, true, 1},
                                           DetectionCase{"Phone", Runtime::Phone, false, true, 0},
                                           DetectionCase{"Pc", Runtime::Pc, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(PlatformComponentsTest, OnPcWithNothingToHideOnlyAWarningIsGiven) {
    eng::World world;
    world.MakeCurrent();
    eng::LogCapture log;
    eng::AndroidBridge::SetRuntime([](const std::string&) { return true; });
    world.CreateGameObject("Platform").AddComponent<DisableOnGooglePlayPC>();
    world.CreateGameObject("Platform2").AddComponent<PlatformDetector>();
    // No frame has run, so both components must have asked the runtime by now. The detector has no
    // button assigned and must get through without one.
    eng::AndroidBridge::SetRuntime(nullptr);
    EXPECT_EQ(log.CountContaining("no se ha asignado el objeto a desactivar"), 1);
}

TEST(PlatformComponentsTest, TheFrameRateIsFixedAndTheGyroscopeSwitchedOff) {
    eng::World world;
    world.MakeCurrent();
    const int before = eng::Application::targetFrameRate();
    eng::Gyroscope::SetEnabled(true);
    // The rate is assigned after AddComponent, outside a batch, so it has to be read as late as
    // the frame below.
    world.CreateGameObject("Fps").AddComponent<FpsManager>().targetFps = 45;
    world.Frame(0.02f);
    EXPECT_EQ(eng::Application::targetFrameRate(), 45);
    EXPECT_FALSE(eng::Gyroscope::enabled());
    eng::Application::SetTargetFrameRate(before);
    eng::Gyroscope::SetEnabled(true);
}

TEST(PlatformComponentsTest, ThePlainSignInLogsItsOutcome) {
    for (const bool succeeds : {true, false}) {
        eng::World world;
        world.MakeCurrent();
        eng::LogCapture log;
        auto twin = std::make_unique<eng::ScriptedGamesServices>();
        // The answer is scripted before Install, which takes ownership of the services.
        twin->script.signIn = succeeds ? eng::SignInStatus::Success : eng::SignInStatus::AuthenticationError;
        twin->displayName = "Ana";
        twin->playerId = "p-7";
        eng::GamesServicesSystem::Install(world, std::move(twin));
        world.CreateGameObject("Gp").AddComponent<GooglePlayServicesInit>();
        for (int i = 0; i < 3; ++i) world.Frame(0.02f);
        EXPECT_EQ(log.Count("Gp Services Auth SUCCESS!! Ana p-7"), succeeds ? 1 : 0);
        EXPECT_EQ(log.Count("Gp Services Auth FAILED!! "), succeeds ? 0 : 1);
    }
}
