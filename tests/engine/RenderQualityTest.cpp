/*
 * Tests how the engine settles on low or high render quality and what that level changes
 * afterwards. Choose is fed a command line flag, a stored setting and a renderer name, and both
 * the level and the reason text are checked. Another test follows the choice from a named backend
 * through ChooseQuality into the log and the frames that Collect fills. The particle test runs the
 * same emitters under both levels for one simulated second and counts the particles left.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "RenderFixture.h"

using namespace eng;

namespace {

using Level = RenderQuality::Level;

// A recording backend whose device has a name.
class NamedBackend : public RecordingBackend {
public:
    NamedBackend(std::vector<RenderFrame>& frames, std::string name)
        : RecordingBackend(frames), name_(std::move(name)) {}
    // The log test passes ChooseQuality two empty strings, so the level it expects has to come
    // from this name.
    std::string deviceName() const override { return name_; }

private:
    std::string name_;
};

}  // namespace

TEST(RenderQuality, TheCommandLineThenTheSettingThenTheRendererDecide) {
    struct Case {
        const char* flag;
        const char* stored;
        const char* renderer;
        Level level;
        const char* reason;
    };
    const char* llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const char* radeon = "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)";
    // A value that is neither "low" nor "high" falls through to the renderer, and the comparison
    // minds case: "ultra" on llvmpipe ends at Low, and "High" on the Radeon ends at High because
    // of the renderer, not the setting. The reason column tells such rows apart from those where
    // the setting itself decided.
    const Case cases[] = {
        {"", "", llvmpipe, Level::Low, "software renderer llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"", "", "softpipe", Level::Low, "software renderer softpipe"},
        {"", "", "Mesa X11 SWRAST", Level::Low, "software renderer Mesa X11 SWRAST"},
        {"", "", radeon, Level::High, "renderer AMD Radeon"},  // LLVM in the name is not llvmpipe
        {"", "", "", Level::High, "no OpenGL renderer"},
        {"high", "", llvmpipe, Level::High, "--quality"},
        {"", "high", llvmpipe, Level::High, "settings key quality"},
        {"", "low", radeon, Level::Low, "settings key quality"},
        {"low", "high", radeon, Level::Low, "--quality"},
        {"", "ultra", llvmpipe, Level::Low, "the stored quality is neither low nor high"},
        {"", "High", radeon, Level::High, "the stored quality is neither low nor high"},
    };
    for (const Case& c : cases) {
        const RenderQuality::Choice choice = RenderQuality::Choose(c.flag, c.stored, c.renderer);
        EXPECT_EQ(choice.level, c.level) << c.flag << "|" << c.stored << "|" << c.renderer;
        // The expected reason need only occur within the actual one, so a row can give just the
        // telling part, such as "renderer AMD Radeon" for the long device name.
        EXPECT_NE(choice.reason.find(c.reason), std::string::npos) << choice.reason;
    }
}

TEST(RenderQuality, LowSpendsLessOnEveryCostlyPass) {
    const RenderQuality high = RenderQuality::For(Level::High), low = RenderQuality::For(Level::Low);
    EXPECT_EQ(high.msaaSamples, 4);
    EXPECT_EQ(low.msaaSamples, 1);
    EXPECT_LT(low.shadowMapSize, high.shadowMapSize);
    EXPECT_GT(low.shadowMapSize, 0) << "low keeps the shadows that ground the car";
    EXPECT_LT(low.renderScale, high.renderScale);
    EXPECT_EQ(high.renderScale, 1.0f) << "high draws every pixel of the window";
    EXPECT_GT(low.bloomDivisor, high.bloomDivisor);
    EXPECT_LT(low.particleDensity, high.particleDensity);
    EXPECT_TRUE(low.simpleShading);
    EXPECT_FALSE(high.simpleShading) << "high keeps the sky's reflections and the soft shadow edge";
}

TEST(RenderQuality, TheChoiceIsLoggedAndReachesEveryFrame) {
    RenderFixture s;
    std::vector<RenderFrame> frames;
    RenderSystem render(std::make_unique<NamedBackend>(frames, "llvmpipe (LLVM 15.0.6, 256 bits)"));
    // The capture has to exist before ChooseQuality runs, since the line it looks for is written
    // during that call.
    LogCapture log;
    render.ChooseQuality("", "");
    EXPECT_EQ(log.CountContaining("Render quality: low (software renderer llvmpipe"), 1);
    s.AddCamera("Camera", 0.0f);
    s.world.CreateGameObject("Sun").AddComponent<Light>();
    RenderFrame frame;
    render.Collect(s.world, frame, 1280, 720);
    EXPECT_EQ(frame.quality.level, Level::Low);
    EXPECT_EQ(frame.quality.msaaSamples, 1);
    EXPECT_TRUE(frame.sun.shadows);

    RenderQuality none = RenderQuality::For(Level::Low);
    // A size of zero means no shadow map, so Collect must clear the sun's shadow flag although the
    // light itself is unchanged.
    none.shadowMapSize = 0;
    render.SetQuality(none);
    render.Collect(s.world, frame, 1280, 720);
    EXPECT_FALSE(frame.sun.shadows) << "no shadow map, no shadow pass";
}

// The arena's effects: a steady 60 per second, and pickup bursts of 40 and
// 120; a lone spark stays a spark.
TEST(RenderQuality, LowEmitsHalfTheParticlesOfRatesAndBursts) {
    struct Case {
        float rate;
        int burst;
        Level level;
        int expected;
    };
    // The loop below simulates 60 steps of 1/60 s, one second in all: a rate of 60 gives 60
    // particles at high and 30 at low. The 5 s lifetime keeps any from dying before the count, and
    // the 10 s duration keeps a burst at time 0 from coming round again.
    const Case cases[] = {{60.0f, 0, Level::High, 60}, {60.0f, 0, Level::Low, 30},  {0.0f, 40, Level::High, 40},
                          {0.0f, 40, Level::Low, 20},  {0.0f, 120, Level::Low, 60}, {0.0f, 1, Level::Low, 1}};
    for (const Case& c : cases) {
        RenderFixture s;
        s.render.SetQuality(RenderQuality::For(c.level));
        ParticleSystem& ps = s.world.CreateGameObject("Effect").AddComponent<ParticleSystem>();
        ps.main.startLifetime = 5.0f;
        ps.main.duration = 10.0f;
        ps.emission.rateOverTime = c.rate;
        if (c.burst > 0) ps.emission.bursts = {{0.0f, c.burst}};
        for (int i = 0; i < 60; ++i) ps.Simulate(1.0f / 60.0f);
        EXPECT_NEAR(ps.particleCount(), c.expected, 1)
            << c.rate << " " << c.burst << " " << RenderQuality::Name(c.level);
    }
    RenderFixture s;
    s.render.SetQuality(RenderQuality::For(Level::Low));
    ParticleSystem& ps = s.world.CreateGameObject("Effect").AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    // With playOnAwake off the system adds nothing of its own, so the count shows that Emit does
    // not apply the low level's density: 10 asked, 10 alive.
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 10) << "an explicit emission is what was asked";
}
