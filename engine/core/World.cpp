#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace eng {
namespace {
World* g_current = nullptr;
// Float sums of the fixed step drift; a step this close to due is due.
constexpr double kStepTolerance = 1e-7;
}  // namespace

// Worlds nest: the newest becomes current, and its destructor hands back to the one before. They
// should therefore end in reverse order of creation.
World::World() : previous_(g_current) { g_current = this; }

World::~World() {
    // Hooks that run during teardown must reach this world through current(), even if another was
    // current until now.
    MakeCurrent();
    for (GameObject* root : roots()) DestroyNow(*root);
    routines_.Clear();
    invokes_.Clear();
    // Systems go last and in reverse, after components have unregistered.
    while (!systems_.empty()) systems_.pop_back();
    g_current = previous_;
}

World* World::current() { return g_current; }

void World::MakeCurrent() { g_current = this; }

// ---- frame loop -----------------------------------------------------------

void World::Frame(float realDelta) {
    MakeCurrent();
    AdvanceClock(realDelta);
    ForEachSystem([this](WorldSystem& s) { s.BeginFrame(*this); });
    RunStarts();
    RunPhysicsSteps();
    RunStarts();
    ForEachLive(updates_, Component::kUpdateHook, [](Component& c) { c.Update(); });
    invokes_.Tick(clock_.time);
    routines_.Tick(clock_);
    ForEachSystem([this](WorldSystem& s) { s.AfterUpdate(*this); });
    ForEachLive(lateUpdates_, Component::kLateUpdateHook, [](Component& c) { c.LateUpdate(); });
    ForEachSystem([this](WorldSystem& s) { s.EndFrame(*this); });
    // Due delayed objects join the queue first, so the flush below takes them in this same frame.
    // Compaction follows to clear the nulls that destruction leaves, and a scene load comes last,
    // when no hook is running.
    RunDelayedDestruction();
    FlushDestroyed();
    CompactComponents();
    scenes_.RunPendingLoad();
}

// The slack settles the frame count: 1 second at 0.25 ends at 0.875, which gives four frames even
// if the sum falls slightly short. frameTime must be positive, as only it moves the loop towards
// its end.
void World::Run(float seconds, float frameTime) {
    // Half a frame of slack absorbs the float rounding of frame times.
    const double end = clock_.unscaledTime + seconds - 0.5 * frameTime;
    while (clock_.unscaledTime < end) Frame(frameTime);
}

void World::AdvanceClock(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    clock_.wallDeltaTime = realDelta;
    const float rate = std::max(clock_.playbackRate, 0.0f);
    realDelta *= rate;
    clock_.unscaledDeltaTime = realDelta;
    clock_.unscaledTime += realDelta;
    // A faster playback may count a long frame as that many times longer.
    const float counted = std::min(realDelta, clock_.maximumDeltaTime * std::max(rate, 1.0f));
    clock_.deltaTime = counted * clock_.timeScale;
    clock_.time += clock_.deltaTime;
    // A paused clock banks no steps to catch up on when it runs again.
    if (clock_.timeScale > 0.0f) accumulator_ += counted;
    ++clock_.frameCount;
}

void World::StartPending() {
    MakeCurrent();
    RunStarts();
}

// A faster playback runs as many more steps in a frame before it drops any.
int World::StepsPerFrameCap() const {
    return clock_.maxStepsPerFrame * static_cast<int>(std::ceil(std::max(clock_.playbackRate, 1.0f)));
}

void World::RunStarts() {
    // A Start may create components that must start this frame too.
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> batch;
        batch.swap(pendingStart_);
        for (const Handle<Component>& h : batch) {
            Component* c = h.get();
            // A component disabled before its Start is dropped here, and Enable queues it again
            // later. One toggled several times may be queued more than once, and started_ lets
            // only the first entry through.
            if (!c || c->started_ || !c->live_) continue;
            // Set before the call, so that being disabled and enabled inside Start does not queue
            // a second one.
            c->started_ = true;
            c->Start();
        }
    }
}

