#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {

class Collider;
class GameObject;
class Transform;
class World;
struct Collision;

// A behaviour attached to a game object. The world calls the hooks in this
// order: Awake once when the object first exists (for a scene, after every
// object of the scene has been built), OnEnable each time it becomes active
// and enabled, Start once before its first update, FixedUpdate per physics
// step, Update per frame, LateUpdate after routines and tweens, OnDisable
// when it stops being active and enabled, OnDestroy once at the end. The
// base bodies of FixedUpdate, Update and LateUpdate tell the world that
// the component does not take that hook, and the world stops calling it:
// the many components that only hold data or shapes cost the frame loop
// nothing, while the order of the others stays the order of creation. So
// an override never calls the base body of its hook: that would switch
// the hook off for good.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object active through its whole hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine on this component; it runs at once up to its first
    // wait. It ends when it returns, when stopped, or when this object is
    // deactivated or destroyed. Returns an id for StopCoroutine (0 when the
    // routine finished before waiting or could not start).
    int StartCoroutine(Routine routine);
    void StopCoroutine(int id);
    void StopAllCoroutines();

    // Calls `fn` after `delay` seconds of game time, then every `period`
    // seconds when `period` > 0. A delay of 0 calls it on this frame's
    // invocation pass. Returns an id for CancelInvoke.
    int InvokeRepeating(std::function<void()> fn, float delay, float period);
    int Invoke(std::function<void()> fn, float delay) { return InvokeRepeating(std::move(fn), delay, 0.0f); }
    // The same on the fixed clock: counted from the latest physics step and
    // called at the end of the step that reaches the time, so that a rule
    // of the game (a countdown running out) falls on the same step at any
    // frame rate. A delay of 0 from inside a step calls it in that step.
    int InvokeRepeatingFixed(std::function<void()> fn, float delay, float period);
    void CancelInvoke(int id);
    void CancelInvoke();
    bool IsInvoking() const;

protected:
    Component() = default;

public:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skippedHooks_ |= kFixedUpdateHook; }
    virtual void Update() { skippedHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { skippedHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

private:
    friend class DispatchList;
    friend class GameObject;
    friend class World;

    enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    // The world's lists: every component, then one per frame hook.
    static constexpr int kDispatchLists = 4;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable delivered, OnDisable not yet
    bool destroying_ = false;
    std::uint8_t skippedHooks_ = 0;  // frame hooks left to the base bodies
    std::size_t dispatchSlots_[kDispatchLists] = {};
};

}  // namespace eng
