#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ChangeClock.h"
#include "engine/core/Component.h"
#include "engine/core/DispatchList.h"
#include "engine/core/GameObject.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Prefab.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace eng {

// Owns the objects of the running game and its frame loop. One world is
// current at a time (the one component code reaches through Time and the
// static look-ups); tests make their own.
//
// Frame order of Frame(realDelta):
//   1. clock: real time advances by realDelta * playbackRate; game delta
//      = min(that, maximumDeltaTime) * timeScale; while the game clock
//      runs, that counted real time goes into the physics accumulator
//   2. systems' BeginFrame (input latched for the frame's Update)
//   3. Start of components that have not started
//   4. physics steps, one per fixedDeltaTime / timeScale of real time in
//      the accumulator, at most maxStepsPerFrame (the rest is dropped):
//      systems' BeginFixedStep (the step's input), FixedUpdate of every
//      component, systems' FixedStep (simulation, then contact delivery),
//      routines and invocations on the fixed clock that are due, then
//      queued destruction
//   5. Start of components made during the physics steps
//   6. Update
//   7. due invocations, then routines whose wait is met
//   8. systems' AfterUpdate (tweens)
//   9. LateUpdate
//  10. systems' EndFrame (audio, rendering)
//  11. queued destruction, then a queued scene load
// The component hooks of 4, 6 and 9 go to started, live components in the
// order they were created, each only to those that take it (see Component).
//
// The steps are counted in real time, not in game time, so that a change
// of time scale inside a step (slow motion) leaves the steps where they
// fall at any frame rate: the same input at the same steps plays the same
// game whether the frames come at 10 or 100 per second.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    void MakeCurrent();

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SceneManager& scenes() { return scenes_; }
    RoutineRunner& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    ChangeClock& changes() { return changes_; }
    const ChangeClock& changes() const { return changes_; }

    // Real seconds counted toward the next physics step and not yet run.
    double bankedStepTime() const { return accumulator_; }
    // Runs one frame of `realDelta` seconds of real time.
    void Frame(float realDelta);
    // Runs frames of `frameTime` until `seconds` of real time have passed.
    void Run(float seconds, float frameTime);
    // Starts the components waiting for the next frame's Start, as that
    // frame would before its physics steps: a scene's set-up then happens
    // before the first frame is timed and drawn, not inside it.
    void StartPending();

    // A new root object. Inside a creation batch its components wake when
    // the batch ends.
    GameObject& CreateGameObject(std::string name);
    GameObject& Instantiate(const Prefab& prefab);
    GameObject& Instantiate(const Prefab& prefab, Transform* parent);
    // Groups creation so that every object's Awake and OnEnable run after
    // all of them exist (scene builds, template copies). Batches nest.
    void BeginBatch();
    void EndBatch();

    // Destroys at the end of the frame (or after the current physics
    // step's contacts), or after `delay` seconds of game time.
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);
    // Immediate destruction frees the object at once: never call it on an
    // object from one of that object's own component hooks (use Destroy).
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    // Carries out queued destruction now.
    void FlushDestroyed();

    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    template <class T>
    T* FindFirst() const {
        for (Component* c : components_.items())
            if (c && !c->destroying_ && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> out;
        for (Component* c : components_.items())
            if (c && !c->destroying_ && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    std::vector<GameObject*> roots() const;
    std::size_t objectCount() const { return objects_.size(); }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systemsByType_[typeid(T)] = system.get();
        systems_.push_back(std::move(system));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        auto it = systemsByType_.find(typeid(T));
        return it == systemsByType_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Called by GameObject and Component; not for game code.
    void Register(Component& component);
    void Wake(Component& component);
    void Enable(Component& component);
    void Disable(Component& component);
    bool inBatch() const { return batchDepth_ > 0; }

private:
    friend class SceneManager;

    void AdvanceClock(float realDelta);
    void RunStarts();
    void RunPhysicsSteps();
    int StepsPerFrameCap() const;
    void RunFixedStep(double stepReal);
    template <class Fn>
    void ForEachLive(DispatchList& list, Component::FrameHook hook, Fn fn);
    template <class Fn>
    void ForEachSystem(Fn fn);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void Retire(Component& component);
    void RunDelayedDestruction();
    void UnloadScene();
    void CompactComponents();
    std::array<DispatchList*, Component::kDispatchLists> dispatchLists() {
        return {&components_, &fixedUpdates_, &updates_, &lateUpdates_};
    }

    struct Delayed {
        Handle<Object> target;
        double at;
    };

    Clock clock_;
    double accumulator_ = 0.0;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Every component, and those that may take each frame hook, in
    // creation order (the order of dispatch).
    DispatchList components_{0};
    DispatchList fixedUpdates_{1};
    DispatchList updates_{2};
    DispatchList lateUpdates_{3};
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> pendingWake_;
    std::vector<Handle<Object>> destroyQueue_;
    std::vector<Delayed> delayed_;
    int batchDepth_ = 0;
    SceneManager scenes_{*this};
    RoutineRunner routines_;
    InvokeScheduler invokes_;
    ChangeClock changes_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
    World* previous_ = nullptr;
};

}  // namespace eng