void World::RunPhysicsSteps() {
    const float frameDelta = clock_.deltaTime;
    int steps = 0;
    // The step's real length is read again after every step: slow motion
    // may begin or end inside one.
    // A playback stopped inside a step (a replay at its last) runs no more.
    while (clock_.timeScale > 0.0f && clock_.playbackRate > 0.0f && clock_.fixedDeltaTime > 0.0f) {
        const double stepReal = static_cast<double>(clock_.fixedDeltaTime) / clock_.timeScale;
        if (accumulator_ + kStepTolerance < stepReal) break;
        if (steps == StepsPerFrameCap()) {
            // Too far behind: drop the whole steps that do not fit.
            accumulator_ = std::fmod(accumulator_, stepReal);
            break;
        }
        RunFixedStep(stepReal);
        accumulator_ -= stepReal;
        ++steps;
    }
    clock_.inFixedStep = false;
    clock_.deltaTime = frameDelta;
}

void World::RunFixedStep(double stepReal) {
    const float step = clock_.fixedDeltaTime;
    clock_.inFixedStep = true;
    clock_.deltaTime = step;
    clock_.fixedTime += step;
    clock_.fixedUnscaledTime += stepReal;
    ++clock_.fixedStepCount;
    ForEachSystem([this](WorldSystem& s) { s.BeginFixedStep(*this); });
    ForEachLive(fixedUpdates_, Component::kFixedUpdateHook, [](Component& c) { c.FixedUpdate(); });
    ForEachSystem([this, step](WorldSystem& s) { s.FixedStep(*this, step); });
    routines_.TickFixed(clock_);
    invokes_.TickFixed(clock_.fixedTime);
    clock_.inFixedStep = false;
    FlushDestroyed();
}

template <class Fn>
void World::ForEachSystem(Fn fn) {
    // Index loop: a hook may add a system (a subsystem set up on first
    // use); it joins at the end and takes part from this hook on.
    for (std::size_t i = 0; i < systems_.size(); ++i) fn(*systems_[i]);
}

// A component whose skippedHooks_ holds this hook's bit after the call leaves the list, which
// spares later frames an idle call.
template <class Fn>
void World::ForEachLive(DispatchList& list, Component::FrameHook hook, Fn fn) {
    // Index loop: components added meanwhile join at the end and wait for
    // their Start; destroyed ones leave a null behind.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c || !c->started_ || !c->live_) continue;
        fn(*c);
        // The slot is read again: the hook may have destroyed its component.
        if (list[i] == c && (c->skippedHooks_ & hook)) list.Remove(*c);
    }
}

// ---- creation ---------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    return *objects_.back();
}

GameObject& World::Instantiate(const Prefab& prefab) { return Instantiate(prefab, nullptr); }

// The batch holds back Awake until the copy has its parent and all that build adds. Parenting
// keeps the local pose, so the copy sits relative to its parent. Inside an outer batch the
// components are still asleep on return.
GameObject& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBatch();
    GameObject& copy = CreateGameObject(prefab.name + "(Clone)");
    if (parent) copy.transform().SetParent(parent, false);
    if (prefab.build) prefab.build(copy);
    EndBatch();
    return copy;
}

void World::BeginBatch() { ++batchDepth_; }

void World::EndBatch() {
    // Only the outermost end wakes anything, and an end without a begin is ignored. The depth is
    // already 0 when the hooks run, so an Awake can open a batch of its own.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    std::vector<Handle<Component>> wake;
    wake.swap(pendingWake_);
    for (const Handle<Component>& h : wake)
        if (Component* c = h.get()) Wake(*c);
}

void World::Register(Component& component) {
    for (DispatchList* list : dispatchLists()) list->Add(component);
    if (inBatch()) pendingWake_.push_back(&component);
}

// Under an inactive object this does nothing and leaves awoken_ unset, so a later call can still
// run Awake.
void World::Wake(Component& c) {
    if (c.destroying_ || !c.gameObject().activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Handle<Component> alive(&c);
        c.Awake();
        if (!alive) return;  // Awake destroyed its own object
    }
    Enable(c);
}

