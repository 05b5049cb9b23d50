#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace eng;

namespace {

constexpr float kStep = 0.02f;
constexpr int kCoinLayer = 8;

// Writes every contact event its object hears into the scene's log, with
// the step it came in.
struct StepRecorder : Component {
    std::vector<std::string>* log = nullptr;
    const PhysicsSystem* physics = nullptr;
    void Write(const std::string& kind, const std::string& other) {
        log->push_back(std::to_string(physics->stepCount()) + " " + gameObject().name() + " " + kind + " " + other);
    }
    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", c.gameObject->name()); }
    void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.gameObject->name()); }
};

// Takes the coins it drives through, as the car does: off at once.
struct CoinTaker : Component {
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().layer() == kCoinLayer) other.gameObject().SetActive(false);
    }
};

// Drives its body round a circle of 25 m at 20 m/s on the floor.
struct CircleDriver : Component {
    float t = 0.0f;
    void FixedUpdate() override {
        t += kStep;
        Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
        const float a = t * 0.8f;
        const Vector3 v = Vector3{-std::sin(a), 0.0f, std::cos(a)} * 20.0f;
        rb->SetVelocity({v.x, rb->velocity().y, v.z});
    }
};

// A floor with 300 coins and a few zones, a car driving through them, a
// kinematic sweeper crossing the field and a box that falls asleep inside a
// zone; along the way coins are taken and put back, a zone the car is in
// is destroyed and one is moved into its path. Returns every event heard.
std::vector<std::string> Play(PhysicsSystem::StaticTriggers mode) {
    std::vector<std::string> log;
    World world;
    world.clock().fixedDeltaTime = kStep;
    PhysicsSystem& physics = world.AddSystem<PhysicsSystem>(mode);
    auto record = [&](GameObject& o) {
        auto& r = o.AddComponent<StepRecorder>();
        r.log = &log;
        r.physics = &physics;
    };
    GameObject& floor = world.CreateGameObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>(Vector3{200, 1, 200});
    std::vector<GameObject*> coins;
    for (int i = 0; i < 300; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 300.0f;
        const float r = i % 3 == 0 ? 25.0f : 5.0f + static_cast<float>(i % 13) * 4.0f;
        GameObject& coin = world.CreateGameObject("Coin" + std::to_string(i));
        coin.SetLayer(kCoinLayer);
        coin.transform().SetPosition({r * std::cos(a), 0.9f, r * std::sin(a)});
        coin.AddComponent<SphereCollider>(0.9f).SetTrigger(true);
        record(coin);
        coins.push_back(&coin);
    }
    auto zone = [&](const std::string& name, Vector3 at, Vector3 size) -> GameObject& {
        GameObject& z = world.CreateGameObject(name);
        z.transform().SetPosition(at);
        z.AddComponent<BoxCollider>(size).SetTrigger(true);
        record(z);
        return z;
    };
    GameObject& doomed = zone("Doomed", {0, 1, 25}, {8, 2, 8});
    GameObject& mover = zone("Mover", {60, 1, 60}, {4, 2, 4});
    zone("Bed", {-40, 1, -40}, {4, 4, 4});

    GameObject& car = world.CreateGameObject("Car");
    car.transform().SetPosition({25, 0.6f, 0});
    car.AddComponent<BoxCollider>(Vector3{1.8f, 0.6f, 4.0f}).SetCenter({0, 0.1f, 0});
    auto& carBody = car.AddComponent<Rigidbody>();
    carBody.SetMass(1200);
    carBody.SetCollisionDetection(Rigidbody::CollisionDetection::Continuous);
    car.AddComponent<CircleDriver>();
    car.AddComponent<CoinTaker>();
    record(car);

    GameObject& sweeper = world.CreateGameObject("Sweeper");
    sweeper.transform().SetPosition({-45, 1, 10});
    sweeper.AddComponent<SphereCollider>(1.0f);
    sweeper.AddComponent<Rigidbody>().SetKinematic(true);
    record(sweeper);

    GameObject& sleeper = world.CreateGameObject("Sleeper");
    sleeper.transform().SetPosition({-40, 2, -40});
    sleeper.AddComponent<BoxCollider>(Vector3{1, 1, 1});
    sleeper.AddComponent<Rigidbody>();
    record(sleeper);

    for (int step = 1; step <= 600; ++step) {
        auto& sweeperBody = *sweeper.GetComponent<Rigidbody>();
        sweeperBody.MovePosition(sweeper.transform().position() + Vector3{0.3f, 0, 0});
        if (step == 150) world.Destroy(doomed);                       // the car crosses it about now
        if (step == 250) mover.transform().SetPosition({-25, 1, 2});  // into the car's path
        if (step == 300)
            for (GameObject* c : coins) c->SetActive(true);  // taken coins come back
        world.Frame(kStep);
    }
    // What the world's teardown sends is not part of the run.
    std::vector<std::string> heard;
    heard.swap(log);
    return heard;
}

int CountOf(const std::vector<std::string>& log, const std::string& part) {
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; }));
}

