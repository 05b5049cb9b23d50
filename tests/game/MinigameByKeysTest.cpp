#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/app/HeadlessFrameTimes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/action/DesktopControlsPreset.h"
#include "game/action/LevelTable.h"
#include "game/action/Minigame.h"
#include "game/action/MinigameManager.h"
#include "game/action/MinigameTargetMarker.h"
#include "game/scenes/MinigameBuilder.h"
#include "game/scenes/MinigameEconomy.h"
#include "game/state/ContactTags.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"
#include "tests/support/KeyboardDriver.h"

namespace {

using Move = KeyboardDriver::Move;

// Metres above the floor: a target higher than kRaised stands up a ramp or
// must be jumped to; what the look at kRoofLook passes over can be jumped.
constexpr float kRaised = 3.2f;
constexpr float kRoofLook = 1.5f;
// Half the length of the minigames' ramps, as a player judges it.
constexpr float kRampHalfLength = 4.0f;

// How the frames come: the window's usual rate, a slow machine's, and a
// reproducible mix of short and long frames.
struct Frames {
    const char* name;
    std::function<eng::HeadlessFrameTimes()> make;
};
const Frames kFrames[] = {
    {"60fps", [] { return eng::HeadlessFrameTimes::Fixed(1.0f / 60.0f); }},
    {"30fps", [] { return eng::HeadlessFrameTimes::Fixed(1.0f / 30.0f); }},
    {"jitter", [] { return eng::HeadlessFrameTimes::Jittered(7); }},
};

// Each minigame, and the pace a player takes it at once it runs: the boxes
// stand in sight all at once, close together, so they are taken slowly,
// and the crystals carefully, among the pillars and up onto the mesas.
// A mesa is climbed slowly, so as to stop on it; a ring beyond a ramp is
// flown to at the pace of the play.
struct Game {
    const char* name;
    int entryPoint;  // MinigameBuilder's index
    float pace;      // metres per second
    float rampPace;  // metres per second up a ramp
};
const Game kGames[] = {{"boxes", MinigameBuilder::kDestruction, 8.0f, 8.0f},
                       {"crystals", MinigameBuilder::kDry, 9.0f, 7.0f},
                       {"obstacles", MinigameBuilder::kObstacles, 13.0f, 13.0f},
                       {"race", MinigameBuilder::kRace, 13.0f, 13.0f}};

void PrintTo(const Frames& f, std::ostream* os) { *os << f.name; }
// A minigame at a level (how often it has been won): level 0 is every
// player's first; the later ones are those whose layouts this player wins.
struct Visit {
    Game game;
    int level;
};
const Visit kVisits[] = {{kGames[0], 0}, {kGames[0], 3}, {kGames[0], 6}, {kGames[1], 0}, {kGames[1], 1}, {kGames[2], 0},
                         {kGames[2], 2}, {kGames[2], 5}, {kGames[3], 0}, {kGames[3], 3}, {kGames[3], 5}};

void PrintTo(const Visit& p, std::ostream* os) { *os << p.game.name << " level " << p.level; }

// What a play came to.
struct Outcome {
    bool won = false;
    bool ended = false;
    float timeLeft = 0.0f;
    float timeLimit = 0.0f;
    int collected = 0, total = 0;
    int misses = 0;  // times the car came close to the target due and left it standing
    double seconds = 0.0;
    int keyChanges = 0;
};

// The arena as the game builds it, headless, with a new player's desktop
// keys: the driver drives from the spawn onto the entry point, with the
// level's fee in the purse, and plays what starts there.
class MinigameByKeysTest : public ::testing::TestWithParam<std::tuple<Visit, Frames>> {
protected:
    void SetUp() override {
        world.MakeCurrent();
        input = &world.AddSystem<eng::InputSystem>();
        DesktopControlsPreset::ApplyAsDefault(input->bindingOverrides());
        PrepareGameSceneWorld(world);
        world.scenes().Register(SceneIndex::kStartup, "Startup", [](eng::World&) {});
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        manager = MinigameManager::instance.get();
        ASSERT_NE(manager, nullptr);
        marker = world.FindFirst<MinigameTargetMarker>();
        ASSERT_NE(marker, nullptr);
        manager->ended.Subscribe([this](bool success) {
            outcome.ended = true;
            outcome.won = success;
        });
    }