// Requires Awake to have run, the component and its object to be active, and no destruction under
// way. Start is queued here rather than called, and only until it has run once.
void World::Enable(Component& c) {
    if (c.live_ || !c.awoken_ || !c.enabled_ || c.destroying_ || !c.gameObject().activeInHierarchy()) return;
    c.live_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(&c);
}

void World::Disable(Component& c) {
    if (!c.live_) return;
    // Cleared before the hook, so a nested Disable from OnDisable returns at once.
    c.live_ = false;
    c.OnDisable();
}

// ---- destruction ------------------------------------------------------------

void World::Destroy(GameObject& object, float delay) {
    // The deadline is in game time: a delay of 0.5 asked for at 2.0 falls due at 2.5, and a paused
    // clock holds it back.
    if (delay > 0.0f)
        delayed_.push_back({&object, clock_.time + delay});
    else
        destroyQueue_.push_back(&object);
}

void World::Destroy(Component& component, float delay) {
    if (delay > 0.0f)
        delayed_.push_back({&component, clock_.time + delay});
    else
        destroyQueue_.push_back(&component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void World::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void World::DontDestroyOnLoad(GameObject& object) {
    // Unloading checks the keep flag on roots only, so the object has to become one; its children
    // then survive with it.
    object.transform().SetParent(nullptr);
    object.keepOnLoad_ = true;
}

// Repeats until the queue stays empty, so objects queued by an OnDestroy go in the same flush. A
// handle whose object is already gone yields null, fails both casts and is skipped.
void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Handle<Object>> queue;
        queue.swap(destroyQueue_);
        for (const Handle<Object>& h : queue) {
            Object* o = h.get();
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

void World::RunDelayedDestruction() {
    auto due = [this](const Delayed& d) { return d.at <= clock_.time + kStepTolerance; };
    for (const Delayed& d : delayed_)
        if (due(d)) destroyQueue_.push_back(d.target);
    std::erase_if(delayed_, due);
}

// A disabled component's end: its routines and invocations stop, it hears
// OnDestroy and leaves the dispatch list (a null until the list compacts).
void World::Retire(Component& c) {
    c.destroying_ = true;
    routines_.StopAll(c);
    invokes_.CancelAll(c);
    // A component that never woke gets no OnDestroy, which keeps the two hooks paired.
    if (c.awoken_) c.OnDestroy();
    for (DispatchList* list : dispatchLists()) list->Remove(c);
}

void World::DestroyComponentNow(Component& c) {
    if (c.destroying_) return;
    Disable(c);
    Retire(c);
    auto& list = c.gameObject().components_;
    // Erasing the owning pointer frees the component, so c must not be used after this.
    std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::DestroyNow(GameObject& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    // Children first, so that a parent's OnDestroy still sees nothing stale.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) DestroyNow(child->gameObject());
    // Index loops: OnDisable and OnDestroy may still add components.
    for (std::size_t i = 0; i < object.components_.size(); ++i) Disable(*object.components_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        if (!object.components_[i]->destroying_) Retire(*object.components_[i]);
    // Unlinks from the parent before the object is freed, or the parent's child list would keep a
    // dangling pointer. It also takes this subtree's watches off the ancestors.
    object.transform().DetachFromParent();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

void World::CompactComponents() {
    for (DispatchList* list : dispatchLists()) list->Compact();
}

void World::UnloadScene() {
    // Systems are told first, while the scene's objects still exist for them to let go of.
    ForEachSystem([this](WorldSystem& s) { s.SceneUnloading(*this); });
    for (GameObject* root : roots())
        if (!root->keepOnLoad_) DestroyNow(*root);
    CompactComponents();
}

// ---- look-ups ---------------------------------------------------------------

GameObject* World::Find(const std::string& name) const {
    for (const auto& o : objects_)
        if (o->name() == name && o->activeInHierarchy() && !o->destroying_) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (o->tag() == tag && o->activeInHierarchy() && !o->destroying_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform().parent()) out.push_back(o.get());
    return out;
}

}  // namespace eng
