/*
 * Turns linear progress into eased progress. Most families define only their In curve and obtain
 * Out and InOut by mirroring it; Sine has closed forms, and Bounce starts from its Out curve.
 * EaseAt clamps the input once, and the helpers rely on that.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {
namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal steepness that meet at height 1, each shallower than the last. The first
// reaches 1 at t = 1/2.75; the others dip to 0.75, 0.9375 and 0.984375 at the offsets subtracted
// from t.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// "InOut" from "In": the first half runs the In curve at double speed,
// the second half its mirror.
template <class In>
float InOut(float t, In in) {
    // For a square curve, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) { return static_cast<float>(std::pow(t, n)); }

// The formula alone would give about 0.001 at t = 0, so the start is pinned to 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Needs t no greater than 1, or the root would be of a negative number.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InElastic(float t) {
    // Pins both ends, because the formula is slightly off zero at t = 0.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}
// Negative while t is below s / (s + 1), about 0.63 for the default overshoot, and exactly 1 at t
// = 1 for any s.
float InBack(float t, float s) { return (s + 1.0f) * t * t * t - s * t * t; }

}  // namespace

float EaseAt(Ease ease, float t, float overshoot) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Mirrors an In curve in both time and value: for a square, t = 0.25 gives 1 - 0.75 * 0.75 =
    // 0.4375.
    const auto out = [t](auto in) { return 1.0f - in(1.0f - t); };
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return out([](float u) { return u * u; });
        case Ease::InOutQuad: return InOut(t, [](float u) { return u * u; });
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return out([](float u) { return Power(u, 3); });
        case Ease::InOutCubic: return InOut(t, [](float u) { return Power(u, 3); });
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return out([](float u) { return Power(u, 4); });
        case Ease::InOutQuart: return InOut(t, [](float u) { return Power(u, 4); });
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return out([](float u) { return Power(u, 5); });
        case Ease::InOutQuint: return InOut(t, [](float u) { return Power(u, 5); });
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return out(InExpo);
        case Ease::InOutExpo: return InOut(t, InExpo);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return out(InCirc);
        case Ease::InOutCirc: return InOut(t, InCirc);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return out(InElastic);
        case Ease::InOutElastic: return InOut(t, InElastic);
        case Ease::InBack: return InBack(t, overshoot);
        case Ease::OutBack: return out([overshoot](float u) { return InBack(u, overshoot); });
        // The classic in-out Back widens the overshoot so that each half
        // overshoots as far as the single-ended curves do.
        case Ease::InOutBack: return InOut(t, [s = overshoot * 1.525f](float u) { return InBack(u, s); });
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float u) { return 1.0f - OutBounce(1.0f - u); });
    }
    // Reached only by a value that is none of the enumerators; it is treated as linear.
    return t;
}

}  // namespace eng
