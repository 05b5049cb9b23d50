/*
 * Runs small physics scenes and checks which contact events reach which objects, in what order and
 * with what data. Recorder components turn the events into strings, and a test builds its objects,
 * attaches recorders, steps the world and compares the log. Other handlers deactivate or destroy
 * objects from inside an event, which the event delivery has to survive. Contacts also end without
 * movement, when one side is deactivated or destroyed.
 */
#include <gtest/gtest.h>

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

// Serves both as the physics step and as the frame length given to the world, so a frame advances
// physics by one step: 0.1 s is five steps.
constexpr float kStep = 0.02f;

// Writes down every contact event its object hears, as "Kind:OtherName".
struct Recorder : Component {
    std::vector<std::string> events;
    // Copies taken on enter only, so the size counts landings and the details can be read after
    // the event is over.
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.gameObject().name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        // Stay repeats for as long as two objects touch, so a run of equal entries is folded into
        // one. A settled box then logs one enter and one stay however many steps it rests; stays
        // from two objects in turn would not fold.
        if (events.empty() || events.back() != "CollisionStay:" + c.gameObject->name())
            events.push_back("CollisionStay:" + c.gameObject->name());
    }
    void OnCollisionExit(const Collision& c) override { events.push_back("CollisionExit:" + c.gameObject->name()); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
};

// The world must be declared before physics, because members are initialised in that order and the
// reference is obtained from the world.
struct Scene {
    World world;
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    Scene() { world.clock().fixedDeltaTime = kStep; }

    // One unit thick and centred at -0.5, so its top is at y = 0 and a unit box comes to rest with
    // its centre at 0.5. It has no Rigidbody and is therefore static.
    GameObject& Floor() {
        GameObject& floor = world.CreateGameObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>(Vector3{50, 1, 50});
        return floor;
    }
    GameObject& Box(const std::string& name, Vector3 at) {
        GameObject& box = world.CreateGameObject(name);
        box.transform().SetPosition(at);
        box.AddComponent<BoxCollider>(Vector3{1, 1, 1});
        box.AddComponent<Rigidbody>();
        return box;
    }
    // Has no Rigidbody either: its events need a collider with a body on the other side.
    GameObject& Trigger(const std::string& name, Vector3 at, float radius) {
        GameObject& t = world.CreateGameObject(name);
        t.transform().SetPosition(at);
        t.AddComponent<SphereCollider>(radius).SetTrigger(true);
        return t;
    }
    void Run(float seconds) { world.Run(seconds, kStep); }
};

TEST(PhysicsContacts, ABodyPassingThroughATriggerEntersAndExitsOnBothSides) {
    Scene s;
    GameObject& coin = s.Trigger("Coin", {0, 5, 0}, 0.5f);
    auto& coinLog = coin.AddComponent<Recorder>();
    GameObject& box = s.Box("Box", {0, 8, 0});
    auto& boxLog = box.AddComponent<Recorder>();
    // In 1.5 s the box falls about 11 m, from 8 to below -2, well past the sphere that spans 4.5
    // to 5.5. Both the enter and the exit therefore fall within the run.
    s.Run(1.5f);
    EXPECT_EQ(boxLog.events, (std::vector<std::string>{"TriggerEnter:Coin", "TriggerExit:Coin"}));
    EXPECT_EQ(coinLog.events, (std::vector<std::string>{"TriggerEnter:Box", "TriggerExit:Box"}));
}

TEST(PhysicsContacts, DeactivatingATriggerWithABodyInsideSendsTheExitAtOnce) {
    Scene s;
    // Without gravity the box stays in the middle of the zone, so only the calls below can begin
    // or end the contact.
    s.physics.SetGravity({});
    GameObject& zone = s.Trigger("Zone", {0, 0, 0}, 3.0f);
    GameObject& box = s.Box("Box", {0, 0, 0});
    auto& log = box.AddComponent<Recorder>();
    s.Run(0.1f);
    ASSERT_EQ(log.events, std::vector<std::string>{"TriggerEnter:Zone"});
    zone.SetActive(false);
    // Checked before the next step: SetActive itself delivers the exit.
    EXPECT_EQ(log.events, (std::vector<std::string>{"TriggerEnter:Zone", "TriggerExit:Zone"}));
    s.Run(0.1f);
    EXPECT_EQ(log.events.size(), 2u) << "no second exit, no new enter";
    zone.SetActive(true);
    s.Run(0.1f);
    EXPECT_EQ(log.Count("TriggerEnter:Zone"), 2);
    s.world.Destroy(zone);
    // The exit after Destroy is checked only after some steps, unlike the one sent from SetActive.
    s.Run(0.1f);
    EXPECT_EQ(log.Count("TriggerExit:Zone"), 2) << "destruction ends the contact too";
}

