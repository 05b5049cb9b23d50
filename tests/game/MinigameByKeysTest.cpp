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
#include "game/state/ContactTags.h"
#include "game/state/DataController.h"
#include "game/state/SceneIndex.h"
#include "game/vehicle/VehicleRocket.h"
#include "GameSceneWorld.h"
#include "StateTestSupport.h"
#include "tests/support/KeyboardDriver.h"

namespace {

using Move = KeyboardDriver::Move;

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
// stand in sight all at once, close together, so they are taken slowly.
struct Game {
    const char* name;
    int entryPoint;  // MinigameBuilder's index
    float pace;      // metres per second
};
const Game kGames[] = {{"boxes", MinigameBuilder::kDestruction, 8.0f},
                       {"crystals", MinigameBuilder::kDry, 13.0f},
                       {"obstacles", MinigameBuilder::kObstacles, 13.0f},
                       {"race", MinigameBuilder::kRace, 13.0f}};

void PrintTo(const Frames& f, std::ostream* os) { *os << f.name; }
void PrintTo(const Game& g, std::ostream* os) { *os << g.name; }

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
// keys and the fee of a first play in the purse: the driver drives from
// the spawn onto the entry point and plays what starts there.
class MinigameByKeysTest : public ::testing::TestWithParam<std::tuple<Game, Frames>> {
protected:
    void SetUp() override {
        world.MakeCurrent();
        input = &world.AddSystem<eng::InputSystem>();
        DesktopControlsPreset::ApplyAsDefault(input->bindingOverrides());
        PrepareGameSceneWorld(world);
        world.scenes().Register(SceneIndex::kStartup, "Startup", [](eng::World&) {});
        world.scenes().LoadSceneNow(SceneIndex::kActionPhase);
        DataController::instance->gameData.progressData.softCurrencyAvailable = 250;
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
        return s;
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
    Outcome Play(const Game& game, eng::HeadlessFrameTimes frames, double limit) {
        KeyboardDriver::Style style;
        style.playing = game.pace;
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
// spawn, is won at its first level by a player who only sees the screen
// and presses keys, at 60 and 30 frames a second and with frames of
// uneven length; the margin (time left on the clock, targets gone past)
// is printed for the record.
TEST_P(MinigameByKeysTest, APlayerOnTheKeysWinsIt) {
    const auto& [game, frames] = GetParam();
    const Outcome o = Play(game, frames.make(), 120.0);
    std::printf("[ margin   ] %s at %s: %s, %d of %d, %.1f s of %.0f left, %d missed, %d key changes in %.1f s\n",
                game.name, frames.name, o.won ? "won" : (o.ended ? "lost" : "unfinished"), o.collected, o.total,
                o.timeLeft, o.timeLimit, o.misses, o.keyChanges, o.seconds);
    EXPECT_TRUE(o.won) << game.name << " at " << frames.name << ": " << o.collected << " of " << o.total;
}

INSTANTIATE_TEST_SUITE_P(EveryMinigame, MinigameByKeysTest,
                         ::testing::Combine(::testing::ValuesIn(kGames), ::testing::ValuesIn(kFrames)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
