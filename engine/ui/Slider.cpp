/*
 * Turns pointer positions, direction moves and values set in code into one constrained number and
 * anchors the fill and handle to it. Value changes meet in Set, which constrains, stores and
 * redraws before it notifies, so a listener already sees the new state. The range and whole-number
 * setters pass the old value through it again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace eng {

namespace {
// A keyboard or gamepad step moves a tenth of the range (one for whole
// numbers), so the whole range is ten presses away.
constexpr float kKeyStepFraction = 0.1f;
}  // namespace

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

float Slider::Constrain(float v) const {
    // NaN would pass through std::clamp and never equal itself, so each set of it would count as a
    // change.
    if (std::isnan(v)) v = min_;
    // std::clamp needs its bounds in order, and they can be crossed: SetMinValue(5) on the default
    // range leaves 5 to 1 until the maximum follows.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Constrain(v);
    bool changed = next != value_;
    value_ = next;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return max_ == min_ ? 0.0f : Mathf::Clamp01((value_ - min_) / (max_ - min_)); }

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t))); }

void Slider::SetFromPointer(Vector2 windowPos) {
    UiLayout l = RectTransform::LayoutOf(gameObject());
    if (!l.valid) return;
    Vector2 local = l.toScreen.inverse().Apply(windowPos);
    // The floor keeps a collapsed rectangle from dividing by zero. A pointer past either end gives
    // t outside 0 to 1, which SetNormalizedValue clamps.
    float t = horizontal() ? (local.x - l.rect.x) / std::max(l.rect.width, 1e-6f)
                           : (local.y - l.rect.y) / std::max(l.rect.height, 1e-6f);
    SetNormalizedValue(reversed() ? 1.0f - t : t);
}

bool Slider::OnMove(MoveDirection d) {
    bool alongAxis = horizontal() ? (d == MoveDirection::Left || d == MoveDirection::Right)
                                  : (d == MoveDirection::Up || d == MoveDirection::Down);
    if (!alongAxis) return false;
    bool increase = d == MoveDirection::Right || d == MoveDirection::Up;
    if (reversed()) increase = !increase;
    float step = wholeNumbers_ ? 1.0f : (max_ - min_) * kKeyStepFraction;
    SetValue(value_ + (increase ? step : -step));
    return true;
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    // The fill's anchors start as the whole parent and one side moves: right to left at t = 0.25
    // fills 0.75 to 1, with the handle at 0.75.
    Vector2 lo{0, 0}, hi{1, 1}, handle{0, 0};
    switch (direction_) {
        case Direction::LeftToRight:
            hi.x = t;
            handle = {t, 0};
            break;
        case Direction::RightToLeft:
            lo.x = 1 - t;
            handle = {1 - t, 0};
            break;
        case Direction::BottomToTop:
            hi.y = t;
            handle = {0, t};
            break;
        case Direction::TopToBottom:
            lo.y = 1 - t;
            handle = {0, 1 - t};
            break;
    }
    if (RectTransform* fill = fillRect.get()) fill->SetAnchors(lo, hi);
    if (RectTransform* h = handleRect.get()) {
        if (horizontal())
            h->SetAnchors({handle.x, 0}, {handle.x, 1});
        else
            h->SetAnchors({0, handle.y}, {1, handle.y});
    }
}

}  // namespace eng
