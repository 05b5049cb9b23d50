#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace eng {

namespace detail {
inline float TweenLerp(float a, float b, float e) { return a + (b - a) * e; }
// Counts land on whole numbers, halves going to the even neighbour.
inline int TweenLerp(int a, int b, float e) {
    return static_cast<int>(std::nearbyint(static_cast<double>(a) + (static_cast<double>(b) - a) * e));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float e) { return a + (b - a) * e; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float e) { return a + (b - a) * e; }
inline Color TweenLerp(Color a, Color b, float e) { return a + (b - a) * e; }
}  // namespace detail

// A tween of one value of type T (float, int, Vector2, Vector3, Color),
// read through a getter when it starts and written through a setter on
// every step. The end is fixed when it starts: by default the given value;
// an end rule can derive it from the start (relative moves, shortest
// turns).
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using EndRule = std::function<T(const T& start, const T& given)>;

    ValueTween(Getter get, Setter set, T end, float duration, EndRule rule = {})
        : Tween(duration), get_(std::move(get)), set_(std::move(set)), given_(end), end_(end), rule_(std::move(rule)) {}

    const T& startValue() const { return start_; }
    const T& endValue() const { return end_; }

protected:
    void Begin() override {
        start_ = get_ ? get_() : T{};
        if (rule_) end_ = rule_(start_, given_);
    }
    void Render(int, float loopTime) override {
        if (set_) set_(detail::TweenLerp(start_, end_, EasedProgress(loopTime)));
    }

private:
    Getter get_;
    Setter set_;
    T given_;
    T start_{};
    T end_;
    EndRule rule_;
};

}  // namespace eng
