#pragma once

namespace eng {

// The shape of a tween's progress over its duration: the classic easing
// curves, each mapping 0 to 0 and 1 to 1. "In" eases start slowly, "Out"
// eases end slowly, "InOut" do both; Back overshoots (by `overshoot`),
// Elastic rings and Bounce bounces at the end they are named for.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The Back eases' usual overshoot: about 10 % past the end.
inline constexpr float kBackOvershoot = 1.70158f;

// The eased progress for linear progress `t` in 0..1 (values outside are
// clamped). `overshoot` shapes only the Back eases.
float EaseAt(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace eng