TEST(PhysicsStaticTriggers, TheIndexGivesTheSameEventsInTheSameOrderAsTheBroadphase) {
    const std::vector<std::string> indexed = Play(PhysicsSystem::StaticTriggers::Indexed);
    const std::vector<std::string> broadphase = Play(PhysicsSystem::StaticTriggers::InBroadphase);
    EXPECT_EQ(indexed, broadphase);
    // The run saw what the index must get right, not just a quiet field.
    EXPECT_GT(CountOf(indexed, " Car TriggerEnter Coin"), 40) << "coins taken";
    EXPECT_GT(CountOf(indexed, " Car TriggerExit Coin"), 40) << "a coin switched off ends its contact";
    EXPECT_EQ(CountOf(indexed, "Car TriggerExit Doomed"), 1) << "a destroyed zone ends its contact";
    EXPECT_GE(CountOf(indexed, "Car TriggerEnter Mover"), 1) << "a moved zone is met where it went";
    EXPECT_GT(CountOf(indexed, "Sweeper TriggerEnter Coin"), 3) << "kinematic bodies meet triggers too";
    EXPECT_EQ(CountOf(indexed, "Sleeper TriggerEnter Bed"), 1);
    EXPECT_EQ(CountOf(indexed, "Sleeper TriggerExit Bed"), 0) << "a body asleep in a trigger stays in it";
}

TEST(PhysicsStaticTriggers, QueriesStillSeeIndexedTriggers) {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    GameObject& coin = world.CreateGameObject("Coin");
    coin.transform().SetPosition({0, 1, 5});
    auto& sphere = coin.AddComponent<SphereCollider>(0.5f);
    sphere.SetTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 1, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &sphere);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 1}, hit, PhysicsSystem::kInfinity, PhysicsSystem::kAllLayers,
                                 QueryTriggers::Ignore));
    EXPECT_EQ(physics.OverlapSphere({0, 1, 4.8f}, 0.5f), std::vector<Collider*>{&sphere});
    EXPECT_TRUE(physics.OverlapSphere({0, 1, 4.8f}, 0.5f, PhysicsSystem::kAllLayers, QueryTriggers::Ignore).empty());
}

// A coin trigger two levels down a hierarchy (grandparent, parent, coin,
// each at the origin of the one above) and a holder that nothing has
// moved yet.
struct CoinRig {
    GameObject& grandparent;
    GameObject& parent;
    GameObject& coin;
    GameObject& holder;
};

struct OutsideChange {
    const char* change;
    Vector3 grandparentAt;
    int coinLayer;
    void (*apply)(CoinRig&);
};

constexpr int kAsideLayer = 9;  // pairs with nothing on the default layer

const OutsideChange kOutsideChanges[] = {
    {"grandparent moved", {20, 0, 0}, 0, [](CoinRig& r) { r.grandparent.transform().SetPosition({}); }},
    {"parent moved",
     {20, 0, 0},
     0,
     [](CoinRig& r) {
         r.parent.transform().SetLocalPosition({-20, 0, 0});
     }},
    {"grandparent re-parented",
     {20, 0, 0},
     0,
     [](CoinRig& r) {
         r.holder.transform().SetPosition({-20, 0, 0});
         r.grandparent.transform().SetParent(&r.holder.transform(), false);
     }},
    // The holder has changed once, as often as the coin's old parents
    // together less the re-parenting itself: a count of changes summed up
    // the chain comes out the same.
    {"coin re-parented",
     {20, 0, 0},
     0,
     [](CoinRig& r) {
         r.holder.transform().SetPosition({});
         r.coin.transform().SetParent(&r.holder.transform(), false);
     }},
    {"coin's layer changed", {}, kAsideLayer, [](CoinRig& r) { r.coin.SetLayer(0); }},
};

// A kinematic probe rests at the origin; each outside change brings the
// coin onto it, and the very next step must meet the coin there.
TEST(PhysicsStaticTriggers, AnOutsideChangeUpTheHierarchyMovesTheTriggerByTheNextStep) {
    for (auto mode : {PhysicsSystem::StaticTriggers::Indexed, PhysicsSystem::StaticTriggers::InBroadphase}) {
        for (const OutsideChange& c : kOutsideChanges) {
            SCOPED_TRACE(std::string(c.change) + (mode == PhysicsSystem::StaticTriggers::Indexed ? ", indexed" : ""));
            std::vector<std::string> log;
            World world;
            world.clock().fixedDeltaTime = kStep;
            PhysicsSystem& physics = world.AddSystem<PhysicsSystem>(mode);
            physics.IgnoreLayerCollision(kAsideLayer, 0, true);
            GameObject& probe = world.CreateGameObject("Probe");
            probe.AddComponent<SphereCollider>(0.5f);
            probe.AddComponent<Rigidbody>().SetKinematic(true);
            auto& recorder = probe.AddComponent<StepRecorder>();
            recorder.log = &log;
            recorder.physics = &physics;
            CoinRig rig{world.CreateGameObject("Grandparent"), world.CreateGameObject("Parent"),
                        world.CreateGameObject("Coin"), world.CreateGameObject("Holder")};
            rig.grandparent.transform().SetPosition(c.grandparentAt);
            rig.parent.transform().SetParent(&rig.grandparent.transform(), false);
            rig.coin.transform().SetParent(&rig.parent.transform(), false);
            rig.coin.SetLayer(c.coinLayer);
            rig.coin.AddComponent<SphereCollider>(0.5f).SetTrigger(true);
            for (int i = 0; i < 3; ++i) world.Frame(kStep);
            ASSERT_TRUE(log.empty()) << log.front();

            c.apply(rig);
            world.Frame(kStep);
            EXPECT_EQ(log, std::vector<std::string>{std::to_string(physics.stepCount()) + " Probe TriggerEnter Coin"});
        }
    }
}

}  // namespace
