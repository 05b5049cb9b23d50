// The boostfield program: reads the command line, builds the world with the
// game's scenes and runs it.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Paths.h"
#include "engine/tween/TweenSystem.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Flags whose subsystem is not in this build yet; asking for them fails
// loudly instead of being ignored.
const char* MissingSubsystem(const eng::LaunchOptions& o) {
    if (!o.headless) return "This build has no window yet; run with --headless";
    if (!o.screenshot.empty()) return "This build cannot take screenshots yet";
    return nullptr;
}

// The input system goes first so that every later system sees the frame's
// latched input. False when the input script asked for cannot be read.
bool AddInput(eng::World& world, const eng::LaunchOptions& o) {
    auto& input = world.AddSystem<eng::InputSystem>();
    if (o.inputScript.empty()) return true;
    std::string error;
    auto script = eng::InputScript::Load(o.inputScript, error);
    if (!script) {
        eng::Log::Error("Input script not played: " + error);
        return false;
    }
    input.PlayScript(std::move(*script));
    return true;
}

// The UI, with the input script's click lines pressing its controls.
void AddUi(eng::World& world) {
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    if (auto* input = world.GetSystem<eng::InputSystem>())
        input->clickRequested.Subscribe([&ui](const std::string& name) { ui.ClickByName(name); });
}

int RunHeadless(const eng::LaunchOptions& o) {
    eng::World world;
    if (!AddInput(world, o)) return 2;
    eng::AudioSystem::Install(world, /*headless=*/true);
    world.AddSystem<eng::TweenSystem>();
    AddUi(world);
    GameScenes::Register(world);
    world.scenes().LoadSceneNow(o.scene.value_or(GameScenes::kStartup));
    if (world.scenes().activeSceneIndex() < 0) return 1;
    while (!o.seconds || world.clock().time + 1e-9 < *o.seconds) world.Frame(kHeadlessFrame);
    eng::Log::Info("Stopped after " + std::to_string(world.clock().frameCount) + " frames");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> errors;
    eng::LaunchOptions options = eng::CommandLine::Parse(args, errors);
    if (options.help) {
        std::fputs(eng::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "boostfield: %s\n", e.c_str());
        std::fputs(eng::CommandLine::Usage().c_str(), stderr);
        return 2;
    }
    if (!options.logFile.empty() && !eng::Log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "boostfield: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    eng::Paths::Configure("boostfield", options.dataDir);
    // Without --seed every run draws differently; with it, runs repeat.
    const auto clockSeed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::InitState(options.seed.value_or(clockSeed));
    if (const char* missing = MissingSubsystem(options)) {
        eng::Log::Error(missing);
        return 3;
    }
    return RunHeadless(options);
}
