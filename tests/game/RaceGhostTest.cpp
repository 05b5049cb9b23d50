#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/action/MinigameManager.h"
#include "game/action/RaceGhost.h"
#include "game/action/RaceMinigame.h"
#include "game/action/SlowMotion.h"
#include "game/state/GhostFile.h"
#include "game/state/InitialRecord.h"
#include "game/state/ReplayFile.h"
#include "game/state/ReplaySession.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "GameSceneWorld.h"
#include "MinigameFixture.h"
#include "StateTestSupport.h"

namespace {

const std::string kScripts = BF_SOURCE_DIR "/assets/scripts/";

// What one play of the shipped race script showed, frame by frame while
// the race ran: frames of one physics step each, so frame k of the race
// is its step k.
struct RaceFrames {
    std::vector<GhostPath::Pose> car;
    std::vector<GhostPath::Pose> ghost;  // the ghost's body, when one raced
    bool ghostCastShadows = false;
    bool ghostTouches = false;  // a collider or a body on the ghost
    // The HUD once the race is over: the end's title and line, the gap.
    std::string title, line, gap;
    bool ghostAfterTheRace = false;  // still there seconds after the finish
};

GhostPath::Pose PoseOf(const eng::Transform& t) { return {t.position(), t.rotation()}; }

// The race script with the brake onto the pad held a little longer: the
// race is still won, a tenth slower, on another line.
std::string ASlowerRace() {
    std::string script = TempDataDir::Read(kScripts + "race.input");
    const std::size_t at = script.find("5.00 <Keyboard>/s 0");
    EXPECT_NE(at, std::string::npos);
    return script.replace(at, 4, "5.04");
}

// The real arena, from the race script's save file (a new player with the
// fee) and the same seed every time, `script` played through.
RaceFrames PlayARace(const TempDataDir& data, const std::string& script) {
    TempDataDir::Write(data.savefile(), TempDataDir::Read(kScripts + "race.save.json"));
    eng::Random::InitState(1);
    auto world = std::make_unique<eng::World>();
    // Input first, as the game has it, so that every later system sees the
    // step's input; the shipped script presses the default keys.
    world->MakeCurrent();
    auto& input = world->AddSystem<eng::InputSystem>();
    DesktopControlsPreset::ApplyAsDefault(input.bindingOverrides());
    PrepareGameSceneWorld(*world);
    input.PlayScript(eng::InputScript::Parse(script, "race"));
    world->scenes().LoadSceneNow(SceneIndex::kActionPhase);
    RaceFrames frames;
    const RaceGhost* ghost = world->FindFirst<RaceGhost>();
    EXPECT_TRUE(ghost);
    for (int frame = 0; frame < 50 * 14; ++frame) {
        world->Frame(0.02f);
        const MinigameManager* manager = MinigameManager::instance.get();
        const VehicleRocket* car = world->FindFirst<VehicleRocket>();
        if (!manager || !car || !dynamic_cast<const RaceMinigame*>(manager->currentMinigame.get())) continue;
        frames.car.push_back(PoseOf(car->transform()));
        if (const eng::GameObject* body = ghost ? ghost->body() : nullptr) {
            frames.ghost.push_back(PoseOf(body->transform()));
            for (const eng::MeshRenderer* part : body->GetComponentsInChildren<eng::MeshRenderer>())
                frames.ghostCastShadows |= part->castShadows;
            frames.ghostTouches |= !body->GetComponentsInChildren<eng::Collider>().empty() ||
                                   !body->GetComponentsInChildren<eng::Rigidbody>().empty();
        }
    }
    const auto shown = [&](const char* name) { return world->Find(name)->GetComponent<eng::Text>()->text(); };
    frames.title = shown("RaceResultTitle");
    frames.line = shown("RaceResultLine");
    frames.gap = shown("RaceGhostGap");
    frames.ghostAfterTheRace = ghost && ghost->body();
    return frames;
}

// Near zero the float angle reads hundredths of a degree on its own.
float Degrees(eng::Quaternion a, eng::Quaternion b) { return eng::Quaternion::Angle(a, b); }

}  // namespace

