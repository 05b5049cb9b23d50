/*
 * Pins down when World calls the hooks of its components and how long objects live. Small
 * components append "<object>.<hook>" to a vector owned by the test, so a rule about order becomes
 * a comparison of log entries or their positions. The log is declared before the world in those
 * tests, so it outlives the components that point to it. Further tests follow handles, lookups,
 * scene loads and a persistent singleton through destruction. Much of the work is put off to
 * World::Frame, so many checks come in pairs, before and after a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/World.h"

using namespace eng;

namespace {

// Records every lifecycle call as "<object>.<hook>".
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Say(const char* hook) { log->push_back(gameObject().name() + "." + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

// Picks out the entries for one hook in their logged order. The dot belongs to the match, so
// "Update" finds "A.Update" but not "A.LateUpdate".
std::vector<std::string> Only(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& s : log)
        if (s.ends_with("." + hook)) out.push_back(s);
    return out;
}

// Gives the position of the first matching entry, or -1 if it was never logged. Later repeats of
// the same hook do not count.
int IndexOf(const std::vector<std::string>& log, const std::string& entry) {
    for (std::size_t i = 0; i < log.size(); ++i)
        if (log[i] == entry) return static_cast<int>(i);
    return -1;
}

}  // namespace

TEST(Lifecycle, SceneWakesEveryObjectBeforeAnyStartAndStartsBeforeFirstUpdate) {
    std::vector<std::string> log;
    World world;
    // Registering only stores the builder. It runs when scene 0 is loaded, and all three objects
    // are then created by the one call.
    world.scenes().Register(0, "S", [&](World& w) {
        for (const char* n : {"A", "B", "C"}) w.CreateGameObject(n).AddComponent<Recorder>(&log);
    });
    int loadedAt = -1;
    // The log's size at this moment is the index its next entry will get. With three Awake and
    // three OnEnable entries written it is 6, which must be the place of A.Start.
    world.scenes().sceneLoaded.Subscribe([&](int) { loadedAt = static_cast<int>(log.size()); });
    world.scenes().LoadSceneNow(0);
    world.Frame(0.016f);

    EXPECT_EQ(Only(log, "Awake"), (std::vector<std::string>{"A.Awake", "B.Awake", "C.Awake"}));
    EXPECT_LT(IndexOf(log, "C.OnEnable"), IndexOf(log, "A.Start"));
    EXPECT_EQ(loadedAt, IndexOf(log, "A.Start")) << "scene-loaded goes out after waking, before Start";
    EXPECT_LT(IndexOf(log, "C.Start"), IndexOf(log, "A.Update"));
    EXPECT_LT(IndexOf(log, "C.Update"), IndexOf(log, "A.LateUpdate"));
}

TEST(Lifecycle, EnabledFlagAndHierarchyActivationDriveEnableAndDisable) {
    std::vector<std::string> log;
    World world;
    GameObject& parent = world.CreateGameObject("P");
    GameObject& child = world.CreateGameObject("K");
    child.transform().SetParent(&parent.transform());
    auto& rec = child.AddComponent<Recorder>(&log);
    // Gets waking and the first Start out of the way, so that after clearing, the log holds only
    // what the activation changes cause.
    world.Frame(0.016f);
    log.clear();

    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    world.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"K.OnDisable"})) << "no Update while the parent is inactive";

    log.clear();
    // No frame runs between these calls and the check, so the enable and disable hooks are called
    // from within the setters themselves. Awake is not repeated.
    parent.SetActive(true);
    rec.SetEnabled(false);
    rec.SetEnabled(true);
    EXPECT_EQ(log, (std::vector<std::string>{"K.OnEnable", "K.OnDisable", "K.OnEnable"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectWakesWhenActivated) {
    std::vector<std::string> log;
    World world;
    GameObject& go = world.CreateGameObject("X");
    // Has to come before AddComponent: the point is a component that has never been on an active
    // object, so even its Awake is held back until activation.
    go.SetActive(false);
    go.AddComponent<Recorder>(&log);
    world.Frame(0.016f);
    EXPECT_TRUE(log.empty());
    go.SetActive(true);
    world.Frame(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"X.Awake", "X.OnEnable", "X.Start", "X.Update", "X.LateUpdate"}));
}

namespace {

// Components that take some of the frame hooks and say so as
// "<object>.<hook>".
struct Says : Component {
    std::vector<std::string>* log = nullptr;
    void Say(const char* hook) { log->push_back(gameObject().name() + "." + hook); }
};
struct EveryHook : Says {
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
};
struct LateOnly : Says {
    void LateUpdate() override { Say("LateUpdate"); }
};
struct FixedOnly : Says {
    void FixedUpdate() override { Say("FixedUpdate"); }
};
struct UpdateOnly : Says {
    // Optional work to do once from inside Update, for changing the world in the middle of a pass.
    std::function<void()> then;
    void Update() override {
        Say("Update");
        // Empties the member before calling the function, so it runs a single time and the call
        // does not depend on the member while it runs.
        if (then) std::exchange(then, nullptr)();
    }
};
// Takes no hook at all. It stands between the others to show that such a component neither logs
// nor disturbs their order.
struct Silent : Says {};

}  // namespace

TEST(Lifecycle, FrameHooksGoToTheirTakersInCreationOrderThroughEnablingAddingAndDestroying) {
    std::vector<std::string> log;
    World world;
    world.clock().fixedDeltaTime = 0.02f;  // one step per frame
    // The component type cannot be deduced from the arguments, so calls have to spell out
    // make.operator()<T>. The log is attached here, before any frame can run a hook.
    auto make = [&]<class T>(const char* name) -> T& {
        T& c = world.CreateGameObject(name).AddComponent<T>();
        c.log = &log;
        return c;
    };
    make.operator()<EveryHook>("A");
    auto& b = make.operator()<LateOnly>("B");
    make.operator()<Silent>("C");
    auto& d = make.operator()<UpdateOnly>("D");
    make.operator()<FixedOnly>("E");
    auto& f = make.operator()<EveryHook>("F");
    // Runs one frame and returns a copy of just that frame's entries, which lets each expected
    // list stand on its own.
    auto frame = [&] {
        log.clear();
        world.Frame(0.02f);
        return log;
    };
    using Log = std::vector<std::string>;
    // Each pass goes over all its takers before the next pass begins, and within a pass creation
    // order holds: A, E, F for FixedUpdate, then A, D, F, then A, B, F.
    const Log everyone{"A.FixedUpdate", "E.FixedUpdate", "F.FixedUpdate", "A.Update",    "D.Update",
                       "F.Update",      "A.LateUpdate",  "B.LateUpdate",  "F.LateUpdate"};
    EXPECT_EQ(frame(), everyone);
    EXPECT_EQ(frame(), everyone) << "the second frame, once the world knows who takes what";

    b.SetEnabled(false);
    d.SetEnabled(false);
    EXPECT_EQ(frame(), (Log{"A.FixedUpdate", "E.FixedUpdate", "F.FixedUpdate", "A.Update", "F.Update", "A.LateUpdate",
                            "F.LateUpdate"}));
    b.SetEnabled(true);
    d.SetEnabled(true);
    EXPECT_EQ(frame(), everyone) << "re-enabled components take their hooks in their old places";

    // From D's Update: a new LateUpdate taker (started next frame, then
    // last) and F, still ahead in this frame's passes, destroyed at once.
    d.then = [&] {
        make.operator()<LateOnly>("G");
        // The reference f is dead after this call and must not be used again in the test.
        world.DestroyImmediate(f.gameObject());
    };
    // F.FixedUpdate is still there because that pass was over before D's Update ran. F's Update
    // and LateUpdate are gone, and G waits for the next frame.
    EXPECT_EQ(frame(), (Log{"A.FixedUpdate", "E.FixedUpdate", "F.FixedUpdate", "A.Update", "D.Update", "A.LateUpdate",
                            "B.LateUpdate"}));
    EXPECT_EQ(frame(), (Log{"A.FixedUpdate", "E.FixedUpdate", "A.Update", "D.Update", "A.LateUpdate", "B.LateUpdate",
                            "G.LateUpdate"}));
}

TEST(Lifecycle, DestroyIsCarriedOutAtTheEndOfTheFrameOrAfterItsDelay) {
    std::vector<std::string> log;
    World world;
    GameObject& now = world.CreateGameObject("Now");
    now.AddComponent<Recorder>(&log);
    // Handles are used because they can be asked after the object is gone, while a plain reference
    // such as now may not be touched any more.
    Handle<GameObject> later = &world.CreateGameObject("Later");
    later->AddComponent<Recorder>(&log);
    Handle<GameObject> nowHandle = &now;
    world.Frame(0.1f);

    world.Destroy(now);
    // The delay runs on frame time. After frames of 0.1 s the request is 0.1, 0.2 and then 0.3 s
    // old, so the third frame is the first to pass 0.25 and remove the object.
    world.Destroy(*later, 0.25f);
    EXPECT_TRUE(nowHandle) << "still there until the frame ends";
    world.Frame(0.1f);
    EXPECT_FALSE(nowHandle);
    EXPECT_EQ(Only(log, "OnDestroy"), (std::vector<std::string>{"Now.OnDestroy"}));
    world.Frame(0.1f);  // 0.2 s after the request
    EXPECT_TRUE(later);
    world.Frame(0.1f);  // 0.3 s
    EXPECT_FALSE(later);
    // The two positions must be neighbours: nothing is logged between an object's OnDisable and
    // its OnDestroy.
    EXPECT_EQ(IndexOf(log, "Later.OnDisable") + 1, IndexOf(log, "Later.OnDestroy"));
}

TEST(Lifecycle, DestroyingParentTakesChildrenAndHandlesReadNone) {
    World world;
    GameObject& parent = world.CreateGameObject("P");
    GameObject& child = world.CreateGameObject("C");
    child.transform().SetParent(&parent.transform());
    struct Empty : Component {};
    Handle<Empty> comp = &child.AddComponent<Empty>();
    // Takes effect without a frame. Only the parent is named, yet the child's component handle
    // reads empty and no object is left in the world.
    world.DestroyImmediate(parent);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, LookupsFindActiveObjectsComponentsAndClones) {
    World world;
    struct Marker : Component {};
    struct Other : Component {};
    GameObject& root = world.CreateGameObject("Root");
    GameObject& mid = world.CreateGameObject("Mid");
    GameObject& leaf = world.CreateGameObject("Leaf");
    mid.transform().SetParent(&root.transform());
    leaf.transform().SetParent(&mid.transform());
    Marker& m = leaf.AddComponent<Marker>();
    Other& o = root.AddComponent<Other>();
    leaf.SetTag("Coin");

    // The search goes down through Mid to reach Leaf, two levels below. The one after it goes up
    // the same chain from Leaf to Root.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &m);
    EXPECT_EQ(leaf.GetComponentInParent<Other>(), &o);
    EXPECT_EQ(world.FindFirst<Marker>(), &m);
    EXPECT_EQ(world.Find("Leaf"), &leaf);
    EXPECT_EQ(world.FindGameObjectsWithTag("Coin").size(), 1u);
    // The path is relative to the transform that is asked, so it starts with the child's name and
    // leaves out Root.
    EXPECT_EQ(root.transform().Find("Mid/Leaf"), &leaf.transform());

    // Switches off the middle object only. Leaf's own flag is untouched, but being inactive in the
    // hierarchy is enough to hide it, unless a search asks for inactive objects by passing true.
    mid.SetActive(false);
    EXPECT_EQ(world.Find("Leaf"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &m);

    // A prefab here is a name and a function that fills in a new object. The copy gets its
    // component from that function and "(Clone)" added to its name.
    Prefab coin{"Coin", [](GameObject& go) { go.AddComponent<Marker>(); }};
    GameObject& copy = world.Instantiate(coin);
    EXPECT_EQ(copy.name(), "Coin(Clone)");
    EXPECT_NE(copy.GetComponent<Marker>(), nullptr);
}

TEST(Lifecycle, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
    World world;
    world.scenes().Register(0, "A", [](World& w) { w.CreateGameObject("FromA"); });
    world.scenes().Register(1, "B", [](World& w) { w.CreateGameObject("FromB"); });
    world.scenes().LoadSceneNow(0);
    world.DontDestroyOnLoad(world.CreateGameObject("Kept"));

    std::vector<int> loads;
    // Subscribed after the first load, so that one is not counted. The returned id is what
    // Unsubscribe needs later.
    int sub = world.scenes().sceneLoaded.Subscribe([&](int i) { loads.push_back(i); });
    world.scenes().LoadScene(1);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0) << "a load waits for the end of the frame";
    world.Frame(0.016f);
    EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(world.Find("FromA"), nullptr);
    EXPECT_NE(world.Find("FromB"), nullptr);
    EXPECT_NE(world.Find("Kept"), nullptr);

    // From here on loads must stay at {1}, although scene 0 is loaded again below.
    world.scenes().sceneLoaded.Unsubscribe(sub);
    LogCapture capture;
    world.scenes().LoadSceneNow(0);
    // Nothing is registered under 7. The request is logged, and scene 0 stays the active one.
    world.scenes().LoadSceneNow(7);
    EXPECT_EQ(loads, (std::vector<int>{1}));
    EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(capture.CountContaining("build index 7"), 1);
}

namespace {
// Counts only the wake-up of the instance that is kept. The base Awake must run first, because it
// settles whether this object is a duplicate.
struct Service : PersistentSingleton<Service> {
    int awakes = 0;
    void Awake() override {
        PersistentSingleton::Awake();
        if (!isDuplicate()) ++awakes;
    }
};
}  // namespace

TEST(Lifecycle, PersistentSingletonKeepsTheFirstInstanceAcrossLoads) {
    World world;
    world.scenes().Register(0, "Start", [](World& w) { w.CreateGameObject("Service").AddComponent<Service>(); });
    world.scenes().LoadSceneNow(0);
    Service* first = Service::instance;
    ASSERT_NE(first, nullptr);
    // The builder makes a second Service while the first has survived the load. The frame after it
    // lets the surplus one be removed before the instances are counted.
    world.scenes().LoadSceneNow(0);
    world.Frame(0.016f);
    EXPECT_EQ(Service::instance, first);
    EXPECT_EQ(world.FindAll<Service>().size(), 1u);
    EXPECT_EQ(first->awakes, 1);
    world.DestroyImmediate(first->gameObject());
    // The pointer is static and outlives the world, so it has to be cleared when its object is
    // destroyed, or later code would follow a dead pointer.
    EXPECT_EQ(Service::instance, nullptr);
}
