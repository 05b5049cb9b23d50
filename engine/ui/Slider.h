#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

// A value between a minimum and a maximum, set in code, by dragging along
// the slider's rectangle, or by left/right (up/down for vertical sliders)
// while it is selected. The value is always clamped to the range (and
// rounded when `wholeNumbers`); `onValueChanged` fires once for each change
// of the value and never when a set leaves it as it was. The fill and
// handle rectangles, when given, are anchored to show the value.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // Changing the range re-clamps the value (and may notify).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a fraction of the range, 0 at the minimum.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(Vector2 windowPos) override { SetFromPointer(windowPos); }
    void OnDrag(Vector2 windowPos) override { SetFromPointer(windowPos); }
    bool OnMove(MoveDirection direction) override;
    void Start() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 windowPos);
    bool horizontal() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    void UpdateVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
};

}  // namespace eng