    eng::Transform& EntryPoint(int index) { return manager->entryPoints[static_cast<std::size_t>(index)]->transform(); }

    // What the screen shows: the car, and the marked target once the
    // minigame runs (before, the entry point's pad, which a player drives to).
    KeyboardDriver::Sight Look(int entryPoint) {
        KeyboardDriver::Sight s;
        const VehicleRocket* car = world.FindFirst<VehicleRocket>();
        if (!car) return s;
        const eng::Transform& t = car->transform();
        s.carPosition = t.position();
        s.carForward = t.forward();
        s.carRight = t.right();
        if (const auto* c = car->gameObject().GetComponent<eng::VehicleController>()) s.speed = c->speed();
        s.grounded = car->totalGroundedWheels > 0;
        if (manager->currentMinigame) {
            s.playing = true;
            s.target = marker->target();
            s.move = MoveFor(*manager->currentMinigame, s.target);
        } else if (!outcome.ended) {
            s.target = EntryPoint(entryPoint).position();
        }
        if (s.target) LookAhead(*car->gameObject().GetComponent<eng::Rigidbody>(), s);
        if (s.playing) FindRamp(s);
        return s;
    }

    // A ramp standing with its top toward a target high above the floor
    // (a mesa's crystal, a ring hung beyond a ramp) is the way up to it.
    void FindRamp(KeyboardDriver::Sight& s) {
        const eng::Transform* container = manager->currentMinigame->collectablesContainer.get();
        if (!s.target || !container || s.target->y < kRaised) return;
        for (const eng::Transform* child : container->children()) {
            if (child->gameObject().name().find("Ramp") == std::string::npos || child->position().y < -0.5f) continue;
            eng::Vector3 up = child->forward();
            up.y = 0;
            up = up.normalized();
            const eng::Vector3 top = child->position() + up * kRampHalfLength;
            eng::Vector3 on = *s.target - top;
            on.y = 0;
            if (on.magnitude() > 8.0f || on.x * up.x + on.z * up.z < -1.0f) continue;
            s.rampFoot = child->position() - up * kRampHalfLength;
            s.rampUp = up;
            return;
        }
    }

    // What stands on the way to the target at the height of the car's body:
    // solid walls only, not the car, not the pickups' triggers, not a ramp.
    void LookAhead(const eng::Rigidbody& car, KeyboardDriver::Sight& s) {
        const eng::Vector3 eye = s.carPosition + eng::Vector3{0, 0.6f, 0};
        eng::Vector3 to = *s.target - s.carPosition;
        to.y = 0;
        if (to.sqrMagnitude() < 1e-4f) return;
        const eng::PhysicsSystem& physics = eng::PhysicsSystem::Of(world);
        auto open = [&](float degrees) {
            const eng::Vector3 d = eng::Quaternion::Euler(0, degrees, 0) * to.normalized();
            eng::RaycastHit hit;
            const bool blocked = physics.Raycast(eye, d, hit, KeyboardDriver::kFarSight, eng::PhysicsSystem::kAllLayers,
                                                 eng::QueryTriggers::Ignore, &car);
            // A slope the car can drive up (a ramp) is no wall.
            return blocked && hit.normal.y < 0.5f ? hit.distance : KeyboardDriver::kFarSight;
        };
        s.openAhead = open(0);
        s.openLeft = open(-KeyboardDriver::kSideLook);
        s.openRight = open(KeyboardDriver::kSideLook);
        // Something the look at the body's height meets and one at the
        // roof's height passes over is low enough to jump.
        if (s.openAhead < KeyboardDriver::kFarSight) {
            eng::RaycastHit over;
            const eng::Vector3 roof = s.carPosition + eng::Vector3{0, kRoofLook, 0};
            if (!physics.Raycast(roof, to.normalized(), over, s.openAhead + 3.0f, eng::PhysicsSystem::kAllLayers,
                                 eng::QueryTriggers::Ignore, &car)) {
                s.lowAhead = s.openAhead;
                s.openAhead = KeyboardDriver::kFarSight;
            }
        }
    }