// Picks up every trigger it touches by deactivating it, as a collector does.
struct Collector : Component {
    int collected = 0;
    void OnTriggerEnter(Collider& other) override {
        ++collected;
        // Ends the contact while its enter event is still being delivered, so the exit is sent
        // from inside the enter.
        other.gameObject().SetActive(false);
    }
};

// Destroys whatever it touches, from inside the event.
struct Destroyer : Component {
    void OnTriggerEnter(Collider& other) override { world().Destroy(other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        // Removes the other object during delivery. Going up to the root takes the whole object
        // even when the contact names a child of it.
        world().DestroyImmediate(c.gameObject->transform().root()->gameObject());
    }
};

TEST(PhysicsContacts, HandlersMayDeactivateOrDestroyWhatTheyTouch) {
    Scene s;
    s.Floor();
    // The coins sit at y = 3, 2 and 1. The car starts at 5 and comes to rest at 0.5, so it meets
    // all three on the way down.
    for (int i = 0; i < 3; ++i) s.Trigger("Coin" + std::to_string(i), {0, 3.0f - static_cast<float>(i), 0}, 0.3f);
    GameObject& car = s.Box("Car", {0, 5, 0});
    auto& collector = car.AddComponent<Collector>();
    auto& carLog = car.AddComponent<Recorder>();
    s.Run(2.0f);
    EXPECT_EQ(collector.collected, 3) << "each coin once";
    // Being deactivated by the Collector does not swallow the exit: the car still hears it, once.
    EXPECT_EQ(carLog.Count("TriggerExit:Coin0"), 1);
    // Now something that destroys what it lands on, and what lands on it.
    GameObject& crusher = s.Box("Crusher", {0, 3, 0});
    // The crusher starts at 3 with its underside at 2.5. It meets the bait, whose top is at 2.3,
    // before the car, whose top is at 1.
    crusher.AddComponent<Destroyer>();
    s.Trigger("Bait", {0, 2, 0}, 0.3f);
    s.Run(2.0f);
    EXPECT_EQ(s.world.Find("Bait"), nullptr);
    EXPECT_EQ(s.world.Find("Car") == nullptr, true) << "the crusher landed on the car and destroyed it";
}

TEST(PhysicsContacts, ALandingReportsOtherSideContactsAndImpactSpeedToBoth) {
    Scene s;
    GameObject& floor = s.Floor();
    auto& floorLog = floor.AddComponent<Recorder>();
    GameObject& box = s.Box("Box", {0, 5.5f, 0});  // falls 5 m: about 9.9 m/s at impact
    auto& boxLog = box.AddComponent<Recorder>();
    s.Run(2.0f);
    ASSERT_EQ(boxLog.collisions.size(), 1u);
    const Collision& hit = boxLog.collisions.front();
    EXPECT_EQ(hit.gameObject, &floor);
    EXPECT_EQ(hit.collider, floor.GetComponent<Collider>());
    // The other side has no body here, so a handler must expect null.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f) << "normals point from the other side toward the receiver";
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_NEAR(hit.relativeVelocity.magnitude(), 9.9f, 0.3f);
    // The velocity is the receiver's relative to the other side, downward for the falling box,
    // while the impulse is the push on the receiver, upward.
    EXPECT_LT(hit.relativeVelocity.y, 0.0f);
    EXPECT_GT(hit.impulse.y, 0.0f);

    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_EQ(floorLog.collisions[0].rigidbody, box.GetComponent<Rigidbody>());
    // The floor gets the same contact with the normal turned round, since each side sees it from
    // its own end.
    EXPECT_NEAR(floorLog.collisions[0].contacts[0].normal.y, -1.0f, 1e-3f);
    // No exit in between, so the box did not bounce clear of the floor after landing.
    EXPECT_EQ(boxLog.events, (std::vector<std::string>{"CollisionEnter:Floor", "CollisionStay:Floor"}));

    floor.SetActive(false);
    EXPECT_EQ(boxLog.events.back(), "CollisionExit:Floor");
}

TEST(PhysicsContacts, ChildCollidersReportToTheirObjectAndToTheBody) {
    Scene s;
    s.Floor();
    GameObject& car = s.world.CreateGameObject("Car");
    car.transform().SetPosition({0, 2, 0});
    auto& carLog = car.AddComponent<Recorder>();
    GameObject& bumper = s.world.CreateGameObject("Bumper");
    // With false the bumper takes its local position from the parent and moves to the car at y = 2
    // instead of keeping its own place in the world.
    bumper.transform().SetParent(&car.transform(), false);
    bumper.AddComponent<BoxCollider>(Vector3{1, 0.5f, 1});
    auto& bumperLog = bumper.AddComponent<Recorder>();
    // Added last, so the body has to pick up a child collider that was already there.
    car.AddComponent<Rigidbody>();
    s.Run(1.5f);
    EXPECT_EQ(carLog.Count("CollisionEnter:Floor"), 1);
    // One landing is heard twice: by the object that owns the collider and by the one that owns
    // the body.
    EXPECT_EQ(bumperLog.Count("CollisionEnter:Floor"), 1);
    EXPECT_NEAR(car.transform().position().y, 0.25f, 0.05f) << "the child's shape carries the body";
}

TEST(PhysicsContacts, TriggersIgnoreStaticCollidersAndLayersCanIgnoreEachOther) {
    Scene s;
    GameObject& floor = s.Floor();
    auto& floorLog = floor.AddComponent<Recorder>();
    // A sphere of radius 1 in the middle of the floor overlaps it from the start, but neither of
    // the two has a body, so no event is due.
    GameObject& buried = s.Trigger("Buried", {0, -0.5f, 0}, 1.0f);
    auto& buriedLog = buried.AddComponent<Recorder>();
    // The floor is never given a layer and stays on layer 0; only the pair 0 and 9 is switched
    // off.
    s.physics.IgnoreLayerCollision(0, 9);
    GameObject& ghost = s.Box("Ghost", {5, 2, 0});
    ghost.SetLayer(9);
    s.Run(1.5f);
    EXPECT_TRUE(floorLog.events.empty());
    EXPECT_TRUE(buriedLog.events.empty());
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "a layer set to ignore the floor falls through it";
}

// Writes every trigger event it hears into a log shared by the scene, as
// "Receiver<Kind:Other".
struct SharedRecorder : Component {
    // Not checked before use, so it must be set before the first step that could bring an event.
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "<Enter:" + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name() + "<Exit:" + other.gameObject().name());
    }
};

