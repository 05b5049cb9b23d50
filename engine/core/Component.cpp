/*
 * Gives a component its shortcuts to the owner and the world. Coroutines and timed calls are kept
 * by the world's schedulers, which receive the component along with the work, so that they can be
 * stopped or looked up by component as well as by id. An owner must be set before these calls, as
 * it is followed unchecked.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace eng {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not reach the world, so Enable and Disable follow real
    // changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled)
        world().Enable(*this);
    else
        world().Disable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_->activeInHierarchy() && !destroying_; }

int Component::StartCoroutine(Routine routine) { return world().routines().Start(*this, std::move(routine)); }

void Component::StopCoroutine(int id) { world().routines().Stop(id); }

void Component::StopAllCoroutines() { world().routines().StopAll(*this); }

int Component::InvokeRepeating(std::function<void()> fn, float delay, float period) {
    // The scheduler takes an absolute first time: at time 12 a delay of 3 means 15.
    return world().invokes().Schedule(*this, std::move(fn), world().clock().time + delay, period);
}

int Component::InvokeRepeatingFixed(std::function<void()> fn, float delay, float period) {
    // Start time and scheduler clock must both be the fixed one, or the delay would be measured
    // against another time.
    return world().invokes().Schedule(*this, std::move(fn), world().clock().fixedTime + delay, period,
                                      InvokeScheduler::Clock::Fixed);
}

void Component::CancelInvoke(int id) { world().invokes().Cancel(id); }

void Component::CancelInvoke() { world().invokes().CancelAll(*this); }

bool Component::IsInvoking() const { return world().invokes().Has(*this); }

}  // namespace eng