    // A box's colour says what breaks it.
    static Move MoveFor(const Minigame& minigame, const std::optional<eng::Vector3>& target) {
        const eng::Transform* container = minigame.collectablesContainer.get();
        if (!target || !container) return Move::Drive;
        for (const eng::Transform* child : container->children()) {
            if ((child->position() - *target).sqrMagnitude() > 0.01f) continue;
            if (ContactTags::Is(child->gameObject(), ContactTag::BlueBox)) return Move::Flip;
            if (ContactTags::Is(child->gameObject(), ContactTag::GreenBox)) return Move::Smash;
        }
        return Move::Drive;
    }

    // Plays until the minigame ends, or gives up after `limit` seconds.
    Outcome Play(const Game& game, int level, eng::HeadlessFrameTimes frames, double limit) {
        ProgressData& progress = DataController::instance->gameData.progressData;
        progress.minigameLevelsCompleted.at(static_cast<std::size_t>(game.entryPoint)) = level;
        progress.softCurrencyAvailable =
            static_cast<int>(MinigameEconomy::EntryCosts().at(static_cast<std::size_t>(level)));
        KeyboardDriver::Style style;
        style.playing = game.pace;
        style.rampSpeed = game.rampPace;
        KeyboardDriver driver(*input, style);
        const int entryPoint = game.entryPoint;
        eng::Handle<Minigame> played;
        std::optional<eng::Vector3> due;
        float nearest = 1e9f;
        while (!outcome.ended && world.clock().unscaledTime < limit) {
            const KeyboardDriver::Sight s = Look(entryPoint);
            driver.Frame(world.clock().unscaledTime, s);
            world.Frame(frames.Next());
            if (const Minigame* m = manager->currentMinigame.get()) {
                played = manager->currentMinigame;
                outcome.timeLeft = manager->timer;
                outcome.timeLimit = LevelTable::At(m->timeLimitByLevel, m->timesCompleted, "timeLimitByLevel");
                CountMiss(s, due, nearest);
            }
        }
        if (const Minigame* m = played.get()) {
            outcome.collected = m->currentCollectablesCollected;
            outcome.total = m->collectableTotals;
        }
        outcome.seconds = world.clock().unscaledTime;
        outcome.keyChanges = driver.keyChanges();
        driver.LetGo();
        return outcome;
    }

    // A target due that the car came within a few metres of and then drove
    // well away from, still standing, was missed.
    void CountMiss(const KeyboardDriver::Sight& s, std::optional<eng::Vector3>& due, float& nearest) {
        if (!s.target) return;
        if (!due || (*due - *s.target).sqrMagnitude() > 0.01f) {
            due = s.target;
            nearest = 1e9f;
        }
        const float d = (*s.target - s.carPosition).magnitude();
        if (d < nearest) nearest = d;
        if (nearest < 6.0f && d > 14.0f) {
            ++outcome.misses;
            nearest = 1e9f;
        }
    }

    TempDataDir dir;
    eng::World world;
    eng::InputSystem* input = nullptr;
    MinigameManager* manager = nullptr;
    MinigameTargetMarker* marker = nullptr;
    Outcome outcome;
};

// Each of the four minigames, entered by driving onto its pad from the
// spawn, is won at its first level and at later ones by a player who only
// sees the screen and presses keys, at 60 and 30 frames a second and with
// frames of uneven length; the margin (time left on the clock, targets
// gone past) is printed for the record.
TEST_P(MinigameByKeysTest, APlayerOnTheKeysWinsIt) {
    const auto& [play, frames] = GetParam();
    const Outcome o = Play(play.game, play.level, frames.make(), 120.0);
    std::printf(
        "[ margin   ] %s level %d at %s: %s, %d of %d, %.1f s of %.0f left, %d missed, %d key changes in %.1f s\n",
        play.game.name, play.level, frames.name, o.won ? "won" : (o.ended ? "lost" : "unfinished"), o.collected,
        o.total, o.timeLeft, o.timeLimit, o.misses, o.keyChanges, o.seconds);
    EXPECT_TRUE(o.won) << play.game.name << " level " << play.level << " at " << frames.name << ": " << o.collected
                       << " of " << o.total;
}

INSTANTIATE_TEST_SUITE_P(EveryMinigame, MinigameByKeysTest,
                         ::testing::Combine(::testing::ValuesIn(kVisits), ::testing::ValuesIn(kFrames)),
                         [](const auto& info) {
                             const Visit& play = std::get<0>(info.param);
                             return std::string(play.game.name) + "_level" + std::to_string(play.level) + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