TEST(PhysicsContacts, EventsGoOutByPairInTheCollidersCreationOrder) {
    Scene s;
    s.physics.SetGravity({});
    // Free slots of destroyed objects are reused last-first, so the objects
    // below get their ids in the opposite order to their creation.
    std::vector<GameObject*> scratch;
    for (int i = 0; i < 24; ++i) scratch.push_back(&s.world.CreateGameObject("Scratch"));
    for (GameObject* o : scratch) s.world.DestroyImmediate(*o);
    std::vector<std::string> log;
    const std::vector<std::string> triggers{"T0", "T1", "T2", "T3", "T4"};
    const std::vector<std::string> bodies{"B0", "B1"};
    // All triggers share the origin with radius 2, while the bodies wait at x = 20, out of reach.
    for (const std::string& name : triggers) s.Trigger(name, {0, 0, 0}, 2.0f).AddComponent<SharedRecorder>().log = &log;
    for (const std::string& name : bodies) {
        GameObject& b = s.Box(name, {20, 0, 0});
        b.AddComponent<SharedRecorder>().log = &log;
    }
    // Every trigger is older than every body: pairs go T0-B0, T0-B1, T1-B0,
    // ..., and each event reaches the trigger, then the body.
    auto expected = [&](const std::string& kind) {
        // For "Enter" the list begins T0<Enter:B0, B0<Enter:T0, T0<Enter:B1, B1<Enter:T0. Five
        // triggers and two bodies make ten pairs and twenty lines.
        std::vector<std::string> out;
        for (const std::string& t : triggers)
            for (const std::string& b : bodies) {
                out.push_back(t + "<" + kind + ":" + b);
                out.push_back(b + "<" + kind + ":" + t);
            }
        return out;
    };
    // Both bodies move before the single step, so all ten contacts begin together and the order
    // cannot come from timing. The bodies also overlap each other, but SharedRecorder logs trigger
    // events only.
    for (const std::string& name : bodies) s.world.Find(name)->transform().SetPosition({0, 0, 0});
    s.Run(kStep);
    EXPECT_EQ(log, expected("Enter"));
    log.clear();
    for (const std::string& name : bodies) s.world.Find(name)->transform().SetPosition({20, 0, 0});
    // Leaving gets two steps where entering had one: the test fixes the order of the exits, not
    // the step they arrive in.
    s.Run(kStep * 2);
    EXPECT_EQ(log, expected("Exit"));
}

}  // namespace
