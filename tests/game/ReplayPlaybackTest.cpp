/*
 * Drives a short run in the arena, plays it back from the garage's window and checks that it ends
 * on the same car hash without touching the player's data. The fixture owns a temporary data
 * folder and a world with the game's scenes, UI and input, and moves it on in frames of a sixtieth
 * of a second. The order is fixed: the run must be recorded and the save flushed before the record
 * and save file are noted, since both are compared again once the garage is back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/action/ReplayDirector.h"
#include "game/camera/FreeFlyCamera.h"
#include "game/state/DataController.h"
#include "game/state/ReplayArchive.h"
#include "game/state/SaveSystem.h"
#include "game/state/SceneIndex.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"

namespace {

// Binary mode keeps the bytes as they are, so two reads compare byte for byte. A missing file
// gives an empty string, which is why the test first asserts that the save isn't empty.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The real garage and arena, headless, with input the test presses.
class ReplayPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui = &PrepareGameSceneWorld(world);
        input = &world.AddSystem<eng::InputSystem>();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) world.Frame(1 / 60.0f);
    }
    void Tap(const char* key) {
        input->SetControl(key, 1.0f);
        world.Frame(1 / 60.0f);
        input->SetControl(key, 0.0f);
        world.Frame(1 / 60.0f);
    }
    // Frames until `done`, at most `seconds` of them.
    template <class Done>
    bool RunUntil(Done done, float seconds) {
        // The condition is tested before each frame and once more after the loop, so success on
        // the very last frame still counts; false means the time ran out.
        for (float t = 0; t < seconds && !done(); t += 1 / 60.0f) world.Frame(1 / 60.0f);
        return done();
    }
    std::string Focused() const {
        const eng::Selectable* at = ui->events().focused();
        return at ? at->gameObject().name() : "nothing";
    }
    // A run of throttle and a turn, kept as the arena goes.
    std::string DriveARun() {
        // Going back to the garage is what gets the run kept, so the archive is read only after
        // that. The newest run comes first, and at(0) throws if nothing was kept.
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        Run(0.5f);
        input->SetControl("<Keyboard>/w", 1.0f);
        Run(2.0f);
        input->SetControl("<Keyboard>/d", 1.0f);
        Run(1.0f);
        input->SetControl("<Keyboard>/w", 0.0f);
        input->SetControl("<Keyboard>/d", 0.0f);
        Run(0.5f);
        world.scenes().LoadSceneNow(SceneIndex::kGarage);
        Run(1.0f);
        return ReplayArchive::Runs().at(0).replay->carHash;
    }

    // Declared before the world, so it is destroyed after it and the folder outlasts the scenes
    // that use it.
    TempDataDir dir;
    eng::World world;
    eng::UiSystem* ui = nullptr;
    eng::InputSystem* input = nullptr;
};

}  // namespace

// Chosen in the garage's REPLAYS window, a run plays in the arena at 4x;
// paused, no step runs while the free camera still flies; it ends on the
// run's car and comes back to the garage with the player's own record,
// data folder and save file as they were, and nothing recorded.
TEST_F(ReplayPlaybackTest, AReplayFromTheWindowEndsOnTheRunsCarAndChangesNothing) {
    const std::string runHash = DriveARun();
    // Brings the file up to date first, so that a write still pending isn't mistaken later for a
    // change made by the replay.
    SaveSystem::Flush();
    const std::string save = Slurp(dir.savefile());
    ASSERT_FALSE(save.empty());
    const nlohmann::ordered_json record = DataController::instance->gameData.ToJson();

    eng::LogCapture log;
    // Back closes the window onto the button that opened it.
    ui->events().SetSelected(world.Find("Window4")->GetComponent<eng::Selectable>());
    ASSERT_TRUE(ui->ClickByName("Window4"));
    Run(0.7f);
    EXPECT_EQ(Focused(), "PlayReplay0");
    Tap("<Keyboard>/escape");
    Run(0.7f);
    EXPECT_EQ(Focused(), "Window4");
    ASSERT_TRUE(ui->ClickByName("Window4"));
    Run(0.7f);
    ASSERT_TRUE(ui->ClickByName("PlayReplay0"));
    ASSERT_TRUE(RunUntil([&] { return world.FindFirst<ReplayDirector>() != nullptr; }, 3.0f));
    ReplayDirector& director = *world.FindFirst<ReplayDirector>();
    EXPECT_NE(eng::Paths::persistentDataPath(), dir.path()) << "the replay plays in a folder of its own";
    // The pad has each control of the keyboard.
    struct PadCase {
        const char* button;
        std::function<bool()> took;
    };
    // The order matters, as each press starts from the state the one before left. Each pair undoes
    // itself, so the replay is back at normal speed, running and without the free camera.
    const PadCase pad[] = {
        {"<Gamepad>/rightShoulder", [&] { return director.speed() == 2.0f; }},
        {"<Gamepad>/leftShoulder", [&] { return director.speed() == 1.0f; }},
        {"<Gamepad>/start", [&] { return director.paused(); }},
        {"<Gamepad>/start", [&] { return !director.paused(); }},
        {"<Gamepad>/buttonNorth", [&] { return director.freeCameraOn(); }},
        {"<Gamepad>/buttonNorth", [&] { return !director.freeCameraOn(); }},
    };
    for (const PadCase& c : pad) {
        Tap(c.button);
        EXPECT_TRUE(c.took()) << c.button;
    }
    Tap("<Keyboard>/4");
    EXPECT_EQ(director.speed(), 4.0f);

    Tap("<Keyboard>/p");
    ASSERT_TRUE(director.paused());
    Tap("<Keyboard>/f");
    ASSERT_TRUE(director.freeCameraOn());
    const FreeFlyCamera* free = world.FindFirst<FreeFlyCamera>();
    ASSERT_TRUE(free);
    // Noted while paused. W is the car's throttle as well as the free camera's forward key, so
    // holding it shows that the camera moves while the count of steps stands still.
    const long steps = world.clock().fixedStepCount;
    const eng::Vector3 from = free->transform().position();
    input->SetControl("<Keyboard>/w", 1.0f);
    Run(0.5f);
    input->SetControl("<Keyboard>/w", 0.0f);
    EXPECT_EQ(world.clock().fixedStepCount, steps) << "nothing runs while paused";
    EXPECT_GT((free->transform().position() - from).magnitude(), 5.0f) << "the free camera flies meanwhile";
    Tap("<Keyboard>/f");
    EXPECT_FALSE(director.freeCameraOn());
    Tap("<Keyboard>/p");
    EXPECT_FALSE(director.paused());
    const long resumed = world.clock().fixedStepCount;
    // 15 frames are 0.25 s of real time, which at 4x is 1 s of play, or 50 steps of 0.02 s. The
    // tolerance of one covers a part of a step carried over at either end.
    for (int i = 0; i < 15; ++i) world.Frame(1 / 60.0f);
    EXPECT_NEAR(world.clock().fixedStepCount - resumed, 50, 1) << "four steps of 0.02 s per 0.02 s of real time";

    ASSERT_TRUE(RunUntil([&] { return log.CountContaining("Replay ended") > 0; }, 10.0f));
    // The first hash is the replayed car's, the second the one stored with the run; both must
    // equal the hash read from the archive before playback.
    EXPECT_TRUE(log.Has("Replay ended: car hash " + runHash + " (the run ended on " + runHash + ")"));
    ASSERT_TRUE(RunUntil([&] { return world.scenes().activeSceneIndex() == SceneIndex::kGarage; }, 6.0f));
    Run(0.5f);
    // Flushed again, so that anything the replay had left waiting to be saved would be in the file
    // when it is compared.
    SaveSystem::Flush();
    EXPECT_EQ(eng::Paths::persistentDataPath(), dir.path());
    EXPECT_EQ(Slurp(dir.savefile()), save);
    EXPECT_EQ(DataController::instance->gameData.ToJson(), record);
    // The one run is the one driven at the start.
    EXPECT_EQ(ReplayArchive::List().size(), 1u) << "a replay records nothing";
}
