/*
 * Builds the ready-made transform tweens from getter and setter lambdas and hands them to the
 * current world's tween system, which owns them from then on. The getter runs once, when the tween
 * starts playing, and the setter on each step. The lambdas hold the transform by reference, so
 * these tweens are targeted at it: the system checks the target before each advance and drops the
 * tween instead of calling into a destroyed transform.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace eng {
namespace {

// The end is the start plus the signed difference, so it may lie outside 0 to 360: from 350 to 10
// the difference is 20 and the tween runs from 350 to 370, not back through 340 degrees.
Vector3 ShortestTurn(const Vector3& start, const Vector3& given) {
    return start + Vector3{Mathf::DeltaAngle(start.x, given.x), Mathf::DeltaAngle(start.y, given.y),
                           Mathf::DeltaAngle(start.z, given.z)};
}

ValueTween<Vector3>::EndRule EndFor(RotateMode mode) {
    if (mode == RotateMode::Fast) return ShortestTurn;
    // An empty rule makes ValueTween keep the given angles as its end, so 0 to 720 is interpolated
    // in full.
    return {};
}

Tween& Targeted(Tween& tween, Transform& transform) { return tween.SetTarget(&transform); }

}  // namespace

TweenSystem& Tweens::System() {
    World* world = World::current();
    if (!world) {
        // Static because Make returns a reference to a tween that the system alone keeps alive;
        // here it stays valid for chaining although nothing advances it.
        static TweenSystem idle;
        Log::Warning("A tween was made with no world to run it");
        return idle;
    }
    if (TweenSystem* system = world->GetSystem<TweenSystem>()) return *system;
    return world->AddSystem<TweenSystem>();
}

Tween& Tweens::MoveTo(Transform& transform, Vector3 position, float duration) {
    return Targeted(To<Vector3>([&transform] { return transform.position(); },
                                [&transform](Vector3 p) { transform.SetPosition(p); }, position, duration),
                    transform);
}

Tween& Tweens::LocalMoveTo(Transform& transform, Vector3 position, float duration) {
    return Targeted(To<Vector3>([&transform] { return transform.localPosition(); },
                                [&transform](Vector3 p) { transform.SetLocalPosition(p); }, position, duration),
                    transform);
}

Tween& Tweens::MoveYTo(Transform& transform, float y, float duration) {
    // The whole position is read again on each step and only y replaced, so x and z changes made
    // by other code between steps survive.
    auto set = [&transform](float height) {
        Vector3 p = transform.position();
        p.y = height;
        transform.SetPosition(p);
    };
    return Targeted(To<float>([&transform] { return transform.position().y; }, set, y, duration), transform);
}

Tween& Tweens::ScaleTo(Transform& transform, Vector3 scale, float duration) {
    return Targeted(To<Vector3>([&transform] { return transform.localScale(); },
                                [&transform](Vector3 s) { transform.SetLocalScale(s); }, scale, duration),
                    transform);
}

Tween& Tweens::ScaleTo(Transform& transform, float scale, float duration) {
    return ScaleTo(transform, Vector3{scale, scale, scale}, duration);
}

Tween& Tweens::RotateTo(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    // Made directly rather than through To, which has no parameter for an end rule. The rule runs
    // in Begin, so the short way round is worked out from the angles at the actual start, after
    // any delay.
    return Targeted(Make<ValueTween<Vector3>>([&transform] { return transform.eulerAngles(); },
                                              [&transform](Vector3 e) { transform.SetEulerAngles(e); }, euler, duration,
                                              EndFor(mode)),
                    transform);
}

Tween& Tweens::LocalRotateTo(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    return Targeted(Make<ValueTween<Vector3>>([&transform] { return transform.localEulerAngles(); },
                                              [&transform](Vector3 e) { transform.SetLocalEulerAngles(e); }, euler,
                                              duration, EndFor(mode)),
                    transform);
}

Tween& Tweens::LocalRotateBy(Transform& transform, Vector3 euler, float duration) {
    // Tweened as progress 0..1 so that the turn composes with the rotation
    // read at the start, whatever Euler angles that rotation reads as.
    auto start = std::make_shared<Quaternion>();
    // The getter and setter are separate function objects, so the start rotation lives in a shared
    // pointer: the getter stores it there as the tween starts, and returns 0 as the starting
    // progress.
    auto get = [&transform, start] {
        *start = transform.localRotation();
        return 0.0f;
    };
    auto set = [&transform, start, euler](float progress) {
        // Each step is computed from the stored start, not from the current rotation, so errors do
        // not build up. For a turn of 720 about y, progress 0.25 gives 180 degrees and 0.5 gives
        // 360. Multiplying on the right applies the turn about the object's own axes.
        transform.SetLocalRotation(*start * Quaternion::Euler(euler * progress));
    };
    return Targeted(To<float>(get, set, 1.0f, duration), transform);
}

Tween& Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato, float randomness,
                             bool fadeOut) {
    return Make<ShakeTween>(transform, duration, strength, vibrato, randomness, fadeOut);
}

Tween& Tweens::ShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    return ShakePosition(transform, duration, Vector3{strength, strength, strength}, vibrato, randomness, fadeOut);
}

Sequence& Tweens::NewSequence() { return Make<Sequence>(); }

// Reaches only the current world's system; tweens held by another world's system are left running.
int Tweens::Kill(const Object& target, bool complete) { return System().Kill(target.id(), complete); }

void Tweens::KillAll(bool complete) { System().KillAll(complete); }

bool Tweens::IsTweening(const Object& target) { return System().IsTweening(target.id()); }

}  // namespace eng