// The race script's run is kept as course 0's ghost; the next race on
// the course, driven on another line, meets a ghost that stands at each
// step where the car of the first race stood, within the path's
// rounding, and turns as it turned. That race, slower, leaves the best.
TEST(RaceGhost, TheNextRaceShowsTheBestRunStepForStep) {
    TempDataDir data;
    const RaceFrames first = PlayARace(data, TempDataDir::Read(kScripts + "race.input"));
    ASSERT_GT(first.car.size(), 200u) << "the race ran";
    EXPECT_TRUE(first.ghost.empty()) << "the first race on a course has no ghost";
    std::string error;
    const auto kept = GhostFile::Read(GhostFile::PathOf(0), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_EQ(kept->rings.size(), 5u);
    EXPECT_EQ(kept->car, "Rocket Car");
    EXPECT_EQ(first.title, "NEW BEST!");
    EXPECT_EQ(first.line, "TIME 5.52 s");

    const std::string best = TempDataDir::Read(GhostFile::PathOf(0));

    const RaceFrames second = PlayARace(data, ASlowerRace());
    ASSERT_GE(second.ghost.size(), first.car.size()) << "the ghost raced the whole race";
    EXPECT_GT((second.car[first.car.size() - 1].position - first.car.back().position).magnitude(), 1.0f)
        << "the second race drove elsewhere";
    EXPECT_FALSE(second.ghostCastShadows);
    EXPECT_FALSE(second.ghostTouches);
    for (std::size_t step = 0; step < first.car.size(); ++step) {
        ASSERT_LE((second.ghost[step].position - first.car[step].position).magnitude(),
                  GhostPath::kPositionBound + 1e-4)
            << "step " << step;
        ASSERT_LT(Degrees(second.ghost[step].rotation, first.car[step].rotation), 0.05f) << "step " << step;
    }
    EXPECT_EQ(TempDataDir::Read(GhostFile::PathOf(0)), best) << "a slower race keeps the best";
    EXPECT_EQ(second.title, "TIME 5.62 s");
    EXPECT_EQ(second.line, "BEST 5.52 s");
    EXPECT_EQ(second.gap, "+0.1 s") << "behind the ghost at the last ring";
    EXPECT_FALSE(second.ghostAfterTheRace) << "the ghost fades out after the finish";
}

namespace {

// A race of two rings straight ahead of a car that flies on at 10 m/s,
// with a ghost keeping the run.
class RaceGhostSlowMotionTest : public MinigameFixture {
protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        configureArena = [](ArenaMinigames& arena) {
            arena.race.checkpointPositionsL0 = {{300, 3, 20}, {300, 3, 40}};
            auto& ghost = arena.race.world().CreateGameObject("RaceGhost").AddComponent<RaceGhost>();
            ghost.race = &arena.race;
            ghost.manager = &arena.manager;
        };
    }
    void TearDown() override { SlowMotion::End(); }
};

}  // namespace

// A race run partly in slow motion is kept on the race clock's grid of
// steps: pose k is where the car was k normal steps into the race, between
// the short steps of the slow motion.
TEST_F(RaceGhostSlowMotionTest, ASlowMotionInTheRaceIsKeptOnTheRaceClocksGrid) {
    Start();
    world.FindFirst<RaceGhost>()->car = &car->transform();
    car->transform().SetPosition({300, 3, 0});
    car->GetComponent<eng::Rigidbody>()->SetVelocity({0, 0, 10});
    std::vector<std::pair<double, float>> flown;  // race time, z
    const double start = world.clock().fixedTime;
    StartAt(race());
    const auto fly = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            world.Frame(kFrame);
            flown.emplace_back(world.clock().fixedTime - start, car->transform().position().z);
            // The fixture's car meets no trigger: it passes each ring as it
            // flies through its plane.
            const eng::GameObject* ring = race().collectablePrefabInst.get();
            if (ring && car->transform().position().z >= ring->transform().position().z)
                Reach(race().collectablePrefabInst);
        }
    };
    fly(0.5f);
    SlowMotion::Begin(0.25f);
    fly(2.0f);  // half a second of race time, in 100 short steps
    SlowMotion::End();
    fly(4.0f);
    ASSERT_FALSE(manager().currentMinigame) << "both rings passed";
    world.DestroyImmediate(*world.FindFirst<RaceGhost>());  // its file written
    std::string error;
    const auto kept = GhostFile::Read(GhostFile::PathOf(0), error);
    ASSERT_TRUE(kept) << error;
    EXPECT_NEAR(kept->step, 0.02, 1e-6);
    ASSERT_NEAR(static_cast<double>(kept->path.size() - 1) * kept->step, kept->seconds, kept->step);
    std::size_t after = 1;
    for (std::size_t k = 1; k < kept->path.size(); ++k) {
        const double t = static_cast<double>(k) * kept->step;
        while (after + 1 < flown.size() && flown[after].first < t - 1e-6) ++after;
        const auto [t0, z0] = flown[after - 1];
        const auto [t1, z1] = flown[after];
        const double z = z0 + (z1 - z0) * (t - t0) / (t1 - t0);
        ASSERT_NEAR(kept->path.At(k).position.z, z, 2e-3) << "step " << k << " at " << t << " s";
    }
}

// A run watched from the garage races the ghosts its run met, and keeps
// none; the player's next run in the arena races the player's own again.
TEST(RaceGhost, AReplayFromTheGarageRacesItsRunsGhostsAndTheNextRunThePlayers) {
    TempDataDir data;
    eng::World world;
    PrepareGameSceneWorld(world);
    world.AddSystem<eng::InputSystem>();
    ReplayFile run;
    run.recordedAt = "2027-01-03T18:05:09+01:00";
    run.randomState = eng::Random::SaveState();
    run.startRecord = InitialRecord::NewPlayer().ToJson();
    run.seconds = 1.0;
    run.carHash = "0";
    for (int step = 0; step < 50; ++step) run.input.Add({});
    run.ghosts = {{0, "the ghost of course 0"}};
    const std::string kept = data.file("kept.replay");
    TempDataDir::Write(kept, run.ToText());
    world.scenes().LoadSceneNow(SceneIndex::kGarage);
    world.Frame(0.02f);
    std::string error;
    ASSERT_TRUE(ReplaySession::Choose(kept, error)) << error;
    world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
    world.Frame(0.02f);
    ASSERT_TRUE(ReplaySession::playing());
    ASSERT_TRUE(world.FindFirst<RaceGhost>()->replayGhosts);
    EXPECT_EQ(*world.FindFirst<RaceGhost>()->replayGhosts, run.ghosts);
    world.scenes().LoadSceneNow(SceneIndex::kActionPhase);  // the replay's arena goes, and the player's comes
    world.Frame(0.02f);
    EXPECT_FALSE(world.FindFirst<RaceGhost>()->replayGhosts) << "the player's own ghosts folder";
}
