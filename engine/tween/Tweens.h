#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTween.h"

namespace eng {

// Anything with an opacity: canvas groups, images, labels.
template <class T>
concept AlphaTarget = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

// Anything with a colour: images, materials, button colours.
template <class T>
concept ColorTarget = requires(T& t, Color c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

// How a rotation to given Euler angles travels: each angle the short way
// round, or exactly from the angles it starts at to the ones given (so 0 to
// 720 turns twice).
enum class RotateMode { Fast, FastBeyond360 };

// Tweens for component code: each call makes a tween on the current
// world's tween system, running from the next frame with the default ease,
// and returns it for chaining (SetEase, SetDelay, SetLoops, OnComplete ...).
// Keep a TweenHandle to reach it later. Tweens of an object are targeted at
// it (the transform, or the faded or coloured object), so they end with it
// and Kill(object) reaches them. A tween made with To() has no target until
// given one: set it to the object its getter, setter or callbacks reach, so
// that the tween cannot outlive it.
//
// The world's set-up adds the tween system up front; the first call here
// adds one if it is missing, which is only safe outside the hooks of other
// systems (a UI click handled in a system's BeginFrame must find it there).
// With no world at all, tweens are kept but never run.
class Tweens {
public:
    static TweenSystem& System();

    // Any value through a getter and a setter: float, int (count-ups),
    // Vector2, Vector3, Color.
    template <class T>
    static ValueTween<T>& To(std::type_identity_t<std::function<T()>> get,
                             std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return Make<ValueTween<T>>(std::move(get), std::move(set), end, duration);
    }

    // The opacity of anything with alpha() and SetAlpha(), or else the
    // alpha of its colour (red, green and blue stay as they are).
    template <class T>
    requires AlphaTarget<T> || ColorTarget<T>
    static Tween& Fade(T& target, float alpha, float duration) {
        Tween& t = To<float>([&target] { return AlphaOf(target); }, [&target](float a) { SetAlphaOf(target, a); },
                             alpha, duration);
        if constexpr (std::is_base_of_v<Object, T>) t.SetTarget(&target);
        return t;
    }

    template <ColorTarget T>
    static Tween& ColorTo(T& target, Color color, float duration) {
        Tween& t = To<Color>([&target] { return static_cast<Color>(target.color()); },
                             [&target](Color c) { target.SetColor(c); }, color, duration);
        if constexpr (std::is_base_of_v<Object, T>) t.SetTarget(&target);
        return t;
    }

    static Tween& MoveTo(Transform& transform, Vector3 position, float duration);
    static Tween& LocalMoveTo(Transform& transform, Vector3 position, float duration);
    // Only the world height; x and z stay free for other motion.
    static Tween& MoveYTo(Transform& transform, float y, float duration);
    static Tween& ScaleTo(Transform& transform, Vector3 scale, float duration);
    static Tween& ScaleTo(Transform& transform, float scale, float duration);
    static Tween& RotateTo(Transform& transform, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween& LocalRotateTo(Transform& transform, Vector3 euler, float duration,
                                RotateMode mode = RotateMode::Fast);
    // Turns by `euler` degrees about the object's own axes from where it is
    // when the tween starts, the whole angle even beyond 360.
    static Tween& LocalRotateBy(Transform& transform, Vector3 euler, float duration);
    // See ShakeTween.
    static Tween& ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);
    static Tween& ShakePosition(Transform& transform, float duration, float strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true);

    static Sequence& NewSequence();

    // Kills the tweens that target `target`; returns how many.
    static int Kill(const Object& target, bool complete = false);
    static void KillAll(bool complete = false);
    static bool IsTweening(const Object& target);

    static void SetDefaultEase(Ease ease) { Tween::SetDefaultEase(ease); }
    static Ease defaultEase() { return Tween::defaultEase(); }

private:
    template <class T>
    static float AlphaOf(T& target) {
        if constexpr (AlphaTarget<T>)
            return static_cast<float>(target.alpha());
        else
            return static_cast<Color>(target.color()).a;
    }
    template <class T>
    static void SetAlphaOf(T& target, float alpha) {
        if constexpr (AlphaTarget<T>)
            target.SetAlpha(alpha);
        else
            target.SetColor(static_cast<Color>(target.color()).WithAlpha(alpha));
    }

    template <class T, class... Args>
    static T& Make(Args&&... args) {
        auto tween = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *tween;
        System().Add(std::move(tween));
        return ref;
    }
};

}  // namespace eng
