// The boostfield program: reads the command line, builds the world with the
// game's scenes and runs it, in a window or headless.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ReplayRun.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/RunLogs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/GamesServicesFactory.h"
#include "engine/services/GamesServicesSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/action/AccessibilityMenu.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/action/RunRecorder.h"
#include "game/action/SettingsMenu.h"
#include "game/scenes/CarStateLog.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/StartupScene.h"
#include "game/state/InterfaceLanguage.h"
#include "game/state/SceneIndex.h"

namespace {

constexpr int kRunLogsKept = 5;

// The command line's --fullscreen wins over the stored display choices.
eng::Application::Settings AppSettings(const LaunchOptions& o, const eng::SettingsStore& stored) {
    eng::Application::Settings s;
    s.headless = o.headless;
    s.fullscreen = o.fullscreen || stored.GetBool(SettingsMenu::kFullscreen, false);
    s.window.vsync = stored.GetBool(SettingsMenu::kVsync, true);
    if (o.windowSize) {
        s.window.width = o.windowSize->width;
        s.window.height = o.windowSize->height;
    }
    s.dynamicResolution = stored.GetBool("dynamicResolution", true);
    s.seconds = o.seconds;
    s.screenshot = o.screenshot;
    s.screenshotAt = o.screenshotAt.value_or(0.0);
    // The jitter repeats with the seed; without one it repeats with seed 0.
    s.frameTimes = o.frameTimeJitter
                       ? eng::HeadlessFrameTimes::Jittered(o.seed.value_or(0))
                       : eng::HeadlessFrameTimes::Fixed(o.frameTime.value_or(eng::HeadlessFrameTimes::kDefault));
    s.window.title = "Boostfield";
    return s;
}

// The input system goes first so that every later system sees the frame's
// latched input; in a window it reads the window's events. False when the
// input script asked for cannot be read.
bool AddInput(eng::World& world, eng::Application& app, const LaunchOptions& o) {
    auto& input = world.AddSystem<eng::InputSystem>();
    input.bindingOverrides().Load(eng::Paths::configPath() + "/input-overrides.json");
    DesktopControlsPreset::ApplyAsDefault(input.bindingOverrides());
    if (app.window()) {
        input.OpenDevices(eng::Paths::configPath() + "/gamecontrollerdb.txt");
        input.SetScreenSize({static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())});
        app.ForwardEventsTo(input);
    }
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

// The UI, with the input script's click lines and the window's pointer
// events pressing its controls.
eng::UiSystem& AddUi(eng::World& world, eng::Application& app) {
    auto& ui = world.AddSystem<eng::UiSystem>(world);
    if (auto* input = world.GetSystem<eng::InputSystem>())
        input->clickRequested.Subscribe([&ui](const std::string& name) { ui.ClickByName(name); });
    app.ForwardEventsTo(ui);
    return ui;
}

// The engine services the game runs on; the renderer goes last so that it
// draws what every other system has settled.
bool InstallSystems(eng::World& world, eng::Application& app, const LaunchOptions& o) {
    if (!AddInput(world, app, o)) return false;
    // Installed here rather than on a collider's first use, so that it runs
    // in its place: after the input, before the tweens, UI and renderer.
    world.AddSystem<eng::PhysicsSystem>();
    eng::AudioSystem::Install(world, /*headless=*/o.headless);
    world.AddSystem<eng::TweenSystem>();
    eng::UiSystem& ui = AddUi(world, app);
    // The UI's triangles are built only when a frame is drawn over.
    eng::RenderSystem& render = app.InstallRenderer(world);
    render.SetUiSource([&ui] { return &ui.Build(eng::Screen::width(), eng::Screen::height()); });
    render.ChooseQuality(o.quality, eng::SettingsStore::Shared().GetString("quality", ""));
    return true;
}

// The start-up's connectivity probe: the flag, else the settings, else
// the built-in address.
void ConfigureProbe(const LaunchOptions& o) {
    const std::string fromSettings = eng::SettingsStore::Shared().GetString("probeUrl", StartupScene::probe.url);
    StartupScene::probe = {o.probeUrl.empty() ? fromSettings : o.probeUrl, o.offline};
}

// The cloud saved games: the flag, else the settings key, else the
// folder <data dir>/cloud ("off" runs on the local save alone).
void InstallCloud(eng::World& world, const LaunchOptions& o) {
    const eng::SettingsStore& settings = eng::SettingsStore::Shared();
    const std::string where = o.cloud.empty() ? settings.GetString("cloud", "") : o.cloud;
    eng::GamesServicesSystem::Install(
        world, eng::GamesServicesFactory::Create(where, eng::Paths::persistentDataPath() + "/cloud", settings));
}

// The terminal shows warnings and errors (information too with
// --verbose); every line goes to the run's log in the data folder.
void OpenLogs(const LaunchOptions& o) {
    eng::Log::SetConsoleLevel(o.verbose ? eng::LogLevel::Info : eng::LogLevel::Warning);
    std::string error;
    const std::string runLog = eng::RunLogs::Start(eng::Paths::persistentDataPath() + "/logs", kRunLogsKept, error);
    if (runLog.empty() || !eng::Log::OpenFile(runLog))
        eng::Log::Warning("No log file in the data folder: " + (error.empty() ? "cannot write " + runLog : error));
}

// A replay plays the arena alone, offline and without the cloud, in a
// data folder of its own that holds the record its run started from.
bool OpenReplay(ReplayRun& replay, LaunchOptions& o) {
    std::string error;
    if (!replay.Open(o.replay, error)) {
        std::fprintf(stderr, "boostfield: %s\n", error.c_str());
        return false;
    }
    o.dataDir = replay.dataDir();
    o.scene = SceneIndex::kActionPhase;
    o.seconds = replay.seconds();
    o.offline = true;
    o.cloud = "off";
    RunRecorder::enabled = false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> errors;
    LaunchOptions options = CommandLine::Parse(args, errors);
    if (options.help) {
        std::fputs(CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    if (!errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "boostfield: %s\n", e.c_str());
        std::fputs(CommandLine::Usage().c_str(), stderr);
        return 2;
    }
    ReplayRun replay;
    if (!options.replay.empty() && !OpenReplay(replay, options)) return 2;
    if (!options.logFile.empty() && !eng::Log::OpenFile(options.logFile)) {
        std::fprintf(stderr, "boostfield: cannot write the log file %s\n", options.logFile.c_str());
        return 2;
    }
    eng::Paths::Configure("boostfield", options.dataDir);
    if (!options.assetsDir.empty()) eng::Paths::SetAssetsDir(options.assetsDir);
    // Taken before anything in the data folder is touched, the run logs
    // included; held until the end of main.
    const eng::DataFolderLock lock(eng::Paths::persistentDataPath());
    if (lock.state() == eng::DataFolderLock::State::HeldByAnother) {
        std::fprintf(stderr, "boostfield: the game is already running with the data folder %s\n",
                     eng::Paths::persistentDataPath().c_str());
        return eng::Application::kExitAlreadyRunning;
    }
    OpenLogs(options);
    if (lock.state() == eng::DataFolderLock::State::Unavailable)
        eng::Log::Warning("A second game on this data folder would not be noticed: " + lock.error());
    eng::Log::Info("Assets from " + eng::Paths::assetsPath());
    eng::SettingsStore::OpenShared(eng::Paths::configPath() + "/settings.json");
    ConfigureProbe(options);
    // Without --seed every run draws differently; with it, runs repeat.
    const auto clockSeed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    eng::Random::InitState(options.seed.value_or(clockSeed));

    SettingsMenu::ApplyAtStart(eng::SettingsStore::Shared());
    AccessibilityMenu::Apply(eng::SettingsStore::Shared());
    InterfaceLanguage::Apply(InterfaceLanguage::Choose(
        eng::SettingsStore::Shared().GetString(InterfaceLanguage::kSettingsKey, ""), std::getenv));
    eng::Application app(AppSettings(options, eng::SettingsStore::Shared()));
    if (!app.Open()) return eng::Application::kExitNoDisplay;
    eng::World world;
    if (!InstallSystems(world, app, options)) return 2;
    InstallCloud(world, options);
    GameScenes::Register(world);
    if (replay.open()) replay.Begin(*world.GetSystem<eng::InputSystem>());
    world.scenes().LoadSceneNow(options.scene.value_or(SceneIndex::kStartup));
    if (world.scenes().activeSceneIndex() < 0) return 1;
    const int status = app.Run(world);
    CarStateLog::Write(world);
    return replay.open() && status == 0 ? replay.Finish(world) : status;
}
